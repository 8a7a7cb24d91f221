#pragma once
// The main scene for the spot tests: the game's own content, the real classes, a store in
// memory; helpers to put items into the bar and select them through the bar's buttons.
#include "game/inventory/ItemBox.h"
#include "game/progress/ItemCreate.h"
#include "game/progress/ItemType.h"
#include "platform/native/DirectoryContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm::test {

// The game's content; while the inventory's own file holds no bar yet, a plain eight-slot
// bar stands in for it, so that the spots meet a real ItemBox.
class SpotContent : public ContentSource {
public:
    SpotContent() : dir_(contentDir()) {}
    Expected<std::string> read(const std::string& path) const override {
        auto text = dir_.read(path);
        if (path == "scenes/sample/inventory.json" && text && text->find("\"ItemBox\"") == std::string::npos)
            return standInBar();
        return text;
    }

private:
    static std::string standInBar() {
        std::string slots, refs, marks;
        for (int i = 0; i < 8; ++i) {
            std::string n = std::to_string(i + 1);
            if (i) slots += ",", refs += ",", marks += ",";
            slots += R"({"name":"Slot)" + n + R"(","rect":[)" + std::to_string(-420 + 120 * i) +
                     R"(,0,110,110],"image":{"picture":"slot","color":"#ffffff"},)"
                     R"("button":[{"target":"#Slotpanel","op":"OnSlotClick","arg":)" + std::to_string(i) + R"(}],)"
                     R"("roles":{"Slot":{"backpanel":"#backpanel)" + n + R"(","buttonpanel":"#buttonpanel)" + n +
                     R"(","image":"#slotimage)" + n + R"(","haikei":"slot_empty"}},)"
                     R"("children":[{"name":"backpanel)" + n + R"(","rect":[0,0,110,110]},)"
                     R"({"name":"buttonpanel)" + n + R"(","rect":[0,0,10,10]},)"
                     R"({"name":"slotimage)" + n + R"(","rect":[0,0,100,100],"image":{"picture":"slot_empty"}}]})";
            refs += "\"#Slot" + n + "\"";
            marks += "\"backpanel" + n + "\":\"#backpanel" + n + "\",\"slotimage" + n + "\":\"#slotimage" + n + "\"";
        }
        return R"([{"name":"Slotpanel","rect":[0,-650,1000,130],"roles":{"ItemBox":{"slots":[)" + refs + "]," + marks +
               R"(}},"children":[)" + slots + "]}]";
    }
    native::DirectoryContent dir_;
};

class SpotGame {
public:
    SpotGame() : g(content_) {}

    void load() {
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
        g.ok("press ItemBox OnSlotClick " + std::to_string(i));
    }
    void giveAndSelect(game::ItemType kind) {
        give(kind);
        select(kind);
    }
    bool visible(const std::string& object) { return g.ok("shown " + object).value("visible", false); }
    bool ownShown(const std::string& object) { return g.ok("shown " + object).value("shown", false); }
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
        return g.ok("call savemanage GetUseItemFlag " + game::itemTypeEnum().nameOf(static_cast<int>(kind)))["result"] ==
               true;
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

private:
    SpotContent content_;

public:
    TestGame g;
};

} // namespace bm::test
