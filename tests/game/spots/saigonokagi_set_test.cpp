// The last door: the key opens it, the room moves to the door's view and the exit is uncovered.
#include "tests/game/spots/SpotGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;
using bm::test::SpotGame;

TEST(SaigonokagiSet, KeyMovesTheRoomToTheDoorAfterOneSecondAndUncoversTheExit) {
    SpotGame s;
    s.load();
    s.g.ok("goto Panel31");
    // The exit lies under the door's lock.
    EXPECT_EQ(s.g.ok("tap #ExitDoor").value("hit", ""), "ExitDoorLock");
    s.g.ok("goto Panel32");
    EXPECT_TRUE(s.ownShown("#ExitDoorLock"));
    s.giveAndSelect(ItemType::saigonokagi);
    s.g.ok("press saigonokagi_set OnThis");
    double tap = s.now();
    s.runTo(tap + 1 - 1.0 / 60);
    EXPECT_EQ(s.g.ok("view").value("panel", ""), "Panel32");
    s.runTo(tap + 1 + 1.0 / 60);
    EXPECT_EQ(s.g.ok("view").value("panel", ""), "Panel31");
    EXPECT_FALSE(s.ownShown("#ExitDoorLock"));
    EXPECT_TRUE(s.ownShown("#Arrows"));
    EXPECT_TRUE(s.visible("#BackArrow"));
    // The open door now leads into the escape.
    auto r = s.g.ok("press EpisodeManager goaltouch");
    EXPECT_TRUE(r.value("ran", false));
    EXPECT_EQ(r.value("hit", ""), "ExitDoor");
}

TEST(SaigonokagiSet, ReloadShowsTheOpenDoorWithoutMovingTheRoom) {
    SpotGame s;
    s.load();
    s.g.ok("call savemanage SetGimmickFlag stagesave2");
    s.g.ok("call savemanage SetUseItemFlag saigonokagi");
    s.g.ok("scene SampleScene");
    EXPECT_EQ(s.g.ok("view").value("panel", ""), "Panel0");
    EXPECT_FALSE(s.ownShown("#ExitDoorLock"));
    EXPECT_FALSE(s.ownShown("saigonokagi_set.Close"));
}
