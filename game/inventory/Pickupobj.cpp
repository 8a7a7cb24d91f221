#include "game/inventory/Pickupobj.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemBox.h"
#include "game/progress/ItemCreate.h"
#include "game/progress/savemanage.h"

namespace bm::game {

// Every pick-up claims the class-wide instance; nothing reads it.
void Pickupobj::start() {
    auto* store = engine().instance<savemanage>();
    if (!store) return;
    if (store->GetUseItemFlag(type)) {
        object().setShown(false);
        return;
    }
    if (store->GetGetItemFlag(type)) OnclickObj();
}

void Pickupobj::OnclickObj() {
    auto* factory = engine().instance<ItemCreate>();
    auto* box = engine().instance<ItemBox>();
    if (factory && box)
        if (auto item = factory->Spawn(type)) box->SetItem(*item);
    // The flag is written even when the bar had no room or the catalog lacks the kind.
    if (auto* store = engine().instance<savemanage>()) store->SetGetItemFlag(type);
    object().setShown(false);
}

void Pickupobj::bind(ClassBuilder<Pickupobj>& b) {
    b.singleton().op<&Pickupobj::OnclickObj>().field<&Pickupobj::type>(itemTypeEnum());
}

} // namespace bm::game
