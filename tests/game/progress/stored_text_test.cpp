/*
 * Loads the game over different stored texts, good and damaged, and checks what becomes of the
 * flags. Each row puts its text in the store, starts the scene, reads the flags, and then makes
 * one setter call to see what is written back. A text either counts as a record, with its flags
 * kept, or is ignored as a whole, with every gimmick flag false.
 */
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;

namespace {
// Writes n flags, all false but the one at trueAt: array(3, 1) gives [false,true,false]. The
// default -1 matches no index.
std::string array(int n, int trueAt = -1) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + (i == trueAt ? "true" : "false");
    return s + "]";
}
} // namespace

// Each stored text: whether it is read as a record, and which flag it then carries.
TEST(StoredText, BadAndOddTextsLoadAsTheRulesSay) {
    struct Row {
        const char* what;
        std::string text;
        bool kept;       // read as a record
        int gimmickTrue; // the gimmick flag that reads true afterwards, or -1
    };
    const std::string good = "{\"getItems\":" + array(66) + ",\"useItem\":" + array(66) +
                             ",\"gimmick\":" + array(160, 7) + "}";
    // Length, order and extra members do not spoil a record, but a wrong type does. In the short
    // row 10 gimmick flags are filled up to 160; in the long one 200 are cut to 160.
    const std::vector<Row> rows = {
        {"exact", good, true, 7},
        {"short arrays", "{\"getItems\":[false],\"useItem\":[],\"gimmick\":" + array(10, 7) + "}",
         true, 7},
        {"long arrays",
         "{\"getItems\":" + array(70) + ",\"useItem\":" + array(66) +
             ",\"gimmick\":" + array(200, 7) + "}",
         true, 7},
        {"extra member",
         "{\"x\":1,\"getItems\":" + array(66) + ",\"useItem\":" + array(66) +
             ",\"gimmick\":" + array(160, 7) + "}",
         true, 7},
        {"members reordered",
         "{\"gimmick\":" + array(160, 7) + ",\"useItem\":" + array(66) +
             ",\"getItems\":" + array(66) + "}",
         true, 7},
        {"byte-order mark and CRLF",
         "\xEF\xBB\xBF{\r\n\"getItems\":" + array(66) + ",\r\n\"useItem\":" + array(66) +
             ",\"gimmick\":" + array(160, 7) + "}\r\n",
         true, 7},
        {"empty", "", false, -1},
        {"not JSON", "hello", false, -1},
        {"cut", good.substr(0, good.size() / 2), false, -1},
        {"an array", "[true,false]", false, -1},
        {"a number instead of a list", "{\"getItems\":5,\"useItem\":[],\"gimmick\":[]}", false, -1},
        {"numbers instead of booleans", "{\"getItems\":[1,0],\"useItem\":[],\"gimmick\":[]}", false,
         -1},
        {"NUL bytes", std::string(40, '\0'), false, -1},
        {"deep nesting", std::string(100000, '['), false, -1},
    };
    for (auto& r : rows) {
        test::TestGame g;
        // The text has to be in the store before the scene loads, which is when the record is
        // read.
        g.store().set("SaveData", r.text);
        g.ok("scene SampleScene");
        json flags = g.ok("flags");
        ASSERT_EQ(flags["getItems"].size(), 66u) << r.what;
        ASSERT_EQ(flags["useItem"].size(), 66u) << r.what;
        ASSERT_EQ(flags["gimmick"].size(), 160u) << r.what;
        // With -1 no index matches, so a refused text must read false throughout.
        for (int i = 0; i < 160; ++i)
            EXPECT_EQ(flags["gimmick"][i].get<bool>(), i == r.gimmickTrue) << r.what << " flag " << i;
        EXPECT_EQ(g.store().get("SaveData"), r.text)
            << r.what << ": the text stays until the next write";
        // The answer goes by the key being there, so it is true even for the empty text.
        EXPECT_TRUE(g.ok("call savemanage HasSaveData")["result"].get<bool>());
        g.ok("call savemanage SetGimmickFlag image_menu");
        auto back = fromJson(*g.store().get("SaveData"));
        ASSERT_TRUE(back) << r.what << ": the next setter writes a whole record";
        EXPECT_TRUE(back->gimmick[0]);
        // Flag 7 survives the write when the text was kept; otherwise the new record holds flag 0
        // without it.
        EXPECT_EQ(back->gimmick[7], r.kept) << r.what;
    }
}
