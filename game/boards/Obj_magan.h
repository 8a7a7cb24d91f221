#pragma once
// Obj_magan: one mahjong tile of the tile-swap board, marked by its colour.
#include "engine/scene/behaviour.h"
#include "engine/scene/registry.h"

namespace bm::game {

class Obj_magan : public Behaviour {
public:
    static constexpr const char* kClass = "Obj_magan";
    static void bind(ClassBuilder<Obj_magan>& b);
    enum class COLOR { YELLOW, PINK, RED, GREEN, SILVER };

    COLOR color = COLOR::YELLOW;

    void OnClickThis();   // pick
    void OnClickThisaa(); // highlight of tile aa, and so on to ee
    void OnClickThisbb();
    void OnClickThiscc();
    void OnClickThisdd();
    void OnClickThisee();
};

const EnumDef& colorEnum();

} // namespace bm::game
