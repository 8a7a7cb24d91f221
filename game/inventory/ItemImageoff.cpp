#include "game/inventory/ItemImageoff.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void ItemImageoff::awake() { object().scene().setInstance(kClass, this); }

void ItemImageoff::Itemoff() {
    if (renderCamera) renderCamera->setCanvasMode(CanvasMode::Overlay);
}

void ItemImageoff::Itemon() {
    if (renderCamera) renderCamera->setCanvasMode(CanvasMode::Camera);
}

void registerItemImageoff(Registry& r) {
    registerClass<ItemImageoff>(r, ItemImageoff::kClass)
        .op("Itemoff", &ItemImageoff::Itemoff)
        .op("Itemon", &ItemImageoff::Itemon)
        .field("renderCamera", &ItemImageoff::renderCamera, Need::Canvas);
}

} // namespace bm::game
