/*
 * Checks which scene each SEENCHANGE operation loads and after what delay, and that saisyokara
 * removes the saved record without a blank one taking its place.
 */
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(SEENCHANGE, SceneSwitches) {
    struct Row {
        const char* op;
        double after; // seconds until the load
        const char* scene;
    };
    const Row rows[] = {{"NextScene", 0.5, "SampleScene"},
                        {"saisyokara", 0.5, "SampleScene"},
                        {"GAmecrea", 0, "End"},
                        {"TitelScene", 0, "Title"}};
    for (auto& r : rows) {
        test::TestGame g;
        g.ok("scene End");
        g.ok(std::string("call SEENCHANGE ") + r.op);
        if (r.after > 0) {
            EXPECT_EQ(g.engine().scene()->name(), "End") << r.op << " waits";
            // Stops one frame short of the delay, at about 0.483 s for 0.5, so an early load fails
            // here and the single frame that follows must bring the new scene.
            g.ok("advance " + std::to_string(r.after - 1.0 / 60));
            EXPECT_EQ(g.engine().scene()->name(), "End") << r.op << " waits " << r.after;
            g.ok("frames 1");
        }
        EXPECT_EQ(g.engine().scene()->name(), r.scene) << r.op;
    }
}

TEST(SEENCHANGE, SaisyokaraDeletesTheRecordWithoutWritingANewOne) {
    test::TestGame g;
    game::SaveData saved;
    saved.gimmick[155] = true;
    g.store().set("SaveData", game::toJson(saved));
    g.ok("scene SampleScene");
    g.ok("call SEENCHANGE saisyokara");
    EXPECT_FALSE(g.store().has("SaveData"));
    g.ok("advance 1");
    EXPECT_EQ(g.ok("view")["panel"], "Panel6");
    // Asked again once the scene has reloaded, since a blank record saved by the fresh scene would
    // count as a record too.
    EXPECT_FALSE(g.store().has("SaveData"));
    g.ok("scene Title");
    EXPECT_TRUE(g.ok("shown #Taptostart_text")["shown"].get<bool>())
        << "the next title shows the first-run state";
}
