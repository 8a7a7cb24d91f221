/*
 * Collects four panels through one tap handler and opens up when the last one is placed. Each
 * placed panel shows its own two objects; the last also starts the sequence and queues
 * DelayMethod1, which hides both covers and the atari objects and returns the controls. Which
 * panels are in is read from the used flags on each tap and each start, so no progress is kept in
 * the class itself.
 */
#include "game/spots/senkyakubanrai_set.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

#include <array>

namespace bm::game {

namespace {
// The four panels in their order of checking.
constexpr std::array<ItemType, 4> kPanels{ItemType::sen_panel, ItemType::kyaku_panel,
                                          ItemType::ban_panel, ItemType::rai_panel};
} // namespace

// The index follows kPanels and must be 0 to 3. Both arrays keep that order: panel 2, ban_panel,
// shows senkyakutem3 and senkyakutem33.
void senkyakubanrai_set::showResults(std::size_t panel) {
    SceneObject* first[] = {senkyakutem1, senkyakutem2, senkyakutem3, senkyakutem4};
    SceneObject* second[] = {senkyakutem11, senkyakutem22, senkyakutem33, senkyakutem44};
    show(first[panel]);
    show(second[panel]);
}

void senkyakubanrai_set::hideAtari() {
    for (SceneObject* o : {atari1, atari2, atari3, atari4, atari5, atari6, atari7}) hide(o);
}

void senkyakubanrai_set::start() {
    for (SceneObject* o : {senkyakutem1, senkyakutem2, senkyakutem3, senkyakutem4, senkyakutem11,
                           senkyakutem22, senkyakutem33, senkyakutem44})
        hide(o);
    std::array<bool, 4> in{};
    // Stays true only if all four flags are set; with one missing, the covers and atari objects
    // are left as they are, and just the placed panels show.
    bool all = true;
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        in[i] = used(kPanels[i]);
        all = all && in[i];
    }
    if (all) saveopen();
    for (std::size_t i = 0; i < kPanels.size(); ++i)
        if (in[i]) showResults(i);
}

void senkyakubanrai_set::saveopen() {
    hideAtari();
    hide(Close);
    hide(Close2);
}

void senkyakubanrai_set::OnThis() {
    std::array<bool, 4> in{};
    for (std::size_t i = 0; i < kPanels.size(); ++i) in[i] = used(kPanels[i]);
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        // Asks whether every panel except i is in. With in = {true, true, false, true}, only i = 2
        // passes, so selecting ban_panel finishes the set. With {true, false, false, true} no
        // index passes, and the tap falls through to the plain placement below.
        bool othersIn = true;
        for (std::size_t j = 0; j < kPanels.size(); ++j)
            if (j != i && !in[j]) othersIn = false;
        if (!selected(kPanels[i]) || !othersIn) continue;
        placeSelected(kPanels[i], 3);
        showResults(i);
        beginSequence();
        invoke("DelayMethod1", 1.0);
        show(buttongard);
        return;
    }
    // Places a panel that does not complete the set: no sequence and no delay, so the next one can
    // follow directly. Without a selected panel the loop ends with no effect.
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        if (!selected(kPanels[i])) continue;
        placeSelected(kPanels[i], 3);
        showResults(i);
        return;
    }
}

// Must leave the same covers and atari objects hidden as saveopen does, or the door would look
// different after a later start.
void senkyakubanrai_set::DelayMethod1() {
    hide(Close);
    hide(Close2);
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(buttongard);
    hideAtari();
}

void senkyakubanrai_set::bind(ClassBuilder<senkyakubanrai_set>& b) {
    b.op<&senkyakubanrai_set::OnThis>()
        .op<&senkyakubanrai_set::DelayMethod1>()
        .field<&senkyakubanrai_set::senkyakutem1>()
        .field<&senkyakubanrai_set::senkyakutem2>()
        .field<&senkyakubanrai_set::senkyakutem3>()
        .field<&senkyakubanrai_set::senkyakutem4>()
        .field<&senkyakubanrai_set::senkyakutem11>()
        .field<&senkyakubanrai_set::senkyakutem22>()
        .field<&senkyakubanrai_set::senkyakutem33>()
        .field<&senkyakubanrai_set::senkyakutem44>()
        .field<&senkyakubanrai_set::Close>()
        .field<&senkyakubanrai_set::Close2>()
        .field<&senkyakubanrai_set::buttonoff>()
        .field<&senkyakubanrai_set::backArrow>()
        .field<&senkyakubanrai_set::Slotopanel>()
        .field<&senkyakubanrai_set::buttongard>();
    b.field<&senkyakubanrai_set::atari1>();
    b.field<&senkyakubanrai_set::atari2>();
    b.field<&senkyakubanrai_set::atari3>();
    b.field<&senkyakubanrai_set::atari4>();
    b.field<&senkyakubanrai_set::atari5>();
    b.field<&senkyakubanrai_set::atari6>();
    b.field<&senkyakubanrai_set::atari7>();
}

} // namespace bm::game
