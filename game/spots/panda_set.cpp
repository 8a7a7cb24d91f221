/*
 * Fills two places from one tap handler and finishes once both items are in. A first item only
 * shows its three objects; the second also starts the sequence and queues DelayMethod1, which
 * hides Close and returns the controls. The used flags tell the two cases apart, and start
 * rebuilds either stage from them.
 */
#include "game/spots/panda_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

#include <array>

namespace bm::game {

namespace {
// Completion is checked in this order, placement in the reverse one.
constexpr std::array<ItemType, 2> kItems{ItemType::panda_ponpon, ItemType::panda_tyontyon};
constexpr std::array<ItemType, 2> kPlaceOrder{ItemType::panda_tyontyon, ItemType::panda_ponpon};
} // namespace

// Every kind other than panda_ponpon lands in the second group, so a further item would need a
// branch of its own.
void panda_set::showResults(ItemType kind) {
    if (kind == ItemType::panda_ponpon) {
        show(pandaitem1);
        show(pandaitem11);
        show(pandaitem111);
    } else {
        show(pandaitem2);
        show(pandaitem22);
        show(pandaitem222);
    }
}

void panda_set::start() {
    for (SceneObject* o :
         {pandaitem1, pandaitem2, pandaitem11, pandaitem22, pandaitem111, pandaitem222})
        hide(o);
    std::array<bool, 2> in{used(kItems[0]), used(kItems[1])};
    if (in[0] && in[1]) saveopen();
    for (std::size_t i = 0; i < kItems.size(); ++i)
        if (in[i]) showResults(kItems[i]);
}

void panda_set::saveopen() { hide(Close); }

void panda_set::OnThis() {
    std::array<bool, 2> in{used(kItems[0]), used(kItems[1])};
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        // The index 1 - i names the other item (0 gives 1, 1 gives 0), which holds only for a
        // pair. If panda_tyontyon is in and panda_ponpon is selected, in is {false, true} and i =
        // 0 passes.
        bool othersIn = in[1 - i];
        if (!selected(kItems[i]) || !othersIn) continue;
        placeSelected(kItems[i], 3);
        showResults(kItems[i]);
        beginSequence();
        invoke("DelayMethod1", 1.0);
        show(buttongard);
        return;
    }
    // Reached when the selected item is the first to go in, or when neither is selected, in which
    // case nothing happens.
    for (ItemType kind : kPlaceOrder) {
        if (!selected(kind)) continue;
        placeSelected(kind, 3);
        showResults(kind);
        return;
    }
}

void panda_set::DelayMethod1() {
    hide(Close);
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(buttongard);
}

void panda_set::bind(ClassBuilder<panda_set>& b) {
    b.op<&panda_set::OnThis>()
        .op<&panda_set::DelayMethod1>()
        .field<&panda_set::pandaitem1>()
        .field<&panda_set::pandaitem2>()
        .field<&panda_set::pandaitem11>()
        .field<&panda_set::pandaitem22>()
        .field<&panda_set::pandaitem111>()
        .field<&panda_set::pandaitem222>()
        .field<&panda_set::Close>()
        .field<&panda_set::buttonoff>()
        .field<&panda_set::backArrow>()
        .field<&panda_set::Slotopanel>()
        .field<&panda_set::buttongard>();
}

} // namespace bm::game
