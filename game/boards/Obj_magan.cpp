/*
 * Forwards a tile's clicks to the Swap_magan board found through the engine, handing over the
 * tile's colour and its own scene object. The tile keeps no pick state; the board decides what a
 * click means. With no board instance, a click does nothing.
 */
#include "game/boards/Obj_magan.h"

#include "engine/runtime/engine.h"
#include "game/boards/Swap_magan.h"

namespace bm::game {

// The names stand in the order of COLOR, from YELLOW to SILVER, and need to stay in step with it.
// Swap_magan binds its two colour orders with the same definition.
const EnumDef& colorEnum() {
    static const EnumDef def{"Obj_magan.COLOR", {"YELLOW", "PINK", "RED", "GREEN", "SILVER"}};
    return def;
}

void Obj_magan::OnClickThis() {
    if (auto* b = engine().instance<Swap_magan>()) b->onClick(color, &object());
}
void Obj_magan::OnClickThisaa() {
    if (auto* b = engine().instance<Swap_magan>()) b->onClickaa(color, &object());
}
void Obj_magan::OnClickThisbb() {
    if (auto* b = engine().instance<Swap_magan>()) b->onClickbb(color, &object());
}
void Obj_magan::OnClickThiscc() {
    if (auto* b = engine().instance<Swap_magan>()) b->onClickcc(color, &object());
}
void Obj_magan::OnClickThisdd() {
    if (auto* b = engine().instance<Swap_magan>()) b->onClickdd(color, &object());
}
void Obj_magan::OnClickThisee() {
    if (auto* b = engine().instance<Swap_magan>()) b->onClickee(color, &object());
}

void Obj_magan::bind(ClassBuilder<Obj_magan>& b) {
    b.op<&Obj_magan::OnClickThis>()
        .op<&Obj_magan::OnClickThisaa>()
        .op<&Obj_magan::OnClickThisbb>()
        .op<&Obj_magan::OnClickThiscc>()
        .op<&Obj_magan::OnClickThisdd>()
        .op<&Obj_magan::OnClickThisee>()
        .field<&Obj_magan::color>(colorEnum());
}

} // namespace bm::game
