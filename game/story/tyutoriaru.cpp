#include "game/story/tyutoriaru.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void tyutoriaru::start() {
    auto p = pages();
    for (int k = 1; k < kPages; ++k) hide(p[static_cast<std::size_t>(k)]);
    hide(hidari);
    hide(closebutton);
}

void tyutoriaru::righttouch() {
    auto p = pages();
    for (int k = 0; k < kPages - 1; ++k) {
        if (!isShown(p[static_cast<std::size_t>(k)])) continue;
        hide(p[static_cast<std::size_t>(k)]);
        show(p[static_cast<std::size_t>(k + 1)]);
        if (k == 0) show(hidari);
        if (k + 1 == kPages - 1) hide(migi);
        return;
    }
}

void tyutoriaru::lefttouch() {
    auto p = pages();
    for (int k = 1; k < kPages; ++k) {
        if (!isShown(p[static_cast<std::size_t>(k)])) continue;
        hide(p[static_cast<std::size_t>(k)]);
        show(p[static_cast<std::size_t>(k - 1)]);
        if (k - 1 == 0) hide(hidari);
        if (k == kPages - 1) show(migi);
        return;
    }
}

void tyutoriaru::offtouch() { hide(Panelon); }

void tyutoriaru::close() {
    hide(Panelon);
    auto p = pages();
    for (int k = 1; k < kPages; ++k) hide(p[static_cast<std::size_t>(k)]);
    hide(hidari);
    show(migi);
    show(iti);
}

void tyutoriaru::close2() { invoke("DelayMethod", 1); }

void tyutoriaru::DelayMethod() { close(); }

// Opened from the menu, with its close button. A page kept by offtouch stays the only page
// shown; page 1 is shown only when no page is, so two pages never lie on each other.
void tyutoriaru::tyutoopenmunue() {
    show(closebutton);
    for (SceneObject* p : pages())
        if (isShown(p)) return;
    show(iti);
}

void registerTyutoriaru(Registry& r) {
    using T = tyutoriaru;
    registerClass<T>(r, T::kClass)
        .op("righttouch", &T::righttouch)
        .op("lefttouch", &T::lefttouch)
        .op("offtouch", &T::offtouch)
        .op("close", &T::close)
        .op("close2", &T::close2)
        .op("tyutoopenmunue", &T::tyutoopenmunue)
        .op("DelayMethod", &T::DelayMethod)
        .field("Panelon", &T::Panelon)
        .field("iti", &T::iti)
        .field("ni", &T::ni)
        .field("san", &T::san)
        .field("yon", &T::yon)
        .field("go", &T::go)
        .field("roku", &T::roku)
        .field("nana", &T::nana)
        .field("migi", &T::migi)
        .field("hidari", &T::hidari)
        .field("closebutton", &T::closebutton);
}

} // namespace bm::game
