/*
 * Turns a behaviour's relative delays into absolute scene times for its scene's scheduler, and
 * shows or hides objects.
 */
#include "engine/scene/behaviour.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace bm {

void Behaviour::invoke(const std::string& op, double delay) {
    Scene& s = object_->scene();
    s.scheduler().schedule(s.time() + delay, this, op);
}

void Behaviour::startRoutine(RoutineStep step) {
    if (!object_->visible()) return; // a routine cannot start on a hidden object
    // The first step runs here, outside the scheduler; if it answers nullopt, nothing is queued.
    auto wait = step();
    if (!wait) return;
    // A wait of 0.5 at scene time 2 is due at 2.5.
    Scene& s = object_->scene();
    s.scheduler().scheduleRoutine(s.time() + *wait, this, std::move(step));
}

void Behaviour::show(SceneObject* o) {
    if (o) o->setShown(true);
}
void Behaviour::hide(SceneObject* o) {
    if (o) o->setShown(false);
}
bool Behaviour::isShown(const SceneObject* o) { return o && o->shown(); }

} // namespace bm
