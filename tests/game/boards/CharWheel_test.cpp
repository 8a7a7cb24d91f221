// The four character wheels: their start character, their cycles and texts outside them.
#include "tests/game/boards/BoardKit.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

TEST(CharWheel, EachWheelStartsAtItsFirstCharacterAndStepsThroughItsCycle) {
    struct Row {
        const char* board;
        std::vector<std::string> cycle;
    };
    const Row rows[] = {
        {"WDA_hope", {"A", "B", "D", "E", "G", "H", "L", "O", "P", "Q", "R"}},
        {"WDA_pandamanposter_harumaki",
         {"ア", "イ", "カ", "キ", "サ", "タ", "ダ", "ハ", "ブ", "マ", "ミ", "リ", "ル"}},
        {"WDA_last_goukaku", {"あ", "い", "う", "か", "き", "く", "さ", "ち", "だ", "ご", "ゅ"}},
        {"WDA_trust", {"A", "D", "E", "G", "O", "Q", "R", "S", "T", "U", "V"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.board);
        TestGame g;
        startPlay(g);
        openBoard(g, row.board);
        std::string b = row.board;
        std::string label = "#" + b + "_label1";
        std::string tap = "tap #" + b + "_input1";
        // The start step writes the first character over whatever the scene shows.
        EXPECT_EQ(g.ok("text " + label)["text"], row.cycle.front());
        for (std::size_t i = 1; i <= row.cycle.size(); ++i) {
            pressOk(g, tap);
            EXPECT_EQ(g.ok("text " + label)["text"], row.cycle[i % row.cycle.size()])
                << "press " << i;
        }
        EXPECT_EQ(effects(g), std::vector<int>(row.cycle.size(), 14));
        // A text outside the cycle becomes the first character.
        g.ok("settext " + label + " Z");
        pressOk(g, tap);
        EXPECT_EQ(g.ok("text " + label)["text"], row.cycle.front());
        g.ok("settext " + label + " " + row.cycle[2]);
        pressOk(g, tap);
        EXPECT_EQ(g.ok("text " + label)["text"], row.cycle[3]);
    }
}
