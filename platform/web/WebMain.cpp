// The web build's entry points: the functions the page calls (see shell/app.js).
#include "game/controls/KeyControls.h"
#include "platform/web/WebApp.h"

#include <string>

namespace {
bm::web::WebApp& app() {
    static bm::web::WebApp a;
    return a;
}
std::string gAnswer;
} // namespace

extern "C" {

// One content file, by its path relative to the content folder; last: every file is in.
void bm_content_add(const char* path, const char* text, int last) {
    if (path && text) app().content().add(path, text);
    if (last) {
        app().content().setComplete();
        app().contentArrived();
    } else {
        app().contentArrived();
    }
}

// One content file of a pack; the pack's end tells the game more content is in (last: all).
void bm_content_file(const char* path, const char* text) {
    if (path && text) app().content().add(path, text);
}
// Answers whether a scene was waiting for it (the page then runs its frames again).
int bm_content_pack_end(int last) {
    if (last) app().content().setComplete();
    bool waiting = app().awaitingScene();
    app().contentArrived();
    return waiting ? 1 : 0;
}

// One entry of the saved store, before the game starts.
void bm_store_put(const char* key, const char* value) { app().store().load(key, value); }
// Another tab holds the game: this one never writes.
void bm_store_readonly() { app().store().setReadOnly(); }
void bm_store_commit_failed() { app().store().commitFailed(); }
// The tab that held the game closed: the page puts the stored entries anew, then takes over.
void bm_store_clear() { app().store().takeOver(); }
void bm_take_over() { app().takeOver(); }

void bm_set_device(const char* model, const char* os, const char* version, const char* language,
                   int android, int iphone) {
    bm::DeviceFacts& d = app().device();
    d.model = model;
    d.operatingSystem = os;
    d.appVersion = version;
    d.languageName = language;
    d.isAndroid = android != 0;
    d.isIPhone = iphone != 0;
}

// One content file of the first pack parsed ahead of bm_load_content, in a task of its own.
void bm_parse_ahead(const char* path) {
    if (path) app().parseAhead(path);
}
int bm_load_content() { return app().loadContent() ? 1 : 0; }
// A slice of a scene's nodes, pictures or clips read in the page's idle time, ahead of the
// player's tap: 2 more slices to come, 1 that part done, 0 failed.
int bm_prepare_scene(const char* name, int part) { return app().prepareScene(name, part); }
int bm_start(const char* firstScene) { return app().start(firstScene) ? 1 : 0; }
// The start in two tasks: the engine, then the first scene (drawn by the next frame).
int bm_begin(const char* firstScene) { return app().begin(firstScene) ? 1 : 0; }
int bm_load_first_scene() { return app().loadFirstScene() ? 1 : 0; }
double bm_frame(double dt) { return app().frame(dt); }
int bm_tap(double x, double y) { return app().tap(x, y) ? 1 : 0; }
void bm_app_state(int foreground) { app().appState(foreground != 0); }
int bm_set_input(int id, const char* text) { return app().setInput(id, text) ? 1 : 0; }
// A key by its web name (shell/keys.js): 1 when it tapped the control it stands for.
int bm_key(const char* key) {
    bm::Engine* e = app().engine();
    return e && key && bm::game::pressKey(*e, key).handled ? 1 : 0;
}
// 1 when a click at this point of the reference screen runs something (a hand pointer).
int bm_clickable(double x, double y) {
    bm::Engine* e = app().engine();
    return e && bm::game::clickable(*e, x, y) ? 1 : 0;
}

// The page's answer to an HTTP request: outcome 0 success, 1 no connection, 2 an error status.
void bm_http_done(int id, int outcome, int status, const char* body, const char* error) {
    bm::HttpResult r;
    r.outcome = outcome == 0   ? bm::HttpResult::Outcome::Success
                : outcome == 2 ? bm::HttpResult::Outcome::ProtocolError
                               : bm::HttpResult::Outcome::ConnectionError;
    r.status = status;
    r.body = body ? body : "";
    r.error = error ? error : "";
    app().http().finished(id, std::move(r));
}

// The answer stays valid until the next call.
const char* bm_driver(const char* line) {
    gAnswer = app().driver(line);
    return gAnswer.c_str();
}
const char* bm_object_rect(const char* object) {
    gAnswer = app().objectRect(object);
    return gAnswer.c_str();
}
}
