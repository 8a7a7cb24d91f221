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
    registerItemBox(r);
    registerSlot(r);
    registerPickupobj(r);
    registerItemPAnel(r);
    registerItemImageoff(r);
    registerZoomTapnomal(r);
    registerZoomText(r);
}
} // namespace bm::game
