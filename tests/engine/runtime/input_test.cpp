/*
 * Loads small scenes, taps them at screen points and checks which object was hit and what its
 * button ran. A rect's place is its middle, measured from the middle of the screen with y upwards,
 * while a tap counts from the top left, so the screen's middle is (500, 750). Probe roles write
 * what they run to the journal, which the tests that read it clear after loading.
 */
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

using Input = EngineFixture;

namespace {
// Later objects lie over earlier ones: guard covers under from 400 to 600 across and 650 to 850
// down, and leaves a rim of it free.
const char* kScene = R"([
  {"name": "under", "rect": [0, 0, 400, 400], "roles": {"Probe": {"tag": "under"}},
   "button": [{"op": "A"}, {"op": "Count", "arg": 2}]},
  {"name": "guard", "rect": [0, 0, 200, 200], "image": {"color": "#00000000", "taps": true}},
  {"name": "face", "rect": [300, 300, 100, 100], "image": {"color": "#ff0000"},
   "children": [{"name": "inner", "rect": [0, 0, 50, 50], "image": {"taps": true}}],
   "button": [{"target": "/under", "op": "B"}]}
])";
} // namespace

TEST_F(Input, TapRunsTheButtonsOperationsInOrder) {
    ASSERT_TRUE(load(kScene));
    journal.clear();
    // (150, 150) from the centre: inside "under", outside the guard.
    auto r = engine->tap(500 + 150, 750 - 150);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.hitName, "under");
    EXPECT_EQ(journal, std::vector<std::string>{"under:A"});
    // Count leaves no entry in the journal, so its effect is looked for in the counter.
    EXPECT_EQ(probe("/under")->counter, 2);
}

TEST_F(Input, GuardSwallowsTheTap) {
    ASSERT_TRUE(load(kScene));
    journal.clear();
    auto r = engine->tap(500, 750);
    EXPECT_FALSE(r.ran);
    // The guard has no button, yet it stops the tap from reaching the one behind it.
    EXPECT_EQ(r.hitName, "guard");
    EXPECT_TRUE(journal.empty());
    obj("/guard")->setShown(false);
    EXPECT_TRUE(engine->tap(500, 750).ran) << "with the guard hidden the button below takes it";
}

TEST_F(Input, TapOnAChildGoesUpToTheButton) {
    ASSERT_TRUE(load(kScene));
    journal.clear();
    // The middle of both face and inner, 300 right of and 300 above the screen's middle; inner has
    // no button, so face's runs, and that one targets under.
    auto r = engine->tap(800, 450);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.hitName, "inner");
    EXPECT_EQ(journal, std::vector<std::string>{"under:B"});
}

TEST_F(Input, HiddenOrOffScreenObjectsTakeNoTap) {
    // The first object spans 2300 to 2700 across, off the screen; the second lies right where the
    // tap lands but is hidden.
    ASSERT_TRUE(load(
        R"([{"name": "far", "rect": [2000, 0, 400, 400], "roles": {"Probe": {}}, "button": [{"op": "A"}]},
                         {"name": "hidden", "shown": false, "rect": [0, 0, 400, 400], "roles": {"Probe": {}}, "button": [{"op": "A"}]}])"));
    auto r = engine->tap(500, 750);
    EXPECT_FALSE(r.hitSomething);
    EXPECT_FALSE(r.ran);
}
