// The kitchen colour cells: the palette in stepping order, the way back to white, and the
// equality bound for colours near a palette entry.
#include "game/boards/tyuubouCHANGECOLOR.h"
#include "tests/game/boards/BoardKit.h"

#include <cmath>

using namespace bm;
using namespace bm::test;
using namespace bm::test::boards;

namespace {
const int kRgb[6][3] = {{255, 255, 255}, {61, 127, 149}, {127, 38, 37},
                        {34, 86, 25},    {244, 170, 69}, {2, 1, 1}};
Color colorOf(TestGame& g, const std::string& cell) {
    json c = g.ok("color #" + cell)["color"];
    return Color{c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c[3].get<double>()};
}
// The driver reports colours rounded; palette entries lie far further apart than that.
bool near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-3 && std::abs(a.g - b.g) < 1e-3 && std::abs(a.b - b.b) < 1e-3 &&
           std::abs(a.a - b.a) < 1e-3;
}
} // namespace

TEST(tyuubouCHANGECOLOR, SixPressesStepThroughThePaletteBackToWhite) {
    TestGame g;
    startPlay(g);
    openBoard(g, "tyuuboucolor");
    for (int step = 1; step <= 6; ++step) {
        pressOk(g, "tap #tyuuboucolor_cell1");
        Color c = colorOf(g, "tyuuboucolor_cell1");
        const int* want = kRgb[step % 6];
        EXPECT_NEAR(c.r, want[0] / 255.0, 1e-6) << "press " << step;
        EXPECT_NEAR(c.g, want[1] / 255.0, 1e-6) << "press " << step;
        EXPECT_NEAR(c.b, want[2] / 255.0, 1e-6) << "press " << step;
        EXPECT_EQ(c.a, 1.0);
    }
    EXPECT_EQ(effects(g), std::vector<int>(6, 3));
}

TEST(tyuubouCHANGECOLOR, AColourNearAPaletteEntryStepsOnAndOneFurtherOffBecomesWhite) {
    struct Row {
        double offset; // added to the red channel of palette step 2
        int next;      // the palette step after one press
    };
    // The bound is on the sum of squared differences: 1e-6 squared is inside, 1e-5 outside.
    for (Row row : {Row{0, 3}, Row{1e-6, 3}, Row{1e-5, 0}, Row{0.3, 0}}) {
        SCOPED_TRACE(row.offset);
        TestGame g;
        startPlay(g);
        openBoard(g, "tyuuboucolor");
        SceneObject* cell = findNamed(g.engine().scene()->root(), "tyuuboucolor_cell2");
        ASSERT_NE(cell, nullptr);
        Color c = game::tyuubouCHANGECOLOR::palette(2);
        c.r += row.offset;
        cell->setColor(c);
        pressOk(g, "tap #tyuuboucolor_cell2");
        EXPECT_TRUE(
            near(colorOf(g, "tyuuboucolor_cell2"), game::tyuubouCHANGECOLOR::palette(row.next)));
    }
}

TEST(tyuuboucolor, OneCellOffTheAnswerIsAnsweredByNothing) {
    TestGame g;
    startPlay(g);
    openBoard(g, "tyuuboucolor");
    const int presses[6] = {5, 4, 3, 1, 2, 5};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < presses[i] - (i == 3 ? 1 : 0); ++k)
            pressOk(g, "tap #tyuuboucolor_cell" + std::to_string(i + 1));
    g.take();
    pressOk(g, "press tyuuboucolor CheckClear");
    EXPECT_FALSE(flag(g, "image_tyuubou"));
    EXPECT_TRUE(g.take("se").empty());
    pressOk(g, "tap #tyuuboucolor_cell4");
    pressOk(g, "press tyuuboucolor CheckClear");
    EXPECT_TRUE(flag(g, "image_tyuubou"));
}

TEST(tyuuboucolor, AReloadStartsTheCellsWhite) {
    TestGame g;
    startPlay(g);
    openBoard(g, "tyuuboucolor");
    pressOk(g, "tap #tyuuboucolor_cell6");
    EXPECT_FALSE(near(colorOf(g, "tyuuboucolor_cell6"), game::tyuubouCHANGECOLOR::palette(0)));
    g.ok("scene SampleScene");
    EXPECT_TRUE(near(colorOf(g, "tyuuboucolor_cell6"), game::tyuubouCHANGECOLOR::palette(0)));
}
