#pragma once
// The page's side of the web build: functions the shell (bridge.js) provides to the game.
#include <cstddef>

extern "C" {
// Drawing: one list of items per changed frame, back to front, in screen units.
void bm_js_draw_begin(int count);
// A text's places where a line may begin are marked with U+001F; `fit`: one line shrunk to
// its box (a picture's text) instead of wrapped there.
void bm_js_draw_item(int kind, double x, double y, double w, double h, double r, double g, double b,
                     double a, double opacity, const char* picture, const char* text, double size,
                     const char* align, int id, int fit);
// A shape of a vector picture: kind as DrawItem::Kind (3 rect, 4 ellipse, 5 polygon, 6 line),
// fill and stroke colours (alpha 0: none), points x0 y0 x1 y1 ... for polygons and lines.
void bm_js_draw_shape(int kind, double x, double y, double w, double h, double fr, double fg, double fb, double fa,
                      double sr, double sg, double sb, double sa, double width, double radius, double opacity,
                      const float* points, int count);
void bm_js_draw_end();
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
void bm_js_http_send(int id, const char* method, const char* url, const char* headers, const char* body);
}
