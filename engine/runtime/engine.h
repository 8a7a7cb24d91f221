#pragma once
// The main loop of the game: the current scene, the clock, scene switching, taps, and the
// outside world the role classes use. One engine, one thread.
#include "engine/audio/audio_backend.h"
#include "engine/core/expected.h"
#include "engine/render/draw_list.h"
#include "engine/scene/content.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/services/ads.h"
#include "engine/services/device.h"
#include "engine/services/http.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "engine/services/store.h"
#include "engine/services/url_opener.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace bm {

struct EngineServices {
    KeyValueStore* store = nullptr;
    AudioBackend* audio = nullptr;
    Log* log = nullptr;
    UrlOpener* url = nullptr;
    AdService* ads = nullptr;   // unset: a simulated network made from the settings
    HttpClient* http = nullptr; // unset: every request fails to connect
    DeviceFacts device;
    Settings settings;
    // Seconds since 1970 (UTC) by the system's clock.
    std::function<double()> wallClock;
};

// Where a load of a scene was asked for, as front ends and the driver report it.
struct SceneRequest {
    std::string name;
    bool async = false;
};

class Engine {
public:
    Engine(const Registry& registry, const Content& content, EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads a scene now: all objects, creation steps, start steps. On error the current
    // scene stays as it was. The scene it replaces ends at once (its steps and behaviours); its
    // objects are freed after the next frame but one.
    Status loadScene(const std::string& name);
    // Builds the scene's objects ahead of its load, running no step of theirs, and keeps them:
    // the scene's next load takes them and only starts them (in the web page that load also
    // finds its code compiled and warm). The current scene stays as it was.
    Status buildAhead(const std::string& name);
    // The same build a slice at a time, so that no slice holds the page's thread long: one of
    // the scene's top-level nodes a call, then the nodes placed under named parents and the
    // references a share a call; true once it is built (and on every call after). A slice of
    // another scene drops the build under way (not the scenes already built) and starts anew;
    // a load of the scene finishes a build of it under way.
    Expected<bool> buildAheadSlice(const std::string& name);
    // A load asked for by the game: done at the end of the current step (immediate) or
    // after the next frame (in the background).
    void requestScene(const std::string& name, bool async);

    // One frame of dt seconds: pending starts, per-frame steps, animations, due steps.
    void frame(double dt);
    // Applies what a step left pending: start steps of newly visible objects, scene loads.
    void settle();

    struct TapResult {
        bool ran = false;
        std::string hitName; // the object that took the tap
        bool hitSomething = false;
        const SceneObject* button = nullptr; // the button that ran; compare only, the
                                             // scene it belonged to may be gone
    };
    // A tap at a point of the reference screen (x right, y down).
    TapResult tap(double x, double y);

    Scene* scene() { return scene_.get(); }
    const Scene* scene() const { return scene_.get(); }
    // True while the objects of the scene a load replaced wait to be freed.
    bool replacedSceneHeld() const { return retired_ != nullptr; }
    double time() const { return time_; }
    double sceneTime() const { return scene_ ? scene_->time() : 0; }

    template <class T> T* instance() const {
        return scene_ ? static_cast<T*>(scene_->instance(T::kClass)) : nullptr;
    }
    Behaviour* instance(const std::string& className) const {
        return scene_ ? scene_->instance(className) : nullptr;
    }
    // Runs a registered operation of the live instance of a class, if there is one.
    void callInstance(const std::string& className, const std::string& op);

    json runBinding(const Binding& b);
    json call(Behaviour& b, const OpInfo& op, const OpArg& arg);

    // A copy of a template, placed under parent, with its creation steps run.
    Expected<SceneObject*> instantiate(const std::string& templateName, SceneObject* parent);
    // Builds a template without placing it (the copy is owned by the caller).
    Expected<std::unique_ptr<SceneObject>> buildTemplate(const std::string& templateName);
    void destroy(SceneObject* o);

    const DrawList& drawList();
    bool drawListChanged(std::uint64_t& seenVersion);

    // True when a frame would do nothing but move the clock.
    bool idle() const;
    // True while frames must come steadily: animations, per-frame steps, pending work.
    // Otherwise only the next scheduled step (nextDueIn) needs a frame.
    bool animating() const;
    // Seconds until the next scheduled step, or a negative number when none.
    double nextDueIn() const;

    const Registry& registry() const { return registry_; }
    const Content& content() const { return content_; }
    KeyValueStore& store() { return *services_.store; }
    AudioBackend& audio() { return *services_.audio; }
    Log& log() { return *services_.log; }
    UrlOpener& url() { return *services_.url; }
    const DeviceFacts& device() const { return services_.device; }
    const Settings& settings() const { return services_.settings; }
    void setSetting(const std::string& key, const std::string& value) {
        services_.settings.set(key, value);
    }
    AdService& ads() { return *services_.ads; }
    HttpClient& http() { return *services_.http; }
    double wallClock() const;
    void advanceWallClock(double seconds) { wallOffset_ += seconds; }
    const AudioClip* clip(const std::string& name) const { return content_.clip(name); }

    std::function<void(const SceneRequest&)> onSceneRequest;
    std::function<void(const std::string&)> onSceneLoaded;

    // The app went to the background (false) or came back to the foreground (true), as the
    // front end reports it: the advertising service hears it (it shows the app-open ad on a
    // return), and onAppState hears each change once. Every front end reports through here.
    bool appForeground() const { return appForeground_; }
    void setAppForeground(bool foreground);
    std::function<void(bool foreground)> onAppState;

    void noteStartsDue() { startsDue_ = true; }

    // Objects of the game that outlive scene loads, one per key (a manager shared by every
    // scene). They are released first when the engine ends, while its services still stand.
    void keep(const std::string& key, std::shared_ptr<void> object) {
        kept_[key] = std::move(object);
    }
    template <class T> T* kept(const std::string& key) const {
        auto it = kept_.find(key);
        return it == kept_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    void runStartsIfDue();
    void applyPendingLoad();
    const Registry& registry_;
    const Content& content_;
    EngineServices services_;
    NullAudio nullAudio_;
    std::unique_ptr<AdService> ownAds_;
    NoHttp noHttp_;
    std::uint64_t drawVersion() const;
    void addAdItems();
    // The store's saving notice over everything, when there is one to show.
    void addSavingNotice();
    bool savingNoticeShown() const;
    std::unique_ptr<Scene> scene_;
    // The scene a load replaced, freed once the new one's first frame has been drawn (the
    // freeing is a tenth of a load), or by the next load.
    std::unique_ptr<Scene> retired_;
    int retiredFrames_ = 0;
    void freeRetired();
    std::optional<SceneRequest> pending_;
    int pendingFrames_ = 0;
    double time_ = 0;
    double wallOffset_ = 0;
    bool startsDue_ = false;
    bool appForeground_ = true;
    DrawList drawList_;
    DrawList adUnder_, adOver_; // the advertising layer's items, kept for their buffers
    std::optional<std::uint64_t> noticeDismissed_; // the once-notice's version a tap put away
    std::uint64_t noticeDismissals_ = 0;
    std::map<std::string, std::shared_ptr<void>> kept_;
    struct AheadBuild;
    std::unique_ptr<AheadBuild> ahead_; // a build ahead under way, between its slices
    struct BuiltAhead {
        const json* nodes; // the content's nodes it was built from
        std::unique_ptr<Scene> scene;
    };
    std::map<std::string, BuiltAhead> builtAhead_; // by scene: built, for its next load
    // The scene built ahead for this load, finished first if under way; null when there is
    // none for these nodes or its build fails.
    std::unique_ptr<Scene> takeBuiltAhead(const std::string& name, const json* nodes);
};

} // namespace bm
