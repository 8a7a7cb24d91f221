#pragma once
// ZoomTapnomal: the buttons of a zoom view that swap its two pictures and close the panel.
#include "engine/scene/behaviour.h"

namespace bm::game {

class ZoomTapnomal : public Behaviour {
public:
    static constexpr const char* kClass = "ZoomTapnomal";
    static void bind(ClassBuilder<ZoomTapnomal>& b);

    void onetap();
    void twotap();
    void rantantap();
    void close();

    SceneObject* photo1 = nullptr;
    SceneObject* photp2 = nullptr;
    SceneObject* textoffoff = nullptr; // not used

private:
    void sound(int n);
};

} // namespace bm::game
