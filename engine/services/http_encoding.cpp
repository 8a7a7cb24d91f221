/*
 * Builds form bodies by escaping each key and value byte by byte, then joining them with unescaped
 * separators.
 */
#include "engine/services/http_encoding.h"

namespace bm {

std::string uriEscapeData(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Unsigned matters: where char is signed, a UTF-8 byte above 127 would give a negative index
    // into hex.
    for (unsigned char c : s) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        // A pair adds at least "=", so out is non-empty after the first one even if its key is
        // empty.
        if (!out.empty()) out += '&';
        out += uriEscapeData(k) + "=" + uriEscapeData(v);
    }
    return out;
}

} // namespace bm
