#include "game/sound/Audiotitle.h"

#include "engine/runtime/engine.h"

namespace bm::game {

void Audiotitle::awake() { object().scene().setInstance(kClass, this); }

void Audiotitle::start() {}

void Audiotitle::effect(int n) {
    if (n < 1 || n > kEffects || !object().sound) return;
    const std::string& clip = sound[static_cast<std::size_t>(n - 1)];
    double scale = n >= 5 ? 0.3 : 1.0;
    engine().audio().playOneShot(object().sound->channel, clip, engine().clip(clip), scale, object().sound->volume);
}

void Audiotitle::StopClick() {
    if (object().sound) engine().audio().stop(object().sound->channel);
}

void registerAudiotitle(Registry& r) {
    auto b = registerClass<Audiotitle>(r, Audiotitle::kClass);
    for (int n = 1; n <= Audiotitle::kEffects; ++n) {
        std::string op = n == 1 ? "buttonclick" : "buttonclick" + std::to_string(n);
        b.action(op, [n](Audiotitle& a) { a.effect(n); });
        b.custom(
            "sound" + std::to_string(n),
            [n](Audiotitle& a, const json& v, LoadContext& ctx) -> Status {
                auto s = asString(v);
                if (!s) return Error{"expected a sound clip name"};
                if (!ctx.hasClip(*s)) return Error{"no sound clip named '" + *s + "'"};
                a.sound[static_cast<std::size_t>(n - 1)] = *s;
                return {};
            },
            [n](const Audiotitle& a) { return json(a.sound[static_cast<std::size_t>(n - 1)]); });
    }
    b.op("StopClick", &Audiotitle::StopClick);
}

} // namespace bm::game
