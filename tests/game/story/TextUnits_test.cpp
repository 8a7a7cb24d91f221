/*
 * Checks how text is cut into typing pieces, one per UTF-16 unit, so that a piece's index gives
 * its typing step. A character that takes two units yields an empty piece and then the whole
 * character, which keeps what has been typed so far valid at each step.
 */
#include "game/story/TextUnits.h"

#include <gtest/gtest.h>

using namespace bm::game;

namespace {
struct Case {
    const char* text;
    std::vector<std::string> pieces;
};
} // namespace

TEST(TextUnits, OnePiecePerUtf16Unit) {
    const Case cases[] = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"閉店", {"閉", "店"}},
        {"é!", {"é", "!"}},
        // Outside the basic plane: two units, the character whole with the second.
        {"🍜", {"", "🍜"}},
        {"麺🍜だ", {"麺", "", "🍜", "だ"}},
        {"𠮷野家", {"", "𠮷", "野", "家"}},
    };
    for (const Case& c : cases) {
        auto p = typingPieces(c.text);
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(*p, c.pieces) << c.text;
        EXPECT_EQ(utf16Length(c.text), c.pieces.size()) << c.text;
    }
}

TEST(TextUnits, EveryPrefixIsWholeCharacters) {
    std::string typed;
    auto pieces = typingPieces("ぎょうざ🥟と🍜");
    ASSERT_TRUE(pieces);
    for (auto& piece : *pieces) {
        typed += piece;
        EXPECT_TRUE(typingPieces(typed)) << "half a character after " << typed.size() << " bytes";
    }
    EXPECT_EQ(typed, "ぎょうざ🥟と🍜");
}

TEST(TextUnits, MalformedTextIsRefused) {
    // None of these is well-formed UTF-8; the result must be empty, not a list of the pieces
    // before the fault.
    const char* bad[] = {
        "\xE9", "a\x80", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"};
    for (const char* b : bad) EXPECT_FALSE(typingPieces(b)) << b;
}
