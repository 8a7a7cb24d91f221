/*
 * Takes four ingredients in whatever order they come, each through its own handler, and swaps
 * scene objects to show what has gone in. A handler first asks takeIngredient, then changes the
 * look, hides the arrows and bar, shows buttongard and queues DelayMethod10 to undo both. On a
 * later start the look is rebuilt from the used flags alone, so a change to what a handler hides
 * or shows must be repeated in start.
 */
#include "game/spots/meke_last.h"

#include "engine/runtime/engine.h"
#include "game/sound/SoundCalls.h"

#include <array>

namespace bm::game {

namespace {
constexpr std::array<ItemType, 4> kIngredients{ItemType::hikiniku, ItemType::hidennotare,
                                               ItemType::touhu_cut, ItemType::konegi};
} // namespace

void meke_last::start() {
    for (SceneObject* o : {buttongard, tofuitem, hikinikuitem, hidennotareitem, konegiitem})
        hide(o);
    // Each flag is handled by itself because some ingredients may be in and others not. With only
    // tofu and onion used, tofuitem and konegiitem show, tare1, touhu1 and touhu2 are hidden, and
    // the meat objects stay.
    bool tofu = used(ItemType::touhu_cut);
    bool meat = used(ItemType::hikiniku);
    bool sauce = used(ItemType::hidennotare);
    bool onion = used(ItemType::konegi);
    if (tofu) {
        show(tofuitem);
        hide(tare1);
        hide(touhu1);
    }
    if (meat) {
        show(hikinikuitem);
        hide(gyouza1);
        hide(hikiniku1);
        hide(hikiniku2);
    }
    // hikiniku3 goes with the sauce, not the meat, as touhu2 below goes with the onion; the
    // handlers pair them the same way.
    if (sauce) {
        show(hidennotareitem);
        hide(hikiniku3);
    }
    if (onion) {
        show(konegiitem);
        hide(touhu2);
    }
}

// Places nothing unless own is selected. The remark and sound come only for one of the other three
// ingredients; an unrelated item or an empty selection gets no reply.
bool meke_last::takeIngredient(ItemType own) {
    if (!selected(own)) {
        for (ItemType other : kIngredients) {
            if (other == own || !selected(other)) continue;
            say(messageText);
            sound::effect(engine(), 3);
            break;
        }
        return false;
    }
    placeSelected(own, 8);
    return true;
}

void meke_last::hikiniku_in() {
    if (!takeIngredient(ItemType::hikiniku)) return;
    hide(gyouza1);
    hideArrowsAndBar();
    show(buttongard);
    invoke("DelayMethod1", 1.0);
    invoke("DelayMethod2", 2.0);
    // Waits 2 s because the last look change of the meat is due then; the other three handlers
    // finish after 1 s.
    invoke("DelayMethod10", 2.0);
}

void meke_last::hidennotare_in() {
    if (!takeIngredient(ItemType::hidennotare)) return;
    hide(hikiniku3);
    show(hidennotareitem);
    hideArrowsAndBar();
    show(buttongard);
    invoke("DelayMethod10", 1.0);
}

void meke_last::touhu_in() {
    if (!takeIngredient(ItemType::touhu_cut)) return;
    show(tofuitem);
    hide(tare1);
    hideArrowsAndBar();
    show(buttongard);
    invoke("DelayMethod3", 1.0);
    invoke("DelayMethod10", 1.0);
}

void meke_last::konegi_in() {
    if (!takeIngredient(ItemType::konegi)) return;
    show(konegiitem);
    hide(touhu2);
    hideArrowsAndBar();
    show(buttongard);
    invoke("DelayMethod10", 1.0);
}

void meke_last::DelayMethod1() { hide(hikiniku1); }

void meke_last::DelayMethod2() {
    hide(hikiniku2);
    show(hikinikuitem);
}

void meke_last::DelayMethod3() { hide(touhu1); }

void meke_last::DelayMethod10() {
    sound::StopClick(engine());
    giveArrowsAndBar();
    sound::effect(engine(), 11);
    hide(buttongard);
}

void meke_last::bind(ClassBuilder<meke_last>& b) {
    b.op<&meke_last::hikiniku_in>()
        .op<&meke_last::hidennotare_in>()
        .op<&meke_last::touhu_in>()
        .op<&meke_last::konegi_in>()
        .op<&meke_last::DelayMethod1>()
        .op<&meke_last::DelayMethod2>()
        .op<&meke_last::DelayMethod3>()
        .op<&meke_last::DelayMethod10>()
        .field<&meke_last::gyouza1>()
        .field<&meke_last::hikiniku1>()
        .field<&meke_last::hikiniku2>()
        .field<&meke_last::hikiniku3>()
        .field<&meke_last::tare1>()
        .field<&meke_last::touhu1>()
        .field<&meke_last::touhu2>()
        .field<&meke_last::tofuitem>()
        .field<&meke_last::hikinikuitem>()
        .field<&meke_last::hidennotareitem>()
        .field<&meke_last::konegiitem>()
        .field<&meke_last::backArrow>()
        .field<&meke_last::Slotopanel>()
        .field<&meke_last::buttongard>()
        .field<&meke_last::messageText>();
}

} // namespace bm::game
