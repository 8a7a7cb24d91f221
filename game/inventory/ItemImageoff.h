#pragma once
// ItemImageoff: switches one canvas to draw over everything while the zoom panel is open.
#include "engine/scene/behaviour.h"

namespace bm::game {

class ItemImageoff : public Behaviour {
public:
    static constexpr const char* kClass = "ItemImageoff";
    static void bind(ClassBuilder<ItemImageoff>& b);
    void Itemoff();
    void Itemon();
    SceneObject* renderCamera = nullptr;
};

} // namespace bm::game
