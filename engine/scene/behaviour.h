#pragma once
// The base of every role class: a behaviour attached to a scene object, with the
// creation, start and per-frame steps, delayed steps by name and timed routines.
#include "engine/scene/components.h"

#include <functional>
#include <optional>
#include <string>

namespace bm {

class SceneObject;
class Engine;
struct ClassInfo;
// Each role class declares `static void bind(ClassBuilder<Self>&)` (registry.h).
template <class T> class ClassBuilder;

// One step of a timed routine: runs, then answers how many seconds to wait before the
// next step, or nullopt when the routine is over.
using RoutineStep = std::function<std::optional<double>()>;

class Behaviour {
public:
    virtual ~Behaviour() = default;

    virtual void awake() {}
    virtual void start() {}
    virtual void update(double /*dt*/) {}
    virtual bool wantsUpdate() const { return false; }
    // Called when the object becomes visible or stops being visible.
    virtual void onVisible() {}
    virtual void onHidden() {}

    SceneObject& object() const { return *object_; }
    Engine& engine() const { return *engine_; }
    const ClassInfo& classInfo() const { return *class_; }
    bool started() const { return started_; }

    // Runs the operation `op` of this behaviour once, `delay` seconds from now.
    void invoke(const std::string& op, double delay);
    // Starts a timed routine: the first step runs at once.
    void startRoutine(RoutineStep step);

    // Null-safe helpers for scene references that the scene may leave unset.
    static void show(SceneObject* o);
    static void hide(SceneObject* o);
    static bool isShown(const SceneObject* o);

private:
    friend class Scene;
    friend class SceneBuilder;
    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool started_ = false;
};

} // namespace bm
