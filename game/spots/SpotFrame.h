#pragma once
// SpotFrame: what every item-use spot does the same way: asks the inventory bar for the
// selected item, takes it, marks its kind used, hides the arrows and the bar for its
// sequence and gives them back in its finishing step.
#include "engine/scene/behaviour.h"
#include "game/progress/ItemType.h"

#include <string>

namespace bm::game {

class SpotFrame : public Behaviour {
public:
    // Shared scene references; each spot registers them in its own field order.
    SceneObject* buttonoff = nullptr;
    SceneObject* backArrow = nullptr;
    SceneObject* Slotopanel = nullptr;

protected:
    // The bar has an item of this kind selected (its mark shown).
    bool selected(ItemType kind);
    // The selected item leaves the bar.
    void takeSelected();
    bool used(ItemType kind);
    void setUsed(ItemType kind);
    // The message strip shows a remark (it hides arrows and bar until closed).
    void say(const std::string& text);
    void hideArrowsAndBar();
    // The selected item goes into the spot: it leaves the bar, the sound plays, its kind is used.
    void placeSelected(ItemType kind, int effect);
    // A use sequence begins: the arrows, the bar and the spot's mark go until its finishing step.
    void beginSequence();
    // The end of every sequence: arrows and bar back.
    void giveArrowsAndBar();
};

} // namespace bm::game
