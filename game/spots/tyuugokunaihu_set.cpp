#include "game/spots/tyuugokunaihu_set.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void tyuugokunaihu_set::start() {
    hide(Takeon1);
    if (used(kItem)) saveopen();
}

void tyuugokunaihu_set::saveopen() {
    hide(Close);
    hide(Close2);
    hide(Close3);
    show(Takeon1);
    hide(Takeon2);
}

void tyuugokunaihu_set::OnThis() {
    if (!selected(kItem)) {
        return; // no reply to another item
    }
    placeSelected(kItem, 21);
    beginSequence();
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    hide(Close);
}

void tyuugokunaihu_set::DelayMethod1() {
    hide(Close2);
}

void tyuugokunaihu_set::DelayMethod2() {
    giveArrowsAndBar();
    se(11);
    hide(Close3);
    show(Takeon1);
    hide(Takeon2);
}

void registerTyuugokunaihu_set(Registry& r) {
    registerClass<tyuugokunaihu_set>(r, tyuugokunaihu_set::kClass)
        .op("OnThis", &tyuugokunaihu_set::OnThis)
        .op("DelayMethod1", &tyuugokunaihu_set::DelayMethod1)
        .op("DelayMethod2", &tyuugokunaihu_set::DelayMethod2)
        .field("Close", &tyuugokunaihu_set::Close)
        .field("Close2", &tyuugokunaihu_set::Close2)
        .field("Close3", &tyuugokunaihu_set::Close3)
        .field("Takeon1", &tyuugokunaihu_set::Takeon1)
        .field("Takeon2", &tyuugokunaihu_set::Takeon2)
        .field("buttonoff", &tyuugokunaihu_set::buttonoff)
        .field("backArrow", &tyuugokunaihu_set::backArrow)
        .field("Slotopanel", &tyuugokunaihu_set::Slotopanel);
}

} // namespace bm::game
