#include "tests/game/inventory/inventory_helpers.h"

#include "engine/runtime/engine.h"
#include "game/inventory/Pickupobj.h"

#include <algorithm>

using namespace bm;
using namespace bm::test;
using namespace bm::test::inv;

namespace {
bool pickupShown(TestGame& g, const std::string& k) {
    return g.ok("shown Pickupobj[type=" + k + "]")["shown"].get<bool>();
}
} // namespace

TEST(Pickupobj, NewGameKeepsEveryPickUpAndATapFillsTheLowestFreeSlot) {
    TestGame g;
    startGame(g);
    for (Behaviour* b : g.engine().scene()->liveOf("Pickupobj"))
        EXPECT_TRUE(b->object().shown()) << b->object().path();
    g.take();

    pickUp(g, "kyuusu");
    pickUp(g, "dora");
    EXPECT_EQ(bar(g), (std::vector<std::string>{"kyuusu", "dora", "", "", "", "", "", ""}));
    EXPECT_FALSE(pickupShown(g, "kyuusu"));
    EXPECT_TRUE(flagGot(g, "kyuusu"));
    EXPECT_TRUE(g.take("se").empty()) << "a pick-up plays no sound";

    // Slot 1 freed: the next item goes there, not after the last one.
    g.ok("tap #Slot1");
    g.ok("call ItemBox UseSelectItem");
    pickUp(g, "huda");
    EXPECT_EQ(bar(g), (std::vector<std::string>{"huda", "dora", "", "", "", "", "", ""}));
}

TEST(Pickupobj, ATapOnAnUncoveredPickUpTakesIt) {
    TestGame g;
    // The goldfish-bowl board solved: its cover is gone and the teapot lies open.
    storeRecord(g, {});
    g.ok("scene SampleScene");
    g.ok("call savemanage SetGimmickFlag image_kingyobati");
    g.ok("scene SampleScene");
    g.ok("goto " + g.ok("locate Pickupobj[type=kyuusu]")["panel"].get<std::string>());
    json r = g.ok("press Pickupobj[type=kyuusu] OnclickObj");
    EXPECT_EQ(r["ran"], true) << r.dump();
    EXPECT_EQ(bar(g)[0], "kyuusu");
    EXPECT_FALSE(pickupShown(g, "kyuusu"));
}

TEST(Pickupobj, ContinueRestoresGotAndNotUsedInSceneOrderWithOneWriteEach) {
    TestGame g;
    // Ten got and not used (in an order unlike the scene's), one got and used, one used only.
    storeRecord(g,
                {"huda", "kyuusu2", "kyaku_panel", "sen_panel", "gyouza_an", "panda_ponpon",
                 "kyuusu", "dora", "tama", "konegi", "hikiniku", "dai"},
                {"kyuusu", "dai", "mabodouhu"});
    startGame(g);
    json store = g.take("store");
    EXPECT_EQ(count(store, "op", "set"), 10);
    EXPECT_EQ(count(store, "op", "flush"), 10);
    // The eight slots in scene order; the ninth and tenth find no room.
    EXPECT_EQ(bar(g), (std::vector<std::string>{"panda_ponpon", "sen_panel", "dora", "konegi",
                                                "tama", "hikiniku", "huda", "kyuusu2"}));
    struct Row {
        const char* kind;
        bool shown;
    };
    const Row rows[] = {{"kyuusu", false},        {"kyuusu2", false},   {"dai", false},
                        {"mabodouhu", false},     {"gyouza_an", false}, {"kyaku_panel", false},
                        {"panda_tyontyon", true}, {"saigonokagi", true}};
    for (auto& r : rows) EXPECT_EQ(pickupShown(g, r.kind), r.shown) << r.kind;
    // The two that found no room keep their got flags.
    EXPECT_TRUE(flagGot(g, "gyouza_an"));
    EXPECT_TRUE(flagGot(g, "kyaku_panel"));
}

TEST(Pickupobj, ANinthItemIsNotKeptButItsFlagIsSet) {
    TestGame g;
    storeRecord(g, {"gyouza_kawa", "rai_panel", "doraiba", "panda_ponpon", "syuuzi", "sen_panel",
                    "kami_hinto", "mazyannohai"});
    startGame(g);
    auto full = bar(g);
    ASSERT_EQ(std::count(full.begin(), full.end(), ""), 0);
    g.take();
    pickUp(g, "kankiri");
    EXPECT_EQ(bar(g), full);
    EXPECT_TRUE(flagGot(g, "kankiri"));
    EXPECT_FALSE(pickupShown(g, "kankiri"));
    EXPECT_EQ(count(g.take("store"), "op", "set"), 1);
}

TEST(Pickupobj, FusedDumplingsComeBackOnAContinue) {
    TestGame g;
    storeRecord(g, {"gyouza_an", "gyouza_kawa", "gyouza"}, {"gyouza_an", "gyouza_kawa"});
    startGame(g);
    EXPECT_EQ(bar(g)[0], "gyouza");
    // The restorer has no look and no button: nothing in a fresh game can take it.
    TestGame fresh;
    startGame(fresh);
    SceneObject* restorer = nullptr;
    for (Behaviour* b : fresh.engine().scene()->liveOf("Pickupobj"))
        if (static_cast<game::Pickupobj*>(b)->type == game::ItemType::gyouza)
            restorer = &b->object();
    ASSERT_NE(restorer, nullptr);
    EXPECT_FALSE(restorer->image.has_value());
    EXPECT_FALSE(restorer->button.has_value());
    EXPECT_EQ(bar(fresh)[0], "");
}
