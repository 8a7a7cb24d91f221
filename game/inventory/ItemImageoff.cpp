/*
 * Switches the canvas of renderCamera between two drawing modes: the zoom panel calls Itemoff as
 * it opens, and the zoom view's close button calls Itemon to go back.
 */
#include "game/inventory/ItemImageoff.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void ItemImageoff::Itemoff() {
    if (renderCamera) renderCamera->setCanvasMode(CanvasMode::Overlay);
}

void ItemImageoff::Itemon() {
    if (renderCamera) renderCamera->setCanvasMode(CanvasMode::Camera);
}

void ItemImageoff::bind(ClassBuilder<ItemImageoff>& b) {
    b.singleton()
        .op<&ItemImageoff::Itemoff>()
        .op<&ItemImageoff::Itemon>()
        .field<&ItemImageoff::renderCamera>(Need::Canvas);
}

} // namespace bm::game
