#pragma once
// tyutoriaru: the tutorial, a panel of seven pages turned with a right and a left arrow.
// The page shown is its only state.
#include "engine/scene/behaviour.h"

#include <array>

namespace bm::game {

class tyutoriaru : public Behaviour {
public:
    static constexpr const char* kClass = "tyutoriaru";
    static void bind(ClassBuilder<tyutoriaru>& b);
    static constexpr int kPages = 7;

    void start() override;

    void righttouch();
    void lefttouch();
    void offtouch();
    void close();
    void close2();
    void tyutoopenmunue();
    void DelayMethod();

    SceneObject* Panelon = nullptr;
    SceneObject* iti = nullptr;
    SceneObject* ni = nullptr;
    SceneObject* san = nullptr;
    SceneObject* yon = nullptr;
    SceneObject* go = nullptr;
    SceneObject* roku = nullptr;
    SceneObject* nana = nullptr;
    SceneObject* migi = nullptr;
    SceneObject* hidari = nullptr;
    SceneObject* closebutton = nullptr;

private:
    std::array<SceneObject*, kPages> pages() const { return {iti, ni, san, yon, go, roku, nana}; }
};

} // namespace bm::game
