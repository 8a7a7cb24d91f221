/*
 * Keeps a tree of scene objects together with the flat lists derived from it: behaviours in tree
 * order, those that want updates, sounds, animated objects, and instances by class name. An object
 * enters through adopt, which links it, fills the lists and runs the creation steps;
 * runPendingStarts later gives visible behaviours their start step. It leaves through destroy,
 * which takes it out of the lists at once but holds its memory until freeDestroyed. pendingStarts_
 * counts the listed behaviours not yet started, so adding and removing must adjust it alike.
 */
#include "engine/scene/scene.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/registry.h"

#include <algorithm>
#include <utility>

namespace bm {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), root_(std::make_unique<SceneObject>(this, "")) {}

Scene::~Scene() {
    scheduler_.clear();
    instances_.clear();
}

// Paths are absolute and "/" alone gives the root. Empty parts are skipped, so "/a//b" equals
// "/a/b". For "/a/b" the parts are cut at 1 to 2 and 3 to 4, then pos is 5, past the size of 4,
// and the loop ends. A missing child makes o null, which also ends it.
SceneObject* Scene::findPath(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    SceneObject* o = root_.get();
    std::size_t pos = 1;
    while (o && pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        std::string part = path.substr(pos, next - pos);
        if (!part.empty()) o = o->child(part);
        pos = next + 1;
    }
    return o;
}

namespace {
// Searches below a match too, so nested objects of the same name are found, parents first. The
// starting object itself is not tested.
void collectByName(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out) {
    for (auto& c : o.children()) {
        if (c->name() == name) out.push_back(c.get());
        collectByName(*c, name, out);
    }
}
} // namespace

std::vector<SceneObject*> Scene::findByName(const std::string& name) const {
    std::vector<SceneObject*> out;
    collectByName(*root_, name, out);
    return out;
}

// Matches the exact class name, in tree order, and includes behaviours that are hidden or not yet
// started.
std::vector<Behaviour*> Scene::liveOf(const std::string& className) const {
    std::vector<Behaviour*> out;
    for (Behaviour* b : order_)
        if (b->classInfo().name == className) out.push_back(b);
    return out;
}

Behaviour* Scene::instance(const std::string& className) const {
    auto it = instances_.find(className);
    return it == instances_.end() ? nullptr : it->second;
}

void Scene::setInstance(const std::string& className, Behaviour* b) { instances_[className] = b; }

void Scene::awaken(Behaviour& b) {
    // Set before awake() so that the creation step can already look up its own instance. A later
    // object of the same class replaces the earlier one.
    if (b.class_ && b.class_->singleton) setInstance(b.class_->name, &b);
    b.awake();
}

namespace {
// Visits o and every descendant whose own flags keep it visible below o.
template <class F> void forVisibleSubtree(SceneObject& o, const F& f) {
    f(o);
    for (auto& c : o.children())
        if (c->shown()) forVisibleSubtree(*c, f);
}
} // namespace

void Scene::visibilityChanged(SceneObject& o, bool nowVisible) {
    // Routines are cancelled before the onHidden calls below, so one begun by such a handler is
    // not cancelled here.
    if (!nowVisible) scheduler_.cancelRoutinesUnder(&o);
    AudioBackend& audio = engine_.audio();
    forVisibleSubtree(o, [&](SceneObject& n) {
        if (n.sound && n.sound->playOnShow) {
            if (nowVisible)
                audio.play(n.sound->channel, n.sound->clip, engine_.clip(n.sound->clip),
                           n.sound->loop, n.sound->volume);
            else
                audio.stop(n.sound->channel);
        }
        if (nowVisible && n.animator && !n.animator->defaultState.empty())
            n.animator->play(n.animator->defaultState);
        for (auto& b : n.behaviours()) {
            // A behaviour that has not started gets no visibility calls; its first showing leads
            // to start() instead.
            if (!b->started()) continue;
            if (nowVisible) b->onVisible();
            else
                b->onHidden();
        }
    });
    if (nowVisible && pendingStarts_ > 0) engine_.noteStartsDue();
}

void Scene::registerTree(SceneObject& o) {
    o.scene_ = this;
    if (o.animator) animated.push_back(&o);
    if (o.sound) sounds.push_back(&o);
    for (auto& b : o.behaviours_) {
        if (!b->started_) ++pendingStarts_;
        if (b->wantsUpdate()) updaters_.push_back(b.get());
    }
    for (auto& c : o.children_) registerTree(*c);
}

void Scene::unregisterTree(SceneObject& o) {
    o.destroyed_ = true;
    std::erase(animated, &o);
    std::erase(sounds, &o);
    for (auto& b : o.behaviours_) {
        if (!b->started_) --pendingStarts_;
        std::erase(updaters_, b.get());
        std::erase(order_, b.get());
        scheduler_.cancelOwner(b.get());
        // The whole map is walked because setInstance can file one behaviour under several names.
        for (auto it = instances_.begin(); it != instances_.end();) {
            if (it->second == b.get()) it = instances_.erase(it);
            else
                ++it;
        }
    }
    for (auto& c : o.children_) unregisterTree(*c);
}

void Scene::rebuildOrder() {
    order_.clear();
    std::vector<SceneObject*> stack{root_.get()};
    // Depth first, children in order.
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& b : o->behaviours_) order_.push_back(b.get());
        // Pushed in reverse so that the first child is popped first: a root with children A
        // (holding A1) and B gives root, A, A1, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

SceneObject* Scene::adopt(std::unique_ptr<SceneObject> tree, SceneObject& parent) {
    SceneObject* raw = tree.get();
    tree->parent_ = &parent;
    parent.children_.push_back(std::move(tree));
    parent.boundsChanged();
    registerTree(*raw);
    rebuildOrder();
    markDirty();
    // Creation steps of the new objects, in their order.
    std::vector<Behaviour*> fresh;
    // The list is complete before any awake() runs, since a creation step may itself add objects
    // and change the children being walked.
    std::vector<SceneObject*> stack{raw};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& b : o->behaviours_) fresh.push_back(b.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (Behaviour* b : fresh) awaken(*b);
    if (raw->visible()) {
        forVisibleSubtree(*raw, [&](SceneObject& n) {
            if (n.sound && n.sound->playOnShow)
                engine_.audio().play(n.sound->channel, n.sound->clip, engine_.clip(n.sound->clip),
                                     n.sound->loop, n.sound->volume);
            if (n.animator && !n.animator->defaultState.empty())
                n.animator->play(n.animator->defaultState);
        });
        engine_.noteStartsDue();
    }
    return raw;
}

void Scene::destroy(SceneObject& o) {
    // The root has no parent and cannot be destroyed; a second call on the same object does
    // nothing.
    if (o.destroyed_ || !o.parent_) return;
    if (o.visible()) {
        forVisibleSubtree(o, [&](SceneObject& n) {
            if (n.sound && n.sound->playOnShow) engine_.audio().stop(n.sound->channel);
        });
    }
    unregisterTree(o);
    auto& siblings = o.parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == &o) {
            // Ownership moves here instead of ending, so code still running in the object, and the
            // use of o below, stay valid until freeDestroyed().
            graveyard_.push_back(std::move(*it));
            siblings.erase(it);
            break;
        }
    }
    o.parent_->boundsChanged();
    markDirty();
}

void Scene::freeDestroyed() { graveyard_.clear(); }

namespace {
// An object's behaviours, then its children's subtrees: the order of ~SceneObject, whose
// behaviours are its last member. The children are walked by the destructors of a vector of
// these, so that they go in the order the library's own vector frees them.
struct BehaviourRelease {
    SceneObject* o = nullptr;
    explicit BehaviourRelease(SceneObject* x) : o(x) {}
    // The source is nulled so that an entry moved within the vector releases its object only once.
    BehaviourRelease(BehaviourRelease&& b) noexcept : o(std::exchange(b.o, nullptr)) {}
    BehaviourRelease(const BehaviourRelease&) = delete;
    ~BehaviourRelease();
};
} // namespace

void releaseBehaviours(SceneObject& o) {
    o.behaviours_.clear();
    // These entries are destroyed on return, after this object's own behaviours, and each
    // destructor calls back here for its child. The scene objects themselves remain.
    std::vector<BehaviourRelease> children;
    children.reserve(o.children_.size());
    for (auto& c : o.children_) children.emplace_back(c.get());
}

BehaviourRelease::~BehaviourRelease() {
    if (o) releaseBehaviours(*o);
}

void Scene::endBehaviours() {
    // As ~Scene: its steps and instances first, then the objects taken out during the last
    // step (freed whole, as they would be), then the tree.
    scheduler_.clear();
    instances_.clear();
    graveyard_.clear();
    order_.clear();
    updaters_.clear();
    releaseBehaviours(*root_);
}

void Scene::runPendingStarts() {
    if (pendingStarts_ <= 0) return;
    // A start step may show further objects; repeat until no more start.
    for (int pass = 0; pass < 16 && pendingStarts_ > 0; ++pass) {
        bool any = false;
        // A copy, because a start step that adopts objects rebuilds order_ during the loop.
        // Pointers to behaviours destroyed meanwhile can still be read, as the graveyard holds
        // them; freeDestroyed() must therefore not run inside a start step.
        std::vector<Behaviour*> snapshot = order_;
        for (Behaviour* b : snapshot) {
            if (b->started_ || b->object().destroyed() || !b->object().visible()) continue;
            // It may have been destroyed by an earlier start in this pass.
            if (std::find(order_.begin(), order_.end(), b) == order_.end()) continue;
            // Marked and counted before start(), so a nested call cannot start it twice and
            // visibility changes made by the step reach it.
            b->started_ = true;
            --pendingStarts_;
            any = true;
            b->start();
        }
        // Hidden behaviours keep pendingStarts_ above zero, so a pass that starts nothing must end
        // the loop. What remains after 16 passes waits for the next call.
        if (!any) break;
    }
}

} // namespace bm
