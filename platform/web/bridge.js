// The page's functions the game calls. Each forwards to the shell object the page installs as
// Module.shell (see shell/app.js), so that the shell stays plain JavaScript.
mergeInto(LibraryManager.library, {
  // The whole frame at once: the items' numbers (30 a piece, see WebCanvas.h) and the side
  // arrays they point into, copied out of the module's memory (which may move as it grows).
  bm_js_draw_frame: function (items, count, chars, charCount, breaks, breakCount, points, pointCount) {
    const start = performance.now();
    Module['shell'].drawFrame(start, count,
      HEAPF64.slice(items >> 3, (items >> 3) + count * 30),
      HEAPU8.slice(chars, chars + charCount),
      HEAPU32.slice(breaks >> 2, (breaks >> 2) + breakCount),
      HEAPF32.slice(points >> 2, (points >> 2) + pointCount));
  },
  bm_js_store_commit: function (contents) { Module['shell'].storeCommit(UTF8ToString(contents)); },
  bm_js_store_keep_aside: function (key, value) { Module['shell'].storeKeepAside(UTF8ToString(key), UTF8ToString(value)); },
  bm_js_audio_clip: function (name, samples, count, rate) {
    Module['shell'].audioClip(UTF8ToString(name), HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate);
  },
  bm_js_audio_play: function (channel, clip, loop, volume) {
    Module['shell'].audioPlay(UTF8ToString(channel), UTF8ToString(clip), !!loop, volume);
  },
  bm_js_audio_oneshot: function (channel, clip, scale, volume) {
    Module['shell'].audioOneShot(UTF8ToString(channel), UTF8ToString(clip), scale, volume);
  },
  bm_js_audio_stop: function (channel) { Module['shell'].audioStop(UTF8ToString(channel)); },
  bm_js_audio_volume: function (channel, volume) { Module['shell'].audioVolume(UTF8ToString(channel), volume); },
  bm_js_audio_stop_all: function () { Module['shell'].audioStopAll(); },
  bm_js_log: function (text) { Module['shell'].log(UTF8ToString(text)); },
  bm_js_open_url: function (url) { Module['shell'].openUrl(UTF8ToString(url)); },
  bm_js_wall_clock: function () { return Date.now() / 1000; },
  bm_js_scene_loaded: function (name) { Module['shell'].sceneLoaded(UTF8ToString(name)); },
  bm_js_screen_name: function (text) { Module['shell'].screenName(UTF8ToString(text)); },
  bm_js_scene_waiting: function (name) { Module['shell'].sceneWaiting(UTF8ToString(name)); },
  bm_js_http_send: function (id, method, url, headers, body) {
    Module['shell'].httpSend(id, UTF8ToString(method), UTF8ToString(url), JSON.parse(UTF8ToString(headers)), UTF8ToString(body));
  },
});
