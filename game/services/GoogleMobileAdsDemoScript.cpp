#include "game/services/GoogleMobileAdsDemoScript.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void GoogleMobileAdsDemoScript::awake() { object().scene().setInstance(kClass, this); }

void GoogleMobileAdsDemoScript::yobidasi() { engine().log().line("yobidasi"); }

void registerGoogleMobileAdsDemoScript(Registry& r) {
    registerClass<GoogleMobileAdsDemoScript>(r, GoogleMobileAdsDemoScript::kClass)
        .op("yobidasi", &GoogleMobileAdsDemoScript::yobidasi);
}

} // namespace bm::game
