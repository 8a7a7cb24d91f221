#include "game/navigation/cahange_toumei.h"

#include "engine/runtime/engine.h"

#include <algorithm>

namespace bm::game {

void cahange_toumei::start() { object().setOpacity(0); }

void cahange_toumei::update(double dt) {
    timer += dt;
    // Opacity is capped at 1; a zero fade time shows the object at once.
    double o = fadeTime > 0 ? timer / fadeTime : 1.0;
    object().setOpacity(std::clamp(o, 0.0, 1.0));
}

void cahange_toumei::bind(ClassBuilder<cahange_toumei>& b) {
    b.field<&cahange_toumei::fadeTime>().field<&cahange_toumei::timer>();
}

} // namespace bm::game
