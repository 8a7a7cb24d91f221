#include "platform/web/WebApp.h"

#include "game/navigation/GameinMessage.h"
#include "game/navigation/Panel.h"
#include "game/navigation/aPanelChanger.h"
#include "game/story/SceneNames.h"
#include "game/story/TalkBox.h"
#include "platform/protocol/Addressing.h"
#include "platform/web/Bridge.h"
#include "platform/web/WebCanvas.h"

namespace bm::web {

bool WebApp::loadContent() {
    if (loaded_) return true;
    auto c = Content::load(source_, std::move(parsedAhead_));
    parsedAhead_.clear();
    if (!c) {
        log_.line("content: " + c.error().message);
        return false;
    }
    loaded_ = std::move(*c);
    return true;
}

void WebApp::parseAhead(const std::string& path) {
    if (loaded_ || parsedAhead_.count(path)) return;
    auto text = source_.read(path);
    if (!text) return;
    // A file that does not parse is left for the content's reading, which reports it.
    if (auto doc = parseJson(*text, path)) parsedAhead_[path] = std::move(*doc);
}

WebApp::Prepared WebApp::prepareScene(const std::string& name, int part) {
    if (!loaded_) return kFailed;
    // About this much text is parsed per slice: a few milliseconds on a slow phone.
    constexpr std::size_t kSliceBytes = 12 * 1024;
    constexpr std::size_t kSliceClips = 3;
    auto answer = [](const Expected<bool>& r) { return !r ? kFailed : *r ? kDone : kMore; };
    switch (part) {
    case 0: {
        auto r = loaded_->parseSceneFilesSlice(name, kSliceBytes);
        if (r && !*r) return kMore;
        return loaded_->sceneNodes(name) ? kDone : kFailed;
    }
    case 1: return answer(loaded_->preparePicturesSlice(name, kSliceBytes));
    case 2: return answer(loaded_->prepareClipsSlice(name, kSliceClips));
    default: return engine_ ? answer(engine_->buildAheadSlice(name)) : kFailed;
    }
}

bool WebApp::start(const std::string& firstScene) {
    if (!begin(firstScene)) return false;
    contentArrived();
    return engine_->scene() != nullptr;
}

bool WebApp::loadFirstScene() {
    if (!engine_) return false;
    contentArrived(false);
    return engine_->scene() != nullptr;
}

bool WebApp::begin(const std::string& firstScene) {
    if (engine_) return true;
    if (!loadContent()) return false;
    // The driver's wrappers note what the game does, as the headless driver reports it.
    host::GameParts parts;
    parts.store = &store_;
    parts.device = device_;
    parts.wallClock = browserWallClock;
    parts.audio = &audio_;
    parts.log = &log_;
    parts.url = &url_;
    parts.http = &http_;
    parts.onSceneRequest = [this](const SceneRequest& r) {
        awaitedScene_ = r.name;
        // Its files not in yet: the load fails until they are, and the page shows its bar.
        if (!source_.complete() && !loaded_->sceneNodes(r.name))
            bm_js_scene_waiting(r.name.c_str());
    };
    auto made = host::GameHost::open(*loaded_, std::move(parts));
    if (!made) {
        log_.line(made.error().message);
        return false;
    }
    host_ = std::move(*made);
    engine_ = &host_->engine();
    engine_->onSceneLoaded = [this](const std::string& name) {
        if (awaitedScene_ == name) awaitedScene_.reset();
        bm_js_scene_loaded(name.c_str());
    };
    awaitedScene_ = firstScene;
    return true;
}

void WebApp::contentArrived(bool send) {
    if (!engine_ || !awaitedScene_) return;
    std::string name = *awaitedScene_;
    if (auto st = engine_->loadScene(name); !st) {
        // While files are still downloading the page calls again when more are in.
        if (source_.complete()) {
            log_.line("scene load failed: " + st.error().message);
            awaitedScene_.reset();
        }
        return;
    }
    if (send) sendIfChanged();
}

void WebApp::takeOver() {
    if (!engine_) return;
    engine_->requestScene(game::scenes::SampleScene, false);
    contentArrived();
}

void WebApp::sendIfChanged() {
    if (!engine_) return;
    const DrawList& dl = engine_->drawList();
    if (dl.version != seen_) {
        seen_ = dl.version;
        sendDrawList(dl);
        if (std::string name = screenName(); name != named_) {
            named_ = name;
            bm_js_screen_name(named_.c_str());
        }
    }
}

double WebApp::sleepHint() const {
    if (!engine_) return -1;
    if (engine_->animating()) return -2;
    return engine_->nextDueIn();
}

double WebApp::frame(double dt) {
    if (!engine_) return -1;
    engine_->frame(dt);
    // Until the page's driver is used nobody reads the events: keep none.
    if (!driverUsed_) host_->events().take();
    sendIfChanged();
    return sleepHint();
}

bool WebApp::tap(double x, double y) {
    if (!engine_) return false;
    auto r = engine_->tap(x, y);
    sendIfChanged();
    return r.ran;
}

void WebApp::appState(bool foreground) {
    if (!engine_) return;
    // Leaving the page may be the last chance to save: write what is in memory.
    if (!foreground) store_.flush();
    engine_->ads().setForeground(foreground);
    engine_->setAppForeground(foreground);
    sendIfChanged();
}

std::string WebApp::driver(const std::string& line) {
    if (!host_) return R"({"ok":false,"error":"the game has not started"})";
    if (!driverUsed_) {
        driverUsed_ = true;
        host_->events().take();
    }
    std::string answer = host_->handle(line);
    sendIfChanged();
    return answer;
}

bool WebApp::setInput(int id, const std::string& text) {
    if (!engine_) return false;
    SceneObject* o = inputAt(engine_->drawList(), id);
    if (!o) return false;
    o->setText(text);
    sendIfChanged();
    return true;
}

std::string WebApp::sceneName() const {
    const Scene* s = engine_ ? engine_->scene() : nullptr;
    return s ? s->name() : "";
}

} // namespace bm::web

namespace bm::web {

std::string WebApp::objectRect(const std::string& object) {
    if (!engine_) return "null";
    auto o = protocol::resolveObject(*engine_, object);
    if (!o) return "null";
    return drawnRect(engine_->drawList(), *o).dump();
}

} // namespace bm::web

namespace bm::web {

std::string WebApp::viewName(const std::string& view) const {
    // Read once, when a view is first named; a missing or broken file leaves the views unnamed.
    if (!engine_) return {};
    if (!viewNames_) {
        static const json none = json::object();
        viewNames_ = &none;
        if (auto doc = engine_->content().asset("ViewNames"))
            if (auto v = (*doc)->find("views"); v != (*doc)->end() && v->is_object())
                viewNames_ = &*v;
    }
    auto it = viewNames_->find(view);
    return it != viewNames_->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string WebApp::screenName() const {
    const Scene* s = engine_ ? engine_->scene() : nullptr;
    if (!s) return "";
    // A line of dialogue being typed is named whole, as it will stand.
    for (Behaviour* b : s->behaviours()) {
        auto* talk = game::asTalkBox(b);
        if (!talk || !talk->novelText || !talk->novelText->visible()) continue;
        if (talk->i >= 0 && static_cast<std::size_t>(talk->i) < talk->sentences.size()) {
            // Its line breaks are the box's layout, not pauses: read as one line.
            std::string line = talk->sentences[static_cast<std::size_t>(talk->i)];
            std::erase(line, '\n');
            return line;
        }
    }
    if (auto* m = engine_->instance<game::GameinMessage>();
        m && m->messagePanel && m->messagePanel->visible() && m->Text1 && m->Text1->text &&
        !m->Text1->text->text.empty())
        return m->Text1->text->text;
    if (auto* nav = engine_->instance<game::aPanelChanger>()) {
        std::string panel = game::panelEnum().nameOf(static_cast<int>(nav->currentPanel));
        std::string name = viewName(panel);
        return name.empty() ? panel : name;
    }
    if (s->name() == game::scenes::Title) return "タイトル画面";
    if (s->name() == game::scenes::End) return "エンディング";
    return s->name();
}

} // namespace bm::web
