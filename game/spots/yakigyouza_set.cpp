#include "game/spots/yakigyouza_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void yakigyouza_set::start() {
    if (used(kItem)) saveopen();
}

void yakigyouza_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close_and1);
    hide(Close_and2);
}

void yakigyouza_set::OnThis() {
    if (!selected(kItem)) {
        if (selected(ItemType::gyouza)) {
            say(messageText);
            se(3);
        }
        return;
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
}

void yakigyouza_set::DelayMethod1() {
    giveArrowsAndBar();
    se(11);
    hide(Close2);
    hide(Close_and1);
    hide(Close_and2);
}

void registerYakigyouza_set(Registry& r) {
    registerClass<yakigyouza_set>(r, yakigyouza_set::kClass)
        .op("OnThis", &yakigyouza_set::OnThis)
        .op("DelayMethod1", &yakigyouza_set::DelayMethod1)
        .field("Close", &yakigyouza_set::Close)
        .field("Close2", &yakigyouza_set::Close2)
        .field("Close_and1", &yakigyouza_set::Close_and1)
        .field("Close_and2", &yakigyouza_set::Close_and2)
        .field("buttonoff", &yakigyouza_set::buttonoff)
        .field("backArrow", &yakigyouza_set::backArrow)
        .field("Slotopanel", &yakigyouza_set::Slotopanel)
        .field("messageText", &yakigyouza_set::messageText);
}

} // namespace bm::game
