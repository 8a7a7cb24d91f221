/*
 * Reads one field from a URL-encoded form body and offers tests for the decoded text. The body is
 * split into pairs first and decoded afterwards, so an escaped & or = stays part of its value.
 * Decoding yields raw bytes, which may include zero bytes or broken UTF-8; isCleanText is the
 * separate test for those.
 */
#include "tools/report-receiver/FormBody.h"

namespace bm::receiver {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside s: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
            // the letter A.
            if (i + 2 >= s.size()) return std::nullopt;
            int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

FieldResult readFormField(const std::string& body, const std::string& key) {
    FieldResult found;
    std::string_view all(body);
    std::size_t pos = 0;
    // With <= an empty body is still read as one empty pair; pos then passes the end and the loop
    // stops.
    while (pos <= all.size()) {
        std::size_t amp = all.find('&', pos);
        if (amp == std::string_view::npos) amp = all.size();
        std::string_view pair = all.substr(pos, amp - pos);
        std::size_t eq = pair.find('=');
        auto name = decode(pair.substr(0, eq));
        // A pair without = has an empty value; later = signs belong to the value.
        auto value = decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value) return {FieldStatus::BadEscape, {}};
        // The first match wins: "a=1&a=2" gives 1 for a. The loop goes on, so a bad escape in a
        // later pair still fails the whole body.
        if (found.status == FieldStatus::Missing && *name == key)
            found = {FieldStatus::Found, std::move(*value)};
        pos = amp + 1;
    }
    return found;
}

// A missing field and a bad escape both give none; readFormField tells them apart.
std::optional<std::string> formField(const std::string& body, const std::string& key) {
    auto r = readFormField(body, key);
    if (r.status != FieldStatus::Found) return std::nullopt;
    return std::move(r.value);
}

bool isCleanText(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned cp;
        // C0 and C1 are left out because they could only begin overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07;
        else
            return false;
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E3 81 82 gives 3, then 193, then 12354 (U+3042).
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses longer forms than needed, such as E0 80 80, and values past the end of Unicode,
        // such as F4 90 80 80.
        if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF) return false;
        // Surrogate halves belong to UTF-16 and are not valid in UTF-8.
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
        i += len;
    }
    return true;
}

// Empty text counts as blank.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace bm::receiver
