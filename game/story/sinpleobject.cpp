/*
 * Runs the screen after the game: start hides the pictures and the panel, a delayed step brings in
 * the congratulation, and taps open or close the panel. The four link operations differ only in
 * the setting key they hand to openLink, which looks up the address and opens it.
 */
#include "game/story/sinpleobject.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void sinpleobject::start() {
    hide(object1);
    hide(congu);
    hide(hakusyu);
    hide(pimzelkun);
    // start leaves Fadein alone; the step 1.5 s later hides it and shows both pictures together.
    invoke("DelayMethod5", 1.5);
}

void sinpleobject::DelayMethod5() {
    hide(Fadein);
    show(congu);
    show(hakusyu);
}

void sinpleobject::tapnext() { show(object1); }

void sinpleobject::pimzelopen() {
    show(object1);
    show(pimzelkun);
}

// Undoes pimzelopen as well as tapnext, which shows object1 alone.
void sinpleobject::Close() {
    hide(object1);
    hide(pimzelkun);
}

void sinpleobject::openLink(const char* setting) {
    std::string url = engine().settings().get(setting);
    // A link without a setting is logged by its key, and nothing is opened.
    if (url.empty()) {
        engine().log().line(std::string("sinpleobject: no link is set for ") + setting);
        return;
    }
    engine().url().open(url);
}

void sinpleobject::lineOpen() { openLink("link.line"); }
void sinpleobject::reviewOpen() { openLink("link.appPage"); }
void sinpleobject::pimzelinstagram() { openLink("link.instagram"); }
void sinpleobject::pimzelTwitter() { openLink("link.twitter"); }

void sinpleobject::bind(ClassBuilder<sinpleobject>& b) {
    using S = sinpleobject;
    b.op<&S::tapnext>()
        .op<&S::pimzelopen>()
        .op<&S::Close>()
        .op<&S::lineOpen>()
        .op<&S::reviewOpen>()
        .op<&S::pimzelinstagram>()
        .op<&S::pimzelTwitter>()
        .op<&S::DelayMethod5>()
        .field<&S::object1>()
        .field<&S::congu>()
        .field<&S::hakusyu>()
        .field<&S::Fadein>()
        .field<&S::pimzelkun>();
}

} // namespace bm::game
