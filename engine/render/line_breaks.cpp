#include "engine/render/line_breaks.h"

#include <algorithm>
#include <array>

namespace bm {

namespace {
// Characters no line may begin with.
constexpr std::array<char32_t, 40> kNoStart{U'ー', U'、', U'。', U'，', U'．', U'）', U'」', U'』',
                                            U'！', U'？', U'・', U'：', U'；', U'〜', U'】', U'〕',
                                            U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ',
                                            U'ょ', U'ゎ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ',
                                            U'ャ', U'ュ', U'ョ', U'ヮ', U')',  U'!',  U'?',  U'…'};
// Characters no line may end with.
constexpr std::array<char32_t, 6> kNoEnd{U'（', U'「', U'『', U'【', U'〔', U'('};

bool in(char32_t c, const auto& set) { return std::find(set.begin(), set.end(), c) != set.end(); }

// Latin letters, digits and the marks inside words and numbers keep together.
bool wordChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           c == U'.' || c == U',' || c == U'\'' || c == U'-' || c == U'%' || c == U'¥' ||
           c == U'/' || c == U':' || (c >= U'０' && c <= U'９');
}

// Decodes one UTF-8 character at i; n is its length (1 for a stray byte).
char32_t decode(std::string_view s, std::size_t i, std::size_t& n) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    n = b < 0x80 ? 1 : b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + n > s.size()) n = 1;
    if (n == 1) return b;
    char32_t c = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

// Emoji and their joiners and variation selectors stay with what they follow.
bool joins(char32_t c) { return c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF); }
} // namespace

std::vector<std::uint32_t> lineBreakPoints(std::string_view text) {
    std::vector<std::uint32_t> out;
    appendLineBreakPoints(text, out);
    return out;
}

void appendLineBreakPoints(std::string_view text, std::vector<std::uint32_t>& out) {
    char32_t prev = 0;
    bool first = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n;
        char32_t c = decode(text, i, n);
        if (!first && prev != U'\n' && c != U'\n') {
            bool allowed = true;
            if (in(c, kNoStart) || in(prev, kNoEnd) || joins(c)) allowed = false;
            else if (c == U' ')
                allowed = false; // a space stays at the end of the line before
            else if (wordChar(prev) && wordChar(c))
                allowed = false;
            if (allowed) out.push_back(static_cast<std::uint32_t>(i));
        }
        first = c == U'\n';
        prev = c;
        i += n;
    }
}

} // namespace bm
