#include "engine/runtime/engine.h"

#include "engine/anim/animator.h"
#include "engine/render/reachable.h"
#include "engine/scene/scene_builder.h"
#include "engine/services/ads_simulated.h"

namespace bm {

namespace {
class NullLog : public Log {
public:
    void line(const std::string&) override {}
};
class NullUrl : public UrlOpener {
public:
    void open(const std::string&) override {}
};
NullLog gNullLog;
NullUrl gNullUrl;
} // namespace

Engine::Engine(const Registry& registry, const Content& content, EngineServices services)
    : registry_(registry), content_(content), services_(std::move(services)) {
    if (!services_.audio) services_.audio = &nullAudio_;
    if (!services_.log) services_.log = &gNullLog;
    if (!services_.url) services_.url = &gNullUrl;
    if (!services_.ads) {
        auto config = SimulatedAdConfig::fromSettings(services_.settings);
        if (!config) services_.log->line("ads: " + config.error().message);
        ownAds_ = std::make_unique<SimulatedAdNetwork>(config ? *config : SimulatedAdConfig{});
        services_.ads = ownAds_.get();
    }
    if (!services_.http) services_.http = &noHttp_;
}

// A scene being built ahead, kept between slices: its objects, the builder's pending values,
// the next top-level node (past the last: placing, then resolving). Once built, its scene is
// kept for the scene's next load, which then only starts it.
struct Engine::AheadBuild {
    AheadBuild(Engine& e, const std::string& n, const json* from)
        : name(n), nodes(from), scene(std::make_unique<Scene>(e, n)),
          builder(e, *scene, e.content_, e.registry_) {}
    std::string name;
    const json* nodes; // the content's nodes it is built from
    std::unique_ptr<Scene> scene;
    SceneBuilder builder;
    std::size_t next = 0;
    bool placed = false;
};

Engine::~Engine() {
    ahead_.reset();
    builtAhead_.clear();
    retired_.reset();
    kept_.clear();
    if (scene_) scene_->scheduler().clear();
    scene_.reset();
}

Status Engine::loadScene(const std::string& name) {
    retired_.reset(); // at most one scene waits to be freed
    auto nodes = content_.sceneNodes(name);
    if (!nodes) return nodes.error();
    // The scene's pictures are read before it is built, so its first frame draws them all.
    if (auto st = content_.preparePictures(name); !st) return st;
    // A build ahead of this scene is finished and taken as it is: the build runs no step and
    // reads nothing but the content, so it is the tree this load would build. A build ahead
    // that fails is dropped, and the build below reports the error.
    std::unique_ptr<Scene> fresh = takeBuiltAhead(name, *nodes);
    const bool builtAhead = fresh != nullptr;
    if (!fresh) fresh = std::make_unique<Scene>(*this, name);
    if (scene_) fresh->continueVersionsAfter(scene_->version());
    if (!builtAhead) {
        SceneBuilder b(*this, *fresh, content_, registry_);
        if (auto st = b.buildChildren(**nodes, fresh->root(), content_.sceneFile(name)); !st)
            return st;
        if (auto st = b.buildDeferred(); !st) return st;
        if (auto st = b.resolve(); !st) return st;
    }
    // The scene left: its sounds stop and its steps end with it; its objects are freed once
    // the new scene's first frame is out.
    if (scene_) {
        audio().stopAll();
        retired_ = std::move(scene_);
        retired_->endBehaviours();
        retiredFrames_ = 1;
    }
    pending_.reset();
    // The old list points at the old scene's objects.
    drawList_.clear();
    drawList_.version = 0;
    scene_ = std::move(fresh);
    Scene& s = *scene_;
    if (!builtAhead) { // a build ahead has walked its tree already
        s.registerTree(s.root());
        s.rebuildOrder();
    }
    std::vector<Behaviour*> order = s.order_;
    for (Behaviour* b : order)
        if (!b->object().destroyed()) s.awaken(*b);
    for (SceneObject* o : s.sounds)
        if (o->sound->playOnShow && o->visible())
            audio().play(o->sound->channel, o->sound->clip, clip(o->sound->clip), o->sound->loop,
                         o->sound->volume);
    for (SceneObject* o : s.animated)
        if (o->visible() && !o->animator->defaultState.empty())
            o->animator->play(o->animator->defaultState);
    startsDue_ = true;
    runStartsIfDue();
    s.markDirty();
    if (onSceneLoaded) onSceneLoaded(name);
    return {};
}

Status Engine::buildAhead(const std::string& name) {
    ahead_.reset();
    builtAhead_.erase(name);
    for (;;) {
        auto done = buildAheadSlice(name);
        if (!done) return done.error();
        if (*done) return {};
    }
}

Expected<bool> Engine::buildAheadSlice(const std::string& name) {
    auto nodes = content_.sceneNodes(name);
    if (!nodes) return nodes.error();
    if (auto st = content_.preparePictures(name); !st) return st.error();
    if (auto it = builtAhead_.find(name); it != builtAhead_.end()) {
        if (it->second.nodes == *nodes) return true;
        builtAhead_.erase(it);
    }
    if (ahead_ && (ahead_->name != name || ahead_->nodes != *nodes)) ahead_.reset();
    if (!ahead_) ahead_ = std::make_unique<AheadBuild>(*this, name, *nodes);
    AheadBuild& a = *ahead_;
    // About a millisecond of the build each in this machine's page: placed nodes are large
    // subtrees, values are small.
    constexpr std::size_t kPlacedASlice = 16, kValuesASlice = 400;
    Status st;
    bool done = false;
    if (a.next < (*nodes)->size()) {
        st = a.builder.buildChildren(**nodes, a.scene->root(), content_.sceneFile(name), a.next, 1);
        ++a.next;
    } else if (!a.placed) {
        auto r = a.builder.buildDeferredSlice(kPlacedASlice);
        if (!r) st = r.error();
        else
            a.placed = *r;
    } else {
        auto r = a.builder.resolveSlice(kValuesASlice);
        if (!r) st = r.error();
        else
            done = *r;
    }
    if (done) {
        // The load's own walks of the new tree (its lists of animated and sounding objects,
        // the scene order), which the load then skips. No object's step runs.
        a.scene->registerTree(a.scene->root());
        a.scene->rebuildOrder();
        builtAhead_[name] = BuiltAhead{a.nodes, std::move(a.scene)};
    }
    if (!st || done) ahead_.reset();
    if (!st) return st.error();
    return done;
}

std::unique_ptr<Scene> Engine::takeBuiltAhead(const std::string& name, const json* nodes) {
    if (ahead_ && ahead_->name == name && ahead_->nodes == nodes) {
        for (;;) {
            auto done = buildAheadSlice(name);
            if (!done) return nullptr; // dropped by the failed slice
            if (*done) break;
        }
    }
    auto it = builtAhead_.find(name);
    if (it == builtAhead_.end()) return nullptr;
    std::unique_ptr<Scene> built = it->second.nodes == nodes ? std::move(it->second.scene) : nullptr;
    builtAhead_.erase(it);
    return built;
}

void Engine::requestScene(const std::string& name, bool async) {
    pending_ = SceneRequest{name, async};
    pendingFrames_ = async ? 1 : 0;
    if (onSceneRequest) onSceneRequest(*pending_);
}

void Engine::applyPendingLoad() {
    if (!pending_ || pending_->async) return;
    SceneRequest r = *pending_;
    pending_.reset();
    if (auto st = loadScene(r.name); !st) log().line("scene load failed: " + st.error().message);
}

void Engine::runStartsIfDue() {
    if (!scene_ || !startsDue_) return;
    startsDue_ = false;
    scene_->runPendingStarts();
}

void Engine::settle() {
    runStartsIfDue();
    applyPendingLoad();
}

void Engine::frame(double dt) {
    if (!scene_) return;
    time_ += dt;
    scene_->time_ += dt;
    if (pending_ && pending_->async) {
        if (pendingFrames_-- <= 0) {
            pending_->async = false;
            applyPendingLoad();
            return;
        }
    }
    Scene* s = scene_.get();
    runStartsIfDue();
    if (!s->updaters_.empty()) {
        std::vector<Behaviour*> ups = s->updaters_;
        for (Behaviour* b : ups)
            if (b->started() && !b->object().destroyed() && b->object().visible()) b->update(dt);
    }
    if (!s->animated.empty()) {
        std::vector<SceneObject*> anims = s->animated;
        for (SceneObject* o : anims)
            if (!o->destroyed() && o->animator->playing() && o->visible())
                o->animator->advance(*this, dt);
    }
    s->scheduler().runDue(s->time(), [&](Scheduler::Entry& e) {
        if (scene_.get() != s) return;
        Behaviour* b = e.owner;
        if (!b || b->object().destroyed()) return;
        if (e.routine) {
            if (!b->object().visible()) return;
            auto wait = e.routine();
            if (wait) s->scheduler().scheduleRoutine(s->time() + *wait, b, std::move(e.routine));
            return;
        }
        const OpInfo* op = b->classInfo().findOp(e.op);
        if (!op || op->arg != ArgKind::None) {
            log().line("delayed step: " + b->classInfo().name + " has no operation '" + e.op + "'");
            return;
        }
        call(*b, *op, OpArg::none());
    });
    // The outside world's answers reach the game here, on the main loop.
    services_.ads->pump(dt);
    services_.http->pump();
    settle();
    if (scene_) scene_->freeDestroyed();
    freeRetired();
}

void Engine::freeRetired() {
    if (retired_ && retiredFrames_-- <= 0) retired_.reset();
}

Engine::TapResult Engine::tap(double x, double y) {
    TapResult r;
    if (!scene_) return r;
    settle();
    // A notice shown once goes with the player's next tap, which still does what it does.
    if (services_.store->savingNoticeOnce() && savingNoticeShown()) {
        noticeDismissed_ = services_.store->savingNoticeVersion();
        ++noticeDismissals_;
    }
    // An advertisement on screen lies over the game and takes the tap first.
    if (std::string adHit; services_.ads->tap(x, y, adHit)) {
        r.hitSomething = true;
        r.hitName = adHit;
        return r;
    }
    const DrawList& dl = drawList();
    SceneObject* hit = hitTest(dl, x, y);
    if (hit) {
        r.hitSomething = true;
        r.hitName = hit->name();
    }
    if (SceneObject* o = buttonRunBy(hit)) {
        Scene* s = scene_.get();
        std::vector<Binding> bindings = o->button->bindings;
        for (auto& b : bindings) {
            if (scene_.get() != s) break;
            runBinding(b);
        }
        r.ran = true;
        r.button = o;
    }
    settle();
    // r.button may be among them: callers only compare it.
    if (scene_) scene_->freeDestroyed();
    return r;
}

json Engine::call(Behaviour& b, const OpInfo& op, const OpArg& arg) {
    if (b.object().destroyed()) return json();
    return op.call(b, arg);
}

json Engine::runBinding(const Binding& b) {
    if (b.op && b.behaviour) return call(*b.behaviour, *b.op, b.arg);
    if (b.opName == "SetActive" && b.target && !b.target->destroyed())
        b.target->setShown(b.arg.i != 0);
    return json();
}

void Engine::callInstance(const std::string& className, const std::string& op) {
    Behaviour* b = instance(className);
    if (!b) return;
    const OpInfo* info = b->classInfo().findOp(op);
    if (info && info->arg == ArgKind::None) call(*b, *info, OpArg::none());
}

Expected<std::unique_ptr<SceneObject>> Engine::buildTemplate(const std::string& templateName) {
    if (!scene_) return Error{"no scene is loaded"};
    const Content::Template* t = content_.findTemplate(templateName);
    if (!t) return Error{"no template named '" + templateName + "'"};
    SceneBuilder b(*this, *scene_, content_, registry_);
    auto tree = b.buildDetached(t->node, t->file);
    if (!tree) return tree.error();
    if (auto st = b.resolve(); !st) return st.error();
    return tree;
}

Expected<SceneObject*> Engine::instantiate(const std::string& templateName, SceneObject* parent) {
    auto tree = buildTemplate(templateName);
    if (!tree) return tree.error();
    return scene_->adopt(std::move(*tree), parent ? *parent : scene_->root());
}

void Engine::setAppForeground(bool foreground) {
    services_.ads->setForeground(foreground);
    if (foreground == appForeground_) return;
    appForeground_ = foreground;
    if (onAppState) onAppState(foreground);
}

void Engine::destroy(SceneObject* o) {
    if (o && scene_) scene_->destroy(*o);
}

std::uint64_t Engine::drawVersion() const {
    return (scene_ ? scene_->version() : 0) + services_.ads->screenVersion() +
           services_.store->savingNoticeVersion() + noticeDismissals_;
}

bool Engine::savingNoticeShown() const {
    const KeyValueStore& st = *services_.store;
    if (st.savingNotice().empty()) return false;
    return !(st.savingNoticeOnce() && noticeDismissed_ == st.savingNoticeVersion());
}

void Engine::addSavingNotice() {
    if (!savingNoticeShown()) return;
    // A strip at the top of the play area, over everything; it takes no taps.
    DrawItem& strip = drawList_.items.emplace_back();
    strip.kind = DrawItem::Kind::Rect;
    strip.x = 20, strip.y = 120, strip.w = kScreenW - 40, strip.h = 150;
    strip.radius = 16;
    strip.color = Color{0.12, 0.06, 0.05, 0.9};
    strip.stroke = Color{0.93, 0.75, 0.35, 1};
    strip.strokeWidth = 4;
    DrawItem& text = drawList_.addLabel(services_.store->savingNotice());
    text.x = 50, text.y = 125, text.w = kScreenW - 100, text.h = 140;
    text.size = 36;
    text.align = TextAlign::Center;
    text.color = Color{1, 1, 1, 1};
}

namespace {
bool onOverlayCanvas(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->canvas) return o->canvas->mode == CanvasMode::Overlay;
    return false;
}
} // namespace

void Engine::addAdItems() {
    adUnder_.clear();
    adOver_.clear();
    services_.ads->drawItems(adUnder_, adOver_);
    auto& items = drawList_.items;
    if (!adUnder_.items.empty()) {
        std::size_t at = 0;
        while (at < items.size() && !onOverlayCanvas(items[at].object)) ++at;
        drawList_.insert(at, adUnder_);
    }
    drawList_.insert(items.size(), adOver_);
}

const DrawList& Engine::drawList() {
    if (scene_ && drawList_.version != drawVersion()) {
        buildDrawList(scene_->root(), drawList_, &content_.pictures());
        addAdItems();
        addSavingNotice();
        drawList_.version = drawVersion();
    }
    return drawList_;
}

bool Engine::drawListChanged(std::uint64_t& seenVersion) {
    if (!scene_) return false;
    if (drawVersion() == seenVersion) return false;
    seenVersion = drawVersion();
    return true;
}

namespace {
// Whether something that holds the object (a view of the room canvas, a panel) lies wholly off
// the screen: its animation is then unseen and needs no frames. The object's own rect is left
// out, so an animation that moves its object away and back keeps running.
bool heldOffScreen(const SceneObject& o) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* a = &o; a; a = a->parent()) chain.push_back(a);
    double x = 0, y = 0; // world centre, y up, from the root down
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject* a = *it;
        x += a->rect().x;
        y += a->rect().y;
        if (a == &o || a->rect().w <= 0 || a->rect().h <= 0) continue;
        double left = kScreenW / 2 + x - a->rect().w / 2, top = kScreenH / 2 - y - a->rect().h / 2;
        if (left >= kScreenW || top >= kScreenH || left + a->rect().w <= 0 || top + a->rect().h <= 0)
            return true;
    }
    return false;
}
} // namespace

bool Engine::animating() const {
    if (!scene_) return false;
    if (pending_ || startsDue_) return true;
    // An advertisement loading or counting down needs frames too.
    if (!services_.ads->idle()) return true;
    for (SceneObject* o : scene_->animated)
        if (o->animator->playing() && o->visible() && !heldOffScreen(*o)) return true;
    for (Behaviour* b : scene_->updaters_)
        if (b->object().visible()) return true;
    return false;
}

bool Engine::idle() const { return !animating() && (!scene_ || scene_->scheduler().empty()); }

double Engine::nextDueIn() const {
    if (!scene_ || scene_->scheduler().empty()) return -1;
    double d = scene_->scheduler().nextDue() - scene_->time();
    return d < 0 ? 0 : d;
}

double Engine::wallClock() const {
    double base = services_.wallClock ? services_.wallClock() : 0;
    return base + wallOffset_;
}

} // namespace bm
