// The page's functions as a recorder, so that the web build's C++ side runs natively in tests.
#include "tests/web/FakeBridge.h"

#include "platform/web/Bridge.h"

namespace bm::test {
PageCalls& pageCalls() {
    static PageCalls calls;
    return calls;
}
} // namespace bm::test

using bm::test::pageCalls;

extern "C" {
void bm_js_draw_begin(int count) {
    pageCalls().lastDrawCount = count;
    pageCalls().items.clear();
}
void bm_js_draw_item(int, double, double, double, double, double, double, double, double, double, const char*,
                     const char* text, double, const char*, int, int fit) {
    pageCalls().items.push_back({text, fit != 0});
}
void bm_js_draw_shape(int, double, double, double, double, double, double, double, double, double, double, double,
                      double, double, double, double, const float*, int count) {
    pageCalls().shapePoints += count;
}
void bm_js_draw_end() { ++pageCalls().drawLists; }
void bm_js_store_commit(const char* contents) { pageCalls().commits.push_back(contents); }
void bm_js_store_keep_aside(const char* key, const char* value) {
    pageCalls().keptAside.push_back(std::string(key) + "=" + value);
}
void bm_js_audio_clip(const char* name, const float*, int, int) { pageCalls().clipsHanded.push_back(name); }
void bm_js_audio_play(const char* channel, const char* clip, int, double) {
    pageCalls().plays.push_back(std::string(channel) + " " + clip);
}
void bm_js_audio_oneshot(const char* channel, const char* clip, double, double) {
    pageCalls().plays.push_back(std::string(channel) + " " + clip);
}
void bm_js_audio_stop(const char*) {}
void bm_js_audio_volume(const char*, double) {}
void bm_js_audio_stop_all() {}
void bm_js_log(const char* text) { pageCalls().logs.push_back(text); }
void bm_js_open_url(const char* url) { pageCalls().urls.push_back(url); }
double bm_js_wall_clock() { return 1.8e9; }
void bm_js_scene_loaded(const char* name) { pageCalls().scenesLoaded.push_back(name); }
void bm_js_screen_name(const char* text) { pageCalls().screenNames.push_back(text); }
void bm_js_scene_waiting(const char* name) { pageCalls().scenesWaiting.push_back(name); }
void bm_js_http_send(int id, const char* method, const char* url, const char* headers, const char* body) {
    pageCalls().http.push_back({id, method, url, headers, body});
}
}
