// The three digit counters: their top digits, their sounds, and a label that disagrees with
// the counter's number.
#include "tests/game/boards/BoardKit.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

// Each board is pressed top + 2 times, so the run covers the climb, the wrap and the first step
// after it. With top 6 that is eight presses showing 1 to 6, then 0, then 1.
TEST(DigitCounter, EachCounterStepsUpToItsTopDigitAndBackToZero) {
    struct Row {
        const char* board; // its counters are of one class
        int top;
        int sound;
    };
    for (Row row : {Row{"WDA_kagami_suuzi", 9, 3}, Row{"WDA_syuuzi_4989", 9, 14},
                    Row{"WDA_topping_suuzi", 6, 14}}) {
        SCOPED_TRACE(row.board);
        TestGame g;
        startPlay(g);
        openBoard(g, row.board);
        std::string b = row.board;
        std::vector<std::string> seen;
        for (int i = 0; i <= row.top + 1; ++i) {
            pressOk(g, "tap #" + b + "_input1");
            seen.push_back(g.ok("text #" + b + "_label1")["text"]);
        }
        std::vector<std::string> want;
        for (int i = 1; i <= row.top; ++i) want.push_back(std::to_string(i));
        want.push_back("0");
        want.push_back("1");
        EXPECT_EQ(seen, want);
        // One sound per press, the wrap to 0 included: 11 for a top digit of 9.
        EXPECT_EQ(effects(g), std::vector<int>(static_cast<std::size_t>(row.top + 2), row.sound));
    }
}

TEST(DigitCounter, ALabelThatDisagreesWithTheNumberShowsUntilTheFirstPress) {
    TestGame g;
    startPlay(g);
    openBoard(g, "WDA_kagami_suuzi");
    // Only the label is changed here; the counter's number stays 0. The press steps that number
    // and rewrites the label from it, so the label goes from 5 to 1 and not to 6.
    g.ok("settext #WDA_kagami_suuzi_label2 5");
    EXPECT_EQ(g.ok("get Wordcount#1 number")["value"], 0);
    EXPECT_EQ(g.ok("text #WDA_kagami_suuzi_label2")["text"], "5");
    pressOk(g, "tap #WDA_kagami_suuzi_input2");
    EXPECT_EQ(g.ok("text #WDA_kagami_suuzi_label2")["text"], "1");
}
