#pragma once
// OS_kyonsypanda: the press-order board of the jiangshi panda, four buttons with a raised and a pressed look.
#include "game/boards/PressOrderBoard.h"

#include <array>

namespace bm::game {

class OS_kyonsypanda : public PressOrderBoard {
public:
    static constexpr const char* kClass = "OS_kyonsypanda";
    enum class Direction { buttonA, buttonB, buttonC, buttonD };

    OS_kyonsypanda()
        : PressOrderBoard(Flag::osizyun_kyonsypanda, kClass, 4, {int(Direction::buttonA), int(Direction::buttonC), int(Direction::buttonB), int(Direction::buttonA), int(Direction::buttonD)}, {14, true, 4}) {}

    // The raised and the pressed look of buttons A to D.
    SceneObject* imageup1 = nullptr;
    SceneObject* imageup2 = nullptr;
    SceneObject* imageup3 = nullptr;
    SceneObject* imageup4 = nullptr;
    SceneObject* imagedown1 = nullptr;
    SceneObject* imagedown2 = nullptr;
    SceneObject* imagedown3 = nullptr;
    SceneObject* imagedown4 = nullptr;

protected:
    void hidePressedLooks() override;
    void pressLook(int type) override;
    void restLook() override;

private:
    std::array<SceneObject*, 4> ups() const { return {imageup1, imageup2, imageup3, imageup4}; }
    std::array<SceneObject*, 4> downs() const { return {imagedown1, imagedown2, imagedown3, imagedown4}; }

protected:
    bool precondition() override { return usedItem(ItemType::huda); }
};

void registerOS_kyonsypanda(Registry& r);

} // namespace bm::game
