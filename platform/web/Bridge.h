#pragma once
// The page's side of the web build: functions the shell (bridge.js) provides to the game.
#include <cstddef>
#include <cstdint>

extern "C" {
// Drawing: one call per changed frame with the whole list, back to front, in screen units:
// `count` items of web::kFrameStride numbers each (see WebCanvas.h), the UTF-8 bytes of the
// texts, the break points of the labels (a label wraps only there; `fit`: a picture's text,
// one line shrunk to its box) and the points x0 y0 x1 y1 ... of polygons and lines.
void bm_js_draw_frame(const double* items, int count, const char* chars, int charCount,
                      const std::uint32_t* breaks, int breakCount, const float* points,
                      int pointCount);
// Store: the whole contents as a JSON object of strings, committed durably by the page.
void bm_js_store_commit(const char* contents);
// A stored value that could not be read, to keep outside the store's keys before any later commit.
void bm_js_store_keep_aside(const char* key, const char* value);
// Audio: clips are handed over once, then played by name on named channels.
void bm_js_audio_clip(const char* name, const float* samples, int count, int sampleRate);
void bm_js_audio_play(const char* channel, const char* clip, int loop, double volume);
void bm_js_audio_oneshot(const char* channel, const char* clip, double scale, double volume);
void bm_js_audio_stop(const char* channel);
void bm_js_audio_volume(const char* channel, double volume);
void bm_js_audio_stop_all();
// Outside world.
void bm_js_log(const char* text);
void bm_js_open_url(const char* url);
double bm_js_wall_clock();
void bm_js_scene_loaded(const char* name);
// The canvas's accessible name changed: what the screen now shows, in words.
void bm_js_screen_name(const char* text);
// A requested scene waits for its files, still downloading: the page shows its loading bar.
void bm_js_scene_waiting(const char* name);
// HTTP: headers is a JSON list of [name, value]; the page answers through bm_http_done.
void bm_js_http_send(int id, const char* method, const char* url, const char* headers,
                     const char* body);
}
