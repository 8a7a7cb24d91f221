#pragma once
// The frame every board with a flag shares: its cover, arrows, inventory bar and input guard,
// the start step that restores a solved board, the solve steps and the finishing step.
#include "engine/scene/behaviour.h"
#include "engine/scene/registry.h"
#include "game/progress/Flag.h"
#include "game/progress/ItemType.h"

namespace bm::game {

class savemanage;
class ItemBox;

class BoardFrame : public Behaviour {
public:
    SceneObject* Close = nullptr;
    SceneObject* Arrow = nullptr;
    SceneObject* Slotpanel = nullptr;
    SceneObject* buttongard = nullptr;

    // The restore step of a board found solved at start: hides its covers.
    virtual void saveopen() { hide(Close); }

protected:
    explicit BoardFrame(Flag flag) : flag_(flag) {}

    // Hides the guard, then restores the solved look when the board flag is set.
    void frameStart();
    // Sets the flag (saved at once), guards the board, takes arrows and bar away in the
    // given order and schedules the finishing step one second later.
    void solveSteps(bool arrowFirst);
    // Sound 11, cover hidden, arrows and bar given back.
    void finishSteps();

    void log(const std::string& line);
    savemanage* store();
    bool gimmick(Flag f);
    bool gotItem(ItemType t);
    bool usedItem(ItemType t);
    // Uses up an item through the inventory bar's use step for it; without a bar in the
    // scene only the used flag is set, so the item is never counted as still at hand.
    void useUp(ItemType t, void (ItemBox::*step)());

    Flag flag_;
};

// Registers the four frame objects under their names.
template <class T> ClassBuilder<T>& addFrameFields(ClassBuilder<T>& b) {
    return b.template field<&T::Close>()
        .template field<&T::Arrow>()
        .template field<&T::Slotpanel>()
        .template field<&T::buttongard>();
}

} // namespace bm::game
