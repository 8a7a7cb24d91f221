#pragma once
// The game in the page: content, store, sound and services wired to one engine, run by the
// page's animation frames, with the driver's commands on the side.
#include "engine/runtime/engine.h"
#include "platform/host/GameHost.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebContent.h"
#include "platform/web/WebHttp.h"
#include "platform/web/WebServices.h"
#include "platform/web/WebStore.h"

#include <memory>
#include <optional>
#include <string>

namespace bm::web {

class WebApp {
public:
    WebContent& content() { return source_; }
    WebStore& store() { return store_; }
    DeviceFacts& device() { return device_; }
    Engine* engine() { return engine_; }
    WebHttp& http() { return http_; }

    // Reads and checks the content that is in (the page calls it apart from start, so that
    // neither is one long task); false (with the reason logged) on error.
    bool loadContent();
    // Parses one content file that is in ahead of loadContent (which then takes it parsed), so
    // that the content's reading is spread over several short tasks.
    void parseAhead(const std::string& path);
    // Reads a slice of a part of a scene ahead of its load, once its pack is in: 0 its nodes,
    // 1 its pictures, 2 the sound clips it names, 3 a build of it dropped (its code warmed).
    // Answers kMore while slices of the part remain (the page calls again in its next idle
    // moment), kDone, or kFailed (not all there yet).
    enum Prepared { kFailed = 0, kDone = 1, kMore = 2 };
    Prepared prepareScene(const std::string& name, int part);
    // Loads the content if not yet done, then the first scene; false (with the reason logged) on
    // error.
    bool start(const std::string& firstScene);
    // The same in two steps, each its own task in the page: the engine and its services, then
    // the first scene built (drawn by the next frame). Each answers false on error.
    bool begin(const std::string& firstScene);
    bool loadFirstScene();
    // Runs one frame of dt seconds and sends the draw list if it changed. Answers how long the
    // page may sleep: -2 to keep drawing every frame, else seconds until the next step (-1: none).
    double frame(double dt);
    // A tap at a point of the reference screen.
    bool tap(double x, double y);
    void appState(bool foreground);
    std::string driver(const std::string& line);
    bool setInput(int id, const std::string& text);
    std::string sceneName() const;
    // What the screen shows, in words for the canvas's accessible name: the dialogue line or
    // message being shown, else the view (its place in the rooms and its name), else the scene.
    std::string screenName() const;
    // A view's name in the player's words (the plan of the rooms): "" if it has none.
    std::string viewName(const std::string& view) const;
    // Where an object named as the driver names it is drawn, as JSON (null when it is not).
    std::string objectRect(const std::string& object);
    // Retries a scene load that failed because its files were still downloading; send: the
    // draw list goes to the page at once (else with the next frame).
    void contentArrived(bool send = true);
    // The tab that held the game closed: the store (loaded anew by the page) is this page's to
    // write, and the main scene is loaded from the stored record as a continue would.
    void takeOver();
    // A requested scene is waiting for its files.
    bool awaitingScene() const { return awaitedScene_.has_value(); }

private:
    double sleepHint() const;
    void sendIfChanged();
    WebContent source_;
    WebStore store_;
    DeviceFacts device_;
    WebAudio audio_;
    ConsoleLog log_;
    WindowUrlOpener url_;
    WebHttp http_;
    std::unique_ptr<Content> loaded_;
    std::map<std::string, json> parsedAhead_;
    std::unique_ptr<host::GameHost> host_;
    Engine* engine_ = nullptr; // the host's, once started
    std::optional<std::string> awaitedScene_;
    std::uint64_t seen_ = ~std::uint64_t{0};
    std::string named_;
    mutable const json* viewNames_ = nullptr; // the content's, read when first needed
    bool driverUsed_ = false;
};

} // namespace bm::web
