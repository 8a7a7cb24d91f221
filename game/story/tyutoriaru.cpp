/*
 * Turns the tutorial's pages by hiding one and showing its neighbour. No page number is stored:
 * each turn searches the array from pages() for the first page shown. The arrows must follow the
 * page, with hidari hidden on the first and migi on the last. offtouch hides the panel and keeps
 * the page, while close also goes back to the first.
 */
#include "game/story/tyutoriaru.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void tyutoriaru::start() {
    auto p = pages();
    // Index 0, the first page, is left as it is.
    for (int k = 1; k < kPages; ++k) hide(p[static_cast<std::size_t>(k)]);
    hide(hidari);
    hide(closebutton);
}

void tyutoriaru::righttouch() {
    auto p = pages();
    // Stops before the last page, so a touch there changes nothing. The return after a turn is
    // needed: without it the loop would find the page just shown and run on to the last one.
    for (int k = 0; k < kPages - 1; ++k) {
        if (!isShown(p[static_cast<std::size_t>(k)])) continue;
        hide(p[static_cast<std::size_t>(k)]);
        show(p[static_cast<std::size_t>(k + 1)]);
        if (k == 0) show(hidari);
        // With seven pages, the turn from index 5 shows index 6, the last, and migi goes.
        if (k + 1 == kPages - 1) hide(migi);
        return;
    }
}

void tyutoriaru::lefttouch() {
    auto p = pages();
    // Starts at index 1, as the first page has none before it.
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
    // Needed when the panel is closed on the last page, where migi is hidden.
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

void tyutoriaru::bind(ClassBuilder<tyutoriaru>& b) {
    using T = tyutoriaru;
    b.op<&T::righttouch>()
        .op<&T::lefttouch>()
        .op<&T::offtouch>()
        .op<&T::close>()
        .op<&T::close2>()
        .op<&T::tyutoopenmunue>()
        .op<&T::DelayMethod>()
        .field<&T::Panelon>()
        .field<&T::iti>()
        .field<&T::ni>()
        .field<&T::san>()
        .field<&T::yon>()
        .field<&T::go>()
        .field<&T::roku>()
        .field<&T::nana>()
        .field<&T::migi>()
        .field<&T::hidari>()
        .field<&T::closebutton>();
}

} // namespace bm::game
