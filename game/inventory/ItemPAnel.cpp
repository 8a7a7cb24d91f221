/*
 * Opens the zoom panel for the item selected in the bar and places that item's zoom view under
 * zoomObjParent. At most one view is tracked in zoomitem, and the old one is destroyed before
 * another is made. Fusion also calls ShowItem directly to swap the view for the item it made.
 */
#include "game/inventory/ItemPAnel.h"

#include "engine/runtime/engine.h"
#include "game/inventory/ItemBox.h"
#include "game/inventory/ItemImageoff.h"
#include "game/progress/ItemCreate.h"

namespace bm::game {

void ItemPAnel::start() {
    // The panel's own canvas: the nearest object up the tree that has one.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (o->canvas) {
            canvas = o;
            break;
        }
    hide(zoompanel);
}

void ItemPAnel::OnclickZoom() {
    auto* box = engine().instance<ItemBox>();
    // With nothing selected the panel stays closed and the canvas mode is untouched.
    if (!box || !box->GetSelectItem()) return;
    show(zoompanel);
    if (auto* off = engine().instance<ItemImageoff>()) off->Itemoff();
    ShowClickItem();
}

void ItemPAnel::ShowClickItem() {
    removeZoomView();
    auto* box = engine().instance<ItemBox>();
    if (!box) return;
    if (auto item = box->GetSelectItem()) ShowItem(*item);
}

void ItemPAnel::removeZoomView() {
    // The pointer is cleared after the destroy, so a later call cannot destroy the same view
    // twice.
    if (zoomitem) engine().destroy(zoomitem);
    zoomitem = nullptr;
}

void ItemPAnel::ShowItem(const Item& item) {
    removeZoomView();
    auto* factory = engine().instance<ItemCreate>();
    std::unique_ptr<SceneObject> view = factory ? factory->CreateZoomItem(item.type) : nullptr;
    // Without a parent the view is not adopted, and the unique_ptr frees it on return.
    if (view && zoomObjParent) zoomitem = object().scene().adopt(std::move(view), *zoomObjParent);
    if (auto* box = engine().instance<ItemBox>()) box->showSlot = box->selectSlot;
}

// Hides the panel but keeps the view, which stays until the next removeZoomView.
void ItemPAnel::HideZoomPanel() { hide(zoompanel); }

void ItemPAnel::bind(ClassBuilder<ItemPAnel>& b) {
    b.singleton()
        .op<&ItemPAnel::OnclickZoom>()
        .op<&ItemPAnel::HideZoomPanel>()
        .field<&ItemPAnel::zoompanel>()
        .field<&ItemPAnel::zoomObjParent>()
        .field<&ItemPAnel::zoomitem>()
        .field<&ItemPAnel::type>(itemTypeEnum());
}

} // namespace bm::game
