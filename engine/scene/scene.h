#pragma once
// One loaded scene: its object tree, its behaviours in scene order, its class-wide
// instances and its scheduled steps. Everything of a scene ends with it.
#include "engine/runtime/scheduler.h"
#include "engine/scene/scene_object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    SceneObject& root() { return *root_; }
    const SceneObject& root() const { return *root_; }

    // "/a/b" from the root.
    SceneObject* findPath(const std::string& path) const;
    // All live objects of that name, in scene order.
    std::vector<SceneObject*> findByName(const std::string& name) const;
    // Live behaviours of a class, in scene order.
    std::vector<Behaviour*> liveOf(const std::string& className) const;
    const std::vector<Behaviour*>& behaviours() const { return order_; }

    Behaviour* instance(const std::string& className) const;
    void setInstance(const std::string& className, Behaviour* b);

    Scheduler& scheduler() { return scheduler_; }
    double time() const { return time_; }

    // The draw list is rebuilt only after a change.
    void markDirty() { ++version_; }
    std::uint64_t version() const { return version_; }
    // A scene that follows another counts its versions on from the other's, so that a front
    // end's "drawn at version N" never matches a list of the scene before.
    void continueVersionsAfter(std::uint64_t v) { version_ = v + 1; }

    // Called by SceneObject when its visibility in the tree changed.
    void visibilityChanged(SceneObject& o, bool nowVisible);

    // Adds a new object tree (made by the builder) under parent and runs its creation steps.
    SceneObject* adopt(std::unique_ptr<SceneObject> tree, SceneObject& parent);
    // Takes the object out of the tree at once; it is freed at the end of the step (the tap or
    // frame that destroyed it), so the step's own code may still look at it.
    void destroy(SceneObject& o);
    void freeDestroyed();
    // Objects taken out of the tree and not yet freed (their subtrees count as one each).
    std::size_t destroyedHeld() const { return graveyard_.size(); }

    // Runs start steps of behaviours that are visible and have not started, in scene order.
    void runPendingStarts();
    // Ends the scene's steps and frees its behaviours now, in the order the scene's destruction
    // would (their destructors may tell the services); the objects are left for a later free,
    // which then runs no code of the game.
    void endBehaviours();

    std::vector<SceneObject*> animated; // objects with an animator
    std::vector<SceneObject*> sounds;   // objects with a sound source

private:
    friend class Engine;
    friend class SceneBuilder;
    void registerTree(SceneObject& o);
    void unregisterTree(SceneObject& o);
    void rebuildOrder();
    // The creation step of one behaviour; a singleton class's object becomes the instance first.
    void awaken(Behaviour& b);
    Engine& engine_;
    std::string name_;
    std::unique_ptr<SceneObject> root_;
    std::vector<Behaviour*> order_;
    std::vector<Behaviour*> updaters_;
    std::map<std::string, Behaviour*, std::less<>> instances_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    double time_ = 0;
    std::uint64_t version_ = 1;
    int pendingStarts_ = 0;
};

} // namespace bm
