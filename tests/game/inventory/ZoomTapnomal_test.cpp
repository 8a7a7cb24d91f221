/*
 * Opens the zoom view of four items, each in a fresh game, and checks after every tap operation
 * which of the two pictures shows and that one sound event came.
 */
#include "tests/game/inventory/inventory_helpers.h"

using namespace bm;
using namespace bm::test;
using namespace bm::test::inv;

// The items whose zoom view has a second picture: each tap swaps, with sound effect 3.
TEST(ZoomTapnomal, TapsSwapTheTwoPictures) {
    for (const char* k : {"kami_hinto", "sumaho2", "makimono", "syuuzi"}) {
        SCOPED_TRACE(k);
        TestGame g;
        startGame(g);
        pickUp(g, k);
        g.ok("tap #Slot1");
        g.ok("press ItemPAnel OnclickZoom");
        // Empties the events of the pick-up and the opening, so the first row counts only its own
        // sound.
        g.take();
        struct Row {
            const char* command;
            bool photo1, photp2;
        };
        // The rows run in order on one open view: each starts from the pictures the row before
        // left.
        const Row rows[] = {
            {"press ZoomTapnomal onetap", false, true},
            {"press ZoomTapnomal twotap", true, false},
            {"call ZoomTapnomal rantantap", false, true},
        };
        for (auto& r : rows) {
            g.ok(r.command);
            EXPECT_EQ(g.ok("shown ZoomTapnomal.photo1")["shown"], r.photo1) << r.command;
            EXPECT_EQ(g.ok("shown ZoomTapnomal.photp2")["shown"], r.photp2) << r.command;
            json se = g.take("se");
            ASSERT_EQ(se.size(), 1u) << r.command;
            EXPECT_EQ(se[0]["n"], 3);
        }
    }
}
