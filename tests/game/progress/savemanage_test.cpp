/*
 * Checks the JSON text of a SaveData record and the way savemanage keeps it in the store. The
 * record tests convert directly, while the Savemanage tests call the script methods in a running
 * game and then look at the store and its events.
 */
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::game;

namespace {
// Spells the text out by hand, so the check does not lean on toJson: 66, 66 and 160 flags.
std::string freshRecordText() {
    std::string s = "{\"getItems\":[";
    for (int i = 0; i < 66; ++i) s += i ? ",false" : "false";
    s += "],\"useItem\":[";
    for (int i = 0; i < 66; ++i) s += i ? ",false" : "false";
    s += "],\"gimmick\":[";
    for (int i = 0; i < 160; ++i) s += i ? ",false" : "false";
    return s + "]}";
}
} // namespace

TEST(SaveData, FreshRecordIsCompactAndOrdered) { EXPECT_EQ(toJson(SaveData{}), freshRecordText()); }

TEST(SaveData, RoundTrip) {
    SaveData d;
    // Index 65 and index 159 are the last of their arrays, so a lost end would show.
    d.getItems[3] = d.useItem[65] = d.gimmick[0] = d.gimmick[159] = true;
    auto back = fromJson(toJson(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
}

TEST(Savemanage, FirstRunHasNoDataAndReadsFalse) {
    test::TestGame g;
    g.ok("scene SampleScene");
    EXPECT_EQ(g.ok("call savemanage HasSaveData")["result"], false);
    EXPECT_EQ(g.ok("call savemanage GetGimmickFlag savefile70")["result"], false);
    // Reading a flag must not create the key.
    EXPECT_FALSE(g.store().has("SaveData"));
}

TEST(Savemanage, SetterWritesWholeRecordAndFlushesEveryTime) {
    test::TestGame g;
    g.ok("scene SampleScene");
    g.take();
    g.ok("call savemanage SetGimmickFlag stagesave2");
    g.ok("call savemanage SetGimmickFlag stagesave2");
    auto ev = g.take("store");
    // Two calls give set, flush, set, flush, although the second changes nothing.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0]["op"], "set");
    EXPECT_EQ(ev[1]["op"], "flush");
    EXPECT_EQ(ev[3]["op"], "flush");
    auto d = fromJson(*g.store().get("SaveData"));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->gimmick[static_cast<int>(Flag::stagesave2)]);
}
