/*
 * Reports the state of the inventory bar as JSON for the query named slots. It reads the bar
 * without changing it, and turns the two slot references into indices.
 */
#include "engine/runtime/engine.h"
#include "game/driver_queries.h"
#include "game/inventory/ItemBox.h"

namespace bm::game {

namespace {
// A null reference and a slot outside the bar both become JSON null, so -1 never reaches the
// reader.
json slotIndex(const ItemBox& box, const Slot* s) {
    int i = s ? box.indexOf(s) : -1;
    return i < 0 ? json(nullptr) : json(i);
}

// slots: each slot's item and whether its selection mark is shown, and the two references.
Expected<json> slots(Engine& e, const std::string&, const ObjectResolver&) {
    auto* box = e.instance<ItemBox>();
    if (!box) return Error{"no inventory bar in this scene"};
    json list = json::array();
    for (Slot* s : box->slots) {
        json one = json::object();
        one["item"] = s && s->item ? json(itemTypeEnum().nameOf(static_cast<int>(s->item->type)))
                                   : json(nullptr);
        // This reports the visible mark, not selectSlot. The two can differ: UseSelectItem2 clears
        // the reference and leaves the mark.
        one["selected"] = s && Behaviour::isShown(s->backpanel);
        list.push_back(std::move(one));
    }
    json r = json::object();
    r["slots"] = std::move(list);
    r["selectSlot"] = slotIndex(*box, box->selectSlot);
    r["showSlot"] = slotIndex(*box, box->showSlot);
    return r;
}
} // namespace

void addInventoryQueries(DriverQueries& q) { q["slots"] = slots; }

} // namespace bm::game
