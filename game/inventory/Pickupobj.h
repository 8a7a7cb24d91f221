#pragma once
// Pickupobj: a thing lying in a view that the player takes into the inventory bar; on every
// load it puts its item back (or hides) from the item flags.
#include "engine/scene/behaviour.h"
#include "game/progress/ItemType.h"

namespace bm::game {

class Pickupobj : public Behaviour {
public:
    static constexpr const char* kClass = "Pickupobj";
    static void bind(ClassBuilder<Pickupobj>& b);
    void start() override;

    void OnclickObj();

    ItemType type = ItemType::panda_ponpon;
};

} // namespace bm::game
