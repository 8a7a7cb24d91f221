// content/MAP.md agrees with the rooms: each board row that names its wheels ("+ `Class` ×N")
// has exactly N wheels of that class in its view.
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using namespace bm;

TEST(Map, EveryBoardHasTheWheelsThePlanNames) {
    test::TestGame g;
    g.ok("scene SampleScene");
    std::ifstream in(std::string(BM_CONTENT_DIR) + "/MAP.md");
    const std::string times = "\xC3\x97"; // the sign between a wheel and its count
    const std::regex row(R"(^\| `(\w+)`[^|]*\+ `(\w+)` )" + times + R"((\d+) \| `(\w+)` \|)");
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        ++rows;
        const std::string board = m[1], wheel = m[2], view = m[4];
        const int count = std::stoi(m[3]);
        SCOPED_TRACE(board);
        EXPECT_EQ(g.ok("locate " + board)["panel"], view);
        int inView = 0;
        for (int k = 0;; ++k) {
            json r = g.cmd("locate " + wheel + "#" + std::to_string(k));
            if (!r.value("ok", false)) break;
            if (r["panel"] == view) ++inView;
        }
        EXPECT_EQ(inView, count) << wheel << " in " << view;
    }
    EXPECT_EQ(rows, 9) << "every word and number board and the tile board are in the table";
}
