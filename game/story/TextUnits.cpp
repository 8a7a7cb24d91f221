#include "game/story/TextUnits.h"

namespace bm::game {

namespace {
// Length of the UTF-8 sequence at s[i] and its code point; 0 when malformed.
std::size_t decode(const std::string& s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    std::size_t n = 0;
    char32_t min = 0;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
} // namespace

std::optional<std::vector<std::string>> typingPieces(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        std::size_t n = decode(utf8, i, cp);
        if (n == 0) return std::nullopt;
        if (cp >= 0x10000) out.emplace_back(); // the first of two units shows nothing yet
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t utf16Length(const std::string& utf8) {
    auto p = typingPieces(utf8);
    return p ? p->size() : 0;
}

} // namespace bm::game
