#include "game/folder_classes.h"
#include "game/inventory/ItemBox.h"
#include "game/inventory/ItemImageoff.h"
#include "game/inventory/ItemPAnel.h"
#include "game/inventory/Slot.h"

namespace bm::game {
void registerInventoryClasses(Registry& r) {
    registerItemBox(r);
    registerSlot(r);
    registerItemPAnel(r);
    registerItemImageoff(r);
}
} // namespace bm::game
