// The page's functions as a recorder, so that the web build's C++ side runs natively in tests.
#include "tests/web/FakeBridge.h"

#include "platform/web/Bridge.h"
#include "platform/web/WebCanvas.h"

namespace bm::test {
// The recorder is a function-local static, built at the first call and shared by all tests of the
// process. Its records pile up until clear() is called, so a test that counts calls has to clear
// it first.
PageCalls& pageCalls() {
    static PageCalls calls;
    return calls;
}
} // namespace bm::test

using bm::test::pageCalls;

extern "C" {
// Works on two scales: items and lastDrawCount describe this list alone and are replaced, while
// shapePoints and drawLists add up until the recorder is cleared.
void bm_js_draw_frame(const double* items, int count, const char* chars, int charCount,
                      const std::uint32_t* breaks, int breakCount, const float*, int pointCount) {
    auto& calls = pageCalls();
    calls.lastDrawCount = count;
    calls.items.clear();
    calls.shapePoints += pointCount;
    // Text spans are byte offsets and lengths into this one block, so it is copied by its count
    // and not up to a terminator.
    const std::string bytes(chars, static_cast<std::size_t>(charCount));
    for (int i = 0; i < count; ++i) {
        const double* d = items + i * bm::web::kFrameStride;
        auto kind = static_cast<bm::DrawItem::Kind>(static_cast<int>(d[0]));
        // Other kinds count in lastDrawCount but leave no Item, so an index into items is not an
        // index into the draw list.
        if (kind != bm::DrawItem::Kind::Text && kind != bm::DrawItem::Kind::Input) continue;
        auto at = static_cast<std::size_t>(d[20]), n = static_cast<std::size_t>(d[21]);
        bm::test::PageCalls::Item item;
        item.text = bytes.substr(at, n);
        item.fit = d[18] != 0;
        item.id = static_cast<int>(d[19]);
        item.placeholder = bytes.substr(static_cast<std::size_t>(d[22]),
                                        static_cast<std::size_t>(d[23]));
        // d[26] is the item's first entry in breaks and d[27] how many it has: 0 and 3 copy
        // breaks[0] to breaks[2]. An index past breakCount is skipped, not read.
        for (std::size_t k = 0; k < static_cast<std::size_t>(d[27]); ++k) {
            std::size_t b = static_cast<std::size_t>(d[26]) + k;
            if (b < static_cast<std::size_t>(breakCount)) item.breaks.push_back(breaks[b]);
        }
        calls.items.push_back(std::move(item));
    }
    ++calls.drawLists;
}
void bm_js_store_commit(const char* contents) { pageCalls().commits.push_back(contents); }
void bm_js_store_keep_aside(const char* key, const char* value) {
    pageCalls().keptAside.push_back(std::string(key) + "=" + value);
}
void bm_js_audio_clip(const char* name, const float*, int, int) {
    pageCalls().clipsHanded.push_back(name);
}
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
// A fixed answer, so that what depends on the page's clock comes out the same in each run.
double bm_js_wall_clock() { return 1.8e9; }
void bm_js_scene_loaded(const char* name) { pageCalls().scenesLoaded.push_back(name); }
void bm_js_screen_name(const char* text) { pageCalls().screenNames.push_back(text); }
void bm_js_scene_waiting(const char* name) { pageCalls().scenesWaiting.push_back(name); }
void bm_js_http_send(int id, const char* method, const char* url, const char* headers,
                     const char* body) {
    // The braces fill Http in its declared order, and the strings are copied, so the caller's
    // pointers need not outlive the call.
    pageCalls().http.push_back({id, method, url, headers, body});
}
}
