#pragma once
// ItemPAnel: the zoom panel that shows the selected item's zoom view.
#include "engine/scene/behaviour.h"
#include "game/progress/Item.h"

namespace bm::game {

class ItemPAnel : public Behaviour {
public:
    static constexpr const char* kClass = "ItemPAnel";
    static void bind(ClassBuilder<ItemPAnel>& b);
    void start() override;

    void OnclickZoom();
    void ShowItem(const Item& item);
    void HideZoomPanel();

    SceneObject* zoompanel = nullptr;
    SceneObject* zoomObjParent = nullptr;
    SceneObject* canvas = nullptr; // looked up in the start step; not used further
    SceneObject* zoomitem = nullptr;
    ItemType type = ItemType::panda_ponpon; // not used

private:
    void ShowClickItem();
    void removeZoomView();
};

} // namespace bm::game
