#include "game/spots/senkyakubanrai_set.h"

#include "engine/runtime/engine.h"

#include <array>

namespace bm::game {

namespace {
// The four panels in their order of checking.
constexpr std::array<ItemType, 4> kItems{ItemType::sen_panel, ItemType::kyaku_panel, ItemType::ban_panel,
                                         ItemType::rai_panel};
} // namespace

void senkyakubanrai_set::showResults(std::size_t panel) {
    SceneObject* first[] = {senkyakutem1, senkyakutem2, senkyakutem3, senkyakutem4};
    SceneObject* second[] = {senkyakutem11, senkyakutem22, senkyakutem33, senkyakutem44};
    show(first[panel]);
    show(second[panel]);
}

void senkyakubanrai_set::hideAtari() {
    for (SceneObject* o : {atari1, atari2, atari3, atari4, atari5, atari6, atari7}) hide(o);
}

void senkyakubanrai_set::start() {
    for (SceneObject* o : {senkyakutem1, senkyakutem2, senkyakutem3, senkyakutem4, senkyakutem11, senkyakutem22,
                           senkyakutem33, senkyakutem44})
        hide(o);
    std::array<bool, 4> in{};
    bool all = true;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        in[i] = used(kItems[i]);
        all = all && in[i];
    }
    if (all) saveopen();
    for (std::size_t i = 0; i < kItems.size(); ++i)
        if (in[i]) showResults(i);
}

void senkyakubanrai_set::saveopen() {
    hideAtari();
    hide(Close);
    hide(Close2);
}

void senkyakubanrai_set::OnThis() {
    std::array<bool, 4> in{};
    for (std::size_t i = 0; i < kItems.size(); ++i) in[i] = used(kItems[i]);
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        bool othersIn = true;
        for (std::size_t j = 0; j < kItems.size(); ++j)
            if (j != i && !in[j]) othersIn = false;
        if (!selected(kItems[i]) || !othersIn) continue;
        placeSelected(kItems[i], 3);
        showResults(i);
        beginSequence();
        invoke("DelayMethod1", 1.0);
        show(buttongard);
        return;
    }
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        if (!selected(kItems[i])) continue;
        placeSelected(kItems[i], 3);
        showResults(i);
        return;
    }
}

void senkyakubanrai_set::DelayMethod1() {
    hide(Close);
    hide(Close2);
    giveArrowsAndBar();
    se(11);
    hide(buttongard);
    hideAtari();
}

void registerSenkyakubanrai_set(Registry& r) {
    auto b = registerClass<senkyakubanrai_set>(r, senkyakubanrai_set::kClass);
    b.op("OnThis", &senkyakubanrai_set::OnThis)
        .op("DelayMethod1", &senkyakubanrai_set::DelayMethod1)
        .field("senkyakutem1", &senkyakubanrai_set::senkyakutem1)
        .field("senkyakutem2", &senkyakubanrai_set::senkyakutem2)
        .field("senkyakutem3", &senkyakubanrai_set::senkyakutem3)
        .field("senkyakutem4", &senkyakubanrai_set::senkyakutem4)
        .field("senkyakutem11", &senkyakubanrai_set::senkyakutem11)
        .field("senkyakutem22", &senkyakubanrai_set::senkyakutem22)
        .field("senkyakutem33", &senkyakubanrai_set::senkyakutem33)
        .field("senkyakutem44", &senkyakubanrai_set::senkyakutem44)
        .field("Close", &senkyakubanrai_set::Close)
        .field("Close2", &senkyakubanrai_set::Close2)
        .field("buttonoff", &senkyakubanrai_set::buttonoff)
        .field("backArrow", &senkyakubanrai_set::backArrow)
        .field("Slotopanel", &senkyakubanrai_set::Slotopanel)
        .field("buttongard", &senkyakubanrai_set::buttongard);
    b.field("atari1", &senkyakubanrai_set::atari1);
    b.field("atari2", &senkyakubanrai_set::atari2);
    b.field("atari3", &senkyakubanrai_set::atari3);
    b.field("atari4", &senkyakubanrai_set::atari4);
    b.field("atari5", &senkyakubanrai_set::atari5);
    b.field("atari6", &senkyakubanrai_set::atari6);
    b.field("atari7", &senkyakubanrai_set::atari7);
}

} // namespace bm::game
