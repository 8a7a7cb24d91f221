#include "game/story/sinpleobject.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void sinpleobject::start() {
    hide(object1);
    hide(congu);
    hide(hakusyu);
    hide(pimzelkun);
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

void sinpleobject::Close() {
    hide(object1);
    hide(pimzelkun);
}

void sinpleobject::openLink(const char* setting) {
    std::string url = engine().settings().get(setting);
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

void registerSinpleobject(Registry& r) {
    using S = sinpleobject;
    registerClass<S>(r, S::kClass)
        .op("tapnext", &S::tapnext)
        .op("pimzelopen", &S::pimzelopen)
        .op("Close", &S::Close)
        .op("lineOpen", &S::lineOpen)
        .op("reviewOpen", &S::reviewOpen)
        .op("pimzelinstagram", &S::pimzelinstagram)
        .op("pimzelTwitter", &S::pimzelTwitter)
        .op("DelayMethod5", &S::DelayMethod5)
        .field("object1", &S::object1)
        .field("congu", &S::congu)
        .field("hakusyu", &S::hakusyu)
        .field("Fadein", &S::Fadein)
        .field("pimzelkun", &S::pimzelkun);
}

} // namespace bm::game
