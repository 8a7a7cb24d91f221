#pragma once
// The main scene for the spot tests: the game's own content, the real classes, a store in
// memory; helpers to put items into the bar and select them through the bar's buttons.
#include "game/inventory/ItemBox.h"
#include "game/progress/ItemCreate.h"
#include "game/progress/ItemType.h"
#include "game/progress/SaveData.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm::test {

class SpotGame {
public:
    // The main scene with play begun (the opening is over): arrows and bar are up.
    void load() {
        game::SaveData d;
        d.gimmick[static_cast<std::size_t>(game::Flag::stagesave1)] = true;
        g.store().set("SaveData", game::toJson(d));
        // No banner: a shown banner lies over the bar's slots (see the report on its layout).
        g.ok("ads banner nofill");
        g.ok("scene SampleScene");
        g.take();
    }
    game::ItemBox* box() { return g.engine().instance<game::ItemBox>(); }

    // Puts a new item of the kind into the first free slot.
    void give(game::ItemType kind) {
        auto* factory = g.engine().instance<game::ItemCreate>();
        ASSERT_NE(factory, nullptr);
        ASSERT_NE(box(), nullptr);
        auto item = factory->Spawn(kind);
        ASSERT_TRUE(item.has_value());
        box()->SetItem(*item);
    }
    int slotOf(game::ItemType kind) {
        auto* b = box();
        for (std::size_t i = 0; b && i < b->slots.size(); ++i)
            if (b->slots[i]->item && b->slots[i]->item->type == kind) return static_cast<int>(i);
        return -1;
    }
    // Taps the slot's button, as the player selects an item.
    void select(game::ItemType kind) {
        int i = slotOf(kind);
        ASSERT_GE(i, 0) << "no such item in the bar";
        auto r = g.ok("press ItemBox OnSlotClick " + std::to_string(i));
        EXPECT_TRUE(r.value("ran", false)) << "the slot did not take the tap: " << r.dump();
    }
    void giveAndSelect(game::ItemType kind) {
        give(kind);
        select(kind);
    }
    bool visible(const std::string& object) { return g.visible(object); }
    bool ownShown(const std::string& object) { return g.shown(object); }
    double now() { return g.engine().sceneTime(); }
    // Runs frames until the scene clock has reached t.
    void runTo(double t) {
        int n = 0;
        while (now() < t - 1e-9) {
            g.engine().frame(1.0 / 60);
            if (++n > 60 * 120) break;
        }
    }
    bool usedFlag(game::ItemType kind) {
        return g.ok("call savemanage GetUseItemFlag " +
                    game::itemTypeEnum().nameOf(static_cast<int>(kind)))["result"] == true;
    }
    // Effect numbers with their times, taken since the last call (other events dropped).
    struct Se {
        int n;
        double t;
    };
    std::vector<Se> effects() {
        std::vector<Se> out;
        for (auto& e : g.take("se")) out.push_back({e.value("n", 0), e.value("t", 0.0)});
        return out;
    }

    TestGame g;
};

} // namespace bm::test
