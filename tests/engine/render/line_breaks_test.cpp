// Where a line may break, and lines filled up to a width at those points only.
#include "engine/render/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bm;

namespace {
// The text cut at its break points, "|" between the pieces.
std::string pieces(const std::string& text) {
    // The points are offsets into the bytes of the text and must ascend, as each piece runs from
    // the last point to the next. What follows the last one gets no bar, so a text without breaks
    // comes back unchanged.
    std::string out;
    std::size_t from = 0;
    for (std::uint32_t b : lineBreakPoints(text)) {
        out += text.substr(from, b - from) + "|";
        from = b;
    }
    return out + text.substr(from);
}
} // namespace

TEST(LineBreakPoints, FollowTheJapaneseRules) {
    struct Case {
        const char* text;
        const char* cut;
    };
    // The line feed case has no bar: a forced new line is not among the break points, and
    // wrapLines has to split there by itself.
    const Case cases[] = {
        {"人気メニュー", "人|気|メ|ニュー"},
        {"木棚（上段）", "木|棚|（上|段）"},
        {"鍵だ。開いた！", "鍵|だ。|開|い|た！"},
        {"ちょっと", "ちょっ|と"},
        {"「はい」と", "「は|い」|と"},
        {"Hello world", "Hello |world"},
        {"No.1 の 3.5%", "No.1 |の |3.5%"},
        {"上\n下", "上\n下"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces(c.text), c.cut) << c.text;
}

TEST(WrapLines, FillsEachLineAndBreaksOnlyAtTheMarks) {
    // Every character measures 1 but an ASCII letter, 0.5.
    auto measure = [](const std::string& s) {
        double w = 0;
        for (std::size_t i = 0; i < s.size();) {
            unsigned char b = static_cast<unsigned char>(s[i]);
            // The first byte of a UTF-8 character tells its length: 人 starts with 0xE4, so 3 bytes
            // are stepped over and 1 is added.
            std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            w += n == 1 ? 0.5 : 1;
            i += n;
        }
        return w;
    };
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // ニュー measures 3 and has no break inside, so at width 2 it stands alone and overflows. "Hello"
    // measures 2.5, and its line loses the space before the break.
    const std::vector<Case> cases{
        {"人気メニュー", 10, {"人気メニュー"}},
        {"人気メニュー", 5, {"人気メ", "ニュー"}},
        {"人気メニュー", 2, {"人気", "メ", "ニュー"}},
        {"上\n下", 10, {"上", "下"}},
        {"Hello world", 3, {"Hello", "world"}},
        {"鍵だ。開いた！", 3, {"鍵だ。", "開い", "た！"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapLines(c.text, lineBreakPoints(c.text), c.width, measure), c.lines)
            << c.text << " in " << c.width;
}
