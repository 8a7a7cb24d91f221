#pragma once
// A press-order board of four buttons, each with a raised and a pressed look.
#include "game/boards/PressOrderBoard.h"

#include <array>

namespace bm::game {

class UpDownLookBoard : public PressOrderBoard {
public:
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
    using PressOrderBoard::PressOrderBoard;
    void hidePressedLooks() override;
    void pressLook(int type) override;
    void restLook() override;

private:
    std::array<SceneObject*, 4> ups() const { return {imageup1, imageup2, imageup3, imageup4}; }
    std::array<SceneObject*, 4> downs() const { return {imagedown1, imagedown2, imagedown3, imagedown4}; }
};

template <class T> ClassBuilder<T> registerUpDownLookBoard(Registry& r, const char* name) {
    auto b = registerPressOrderBoard<T>(r, name);
    b.field("imageup1", &T::imageup1)
        .field("imageup2", &T::imageup2)
        .field("imageup3", &T::imageup3)
        .field("imageup4", &T::imageup4)
        .field("imagedown1", &T::imagedown1)
        .field("imagedown2", &T::imagedown2)
        .field("imagedown3", &T::imagedown3)
        .field("imagedown4", &T::imagedown4);
    return b;
}

} // namespace bm::game
