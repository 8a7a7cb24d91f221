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
    std::array<SceneObject*, 4> downs() const {
        return {imagedown1, imagedown2, imagedown3, imagedown4};
    }
};

template <class T> ClassBuilder<T>& bindUpDownLookBoard(ClassBuilder<T>& b) {
    bindPressOrderBoard(b);
    b.template field<&T::imageup1>()
        .template field<&T::imageup2>()
        .template field<&T::imageup3>()
        .template field<&T::imageup4>()
        .template field<&T::imagedown1>()
        .template field<&T::imagedown2>()
        .template field<&T::imagedown3>()
        .template field<&T::imagedown4>();
    return b;
}

} // namespace bm::game
