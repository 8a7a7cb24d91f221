#include "game/spots/dai_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void dai_set::start() {
    hide(dai);
    hide(daiatari);
    if (used(kItem)) saveopen();
}

void dai_set::saveopen() {
    hide(Close);
    hide(Close2);
    show(dai);
}

void dai_set::OnThis() {
    if (!selected(kItem)) {
        say(messageText);
        se(3);
        return;
    }
    placeSelected(kItem, 3);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    hide(Close);
    show(dai);
    show(daiatari);
}

void dai_set::DelayMethod1() {
    giveArrowsAndBar();
    se(11);
    hide(Close2);
}

void registerDai_set(Registry& r) {
    registerClass<dai_set>(r, dai_set::kClass)
        .op("OnThis", &dai_set::OnThis)
        .op("DelayMethod1", &dai_set::DelayMethod1)
        .field("Close", &dai_set::Close)
        .field("Close2", &dai_set::Close2)
        .field("dai", &dai_set::dai)
        .field("daiatari", &dai_set::daiatari)
        .field("buttonoff", &dai_set::buttonoff)
        .field("backArrow", &dai_set::backArrow)
        .field("Slotopanel", &dai_set::Slotopanel)
        .field("messageText", &dai_set::messageText);
}

} // namespace bm::game
