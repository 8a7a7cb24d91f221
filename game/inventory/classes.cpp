/*
 * Adds the inventory bar, its slots, the pick-ups and the zoom classes to the caller's registry; a
 * new class of this kind needs its own line here.
 */
#include "engine/scene/registry.h"
#include "game/folder_classes.h"
#include "game/inventory/ItemBox.h"
#include "game/inventory/ItemImageoff.h"
#include "game/inventory/ItemPAnel.h"
#include "game/inventory/Pickupobj.h"
#include "game/inventory/Slot.h"
#include "game/inventory/ZoomTapnomal.h"
#include "game/inventory/zoomText.h"

namespace bm::game {
void registerInventoryClasses(Registry& r) {
    r.add<ItemBox>();
    r.add<Slot>();
    r.add<Pickupobj>();
    r.add<ItemPAnel>();
    r.add<ItemImageoff>();
    r.add<ZoomTapnomal>();
    r.add<zoomText>();
}
} // namespace bm::game
