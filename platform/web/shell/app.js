// Starts the game in the page: downloads the code and the content with a progress bar, loads
// the saved store, runs the engine on animation frames only while something moves, and turns
// taps, visibility and the page's services into calls of the game (see WebMain.cpp).
import { Screen, GlyphSet } from './screen.js';
import { Sound } from './audio.js';
import { openStore, acquireLock, waitForLock } from './store.js';
import { deviceFacts } from './device.js';
import { installKeys } from './keys.js';
import { installFrame } from './frame.js';

const BUNDLE = JSON.parse(document.getElementById('bundle').textContent);
const loading = document.getElementById('loading');
const notice = document.getElementById('notice');
const field = document.getElementById('field');
const screen = new Screen(document.getElementById('screen'));
const sound = new Sound();
const stats = { frames: 0, draws: 0, commits: 0, failedCommits: 0, lastTapAt: 0, lastDrawAt: 0, titleDrawnAt: 0, firstPaintMs: 0, tookOver: 0, packs: 0, keptAside: 0 };
let M = null;        // the game's module once it runs
let storage = null;  // where the store commits
let sceneName = '';
let sceneWaiters = [];

// --- loading --------------------------------------------------------------------------------
const progress = { loaded: 0, total: 1 };
function showProgress() {
  const pct = Math.min(100, Math.floor((progress.loaded / progress.total) * 100));
  loading.querySelector('.fill').style.width = pct + '%';
  loading.querySelector('.percent').textContent = pct + '%';
  loading.setAttribute('aria-valuenow', String(pct));
}

// A response whose body counts towards the loading bar as it arrives.
function counted(res) {
  if (!res.ok) throw new Error(res.url + ': HTTP ' + res.status);
  if (!res.body || !res.body.getReader) return res;
  const reader = res.body.getReader();
  const body = new ReadableStream({
    async pull(c) {
      const { done, value } = await reader.read();
      if (done) { c.close(); return; }
      progress.loaded += value.length;
      showProgress();
      c.enqueue(value);
    },
    cancel(why) { return reader.cancel(why); },
  });
  return new Response(body, { status: res.status, headers: res.headers });
}

async function download(url) {
  return new Uint8Array(await counted(await fetch(url)).arrayBuffer());
}

// The game's code compiled while it downloads; where streaming compilation is missing (or the
// server's type is wrong), from the whole download.
async function compile(responsePromise, imports) {
  const res = counted(await responsePromise);
  if (WebAssembly.instantiateStreaming) {
    const copy = res.clone();
    try { return await WebAssembly.instantiateStreaming(res, imports); } catch (e) {
      return WebAssembly.instantiate(await copy.arrayBuffer(), imports);
    }
  }
  return WebAssembly.instantiate(await res.arrayBuffer(), imports);
}

function loadScript(url) {
  return new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = url;
    s.onload = resolve;
    s.onerror = () => reject(new Error(url + ': could not be loaded'));
    document.head.appendChild(s);
  });
}

// --- strings across the boundary ------------------------------------------------------------
function withStrings(strings, fn) {
  const ptrs = strings.map((s) => {
    const n = M.lengthBytesUTF8(s) + 1;
    const p = M._malloc(n);
    M.stringToUTF8(s, p, n);
    return p;
  });
  try { return fn(...ptrs); } finally { ptrs.forEach((p) => M._free(p)); }
}

// A content pack (see tools/web/pack.mjs): a line naming each file and its length, then the
// files' bytes, copied into the game without decoding them here.
function addPack(bytes, last) {
  const nl = bytes.indexOf(10);
  const { files } = JSON.parse(new TextDecoder().decode(bytes.subarray(0, nl)));
  let at = nl + 1;
  for (const [name, len] of files) {
    const p = M._malloc(len + 1);
    M.HEAPU8.set(bytes.subarray(at, at + len), p);
    M.HEAPU8[p + len] = 0;
    at += len;
    withStrings([name], (n) => M._bm_content_file(n, p));
    M._free(p);
  }
  stats.packs++;
  if (M._bm_content_pack_end(last ? 1 : 0)) wake();
  return files;
}

// --- the main loop: frames only while the game is busy --------------------------------------
// While frames run back to back a long one (a hitch) counts as at most a quarter second; after
// a sleep the whole time slept counts, so that delayed steps come when they are due.
let running = false, timer = 0, lastFrame = 0, slept = false;
function wake() {
  if (!M || frame.paused) return;
  if (timer) { clearTimeout(timer); timer = 0; }
  if (running) return;
  running = true;
  requestAnimationFrame(tick);
}
function tick(now) {
  const gap = lastFrame ? Math.max((now - lastFrame) / 1000, 0) : 1 / 60;
  const dt = slept ? gap : Math.min(gap, 0.25);
  lastFrame = now;
  slept = false;
  stats.frames++;
  const sleep = M._bm_frame(dt);
  if (sleep === -2 && !frame.paused) { requestAnimationFrame(tick); return; }
  running = false;
  slept = true;
  if (sleep >= 0) timer = setTimeout(wake, Math.max(0, sleep * 1000));
}
// The backdrop of the side bars, and the game paused behind a "turn your phone" screen.
const frame = installFrame({ onPause: () => sound.suspend(),
  onResume: () => { sound.unlock(); lastFrame = 0; slept = false; wake(); } });

// --- the shell the game calls (bridge.js) ---------------------------------------------------
const shell = {
  drawFrame(listStart, count, items, chars, breaks, points) {
    // The time the list took to cross from the game (one call with the whole frame), then to paint.
    const crossed = performance.now();
    screen.frame(count, items, chars, breaks, points);
    stats.lastListMs = crossed - listStart;
    stats.lastPaintMs = screen.paintMs;
  },
  storeCommit(text) {
    if (!storage) return;
    let contents;
    try { contents = JSON.parse(text); } catch (e) { M._bm_store_commit_failed(); return; }
    storage.commit(contents).then(() => { stats.commits++; }, (e) => {
      stats.failedCommits++;
      console.error('store: the save could not be written: ' + (e && e.message));
      if (M) M._bm_store_commit_failed();
    });
  },
  storeKeepAside(key, value) {
    if (!storage) return;
    storage.keepAside(key, value).then(() => { stats.keptAside++; },
      (e) => console.error('store: the unreadable record could not be kept aside: ' + (e && e.message)));
  },
  audioClip(name, samples, rate) { sound.clip(name, samples, rate); },
  audioPlay(ch, clip, loop, vol) { sound.play(ch, clip, loop, vol); },
  audioOneShot(ch, clip, scale, vol) { sound.oneShot(ch, clip, scale, vol); },
  audioStop(ch) { sound.stop(ch); },
  audioVolume(ch, v) { sound.volume(ch, v); },
  audioStopAll() { sound.stopAll(); },
  log(text) { console.log(text); },
  openUrl(url) { window.open(url, '_blank', 'noopener,noreferrer'); },
  httpSend,
  // What the screen shows, for screen readers.
  screenName(text) { canvas.setAttribute('aria-label', text ? 'Brackenmoor: ' + text : 'Brackenmoor'); },
  // A scene's files are still on their way: the loading bar stays up until it is loaded.
  sceneWaiting() {
    showProgress();
    loading.hidden = false;
  },
  sceneLoaded(name) {
    sceneName = name;
    loading.hidden = true;
    const waiting = sceneWaiters;
    sceneWaiters = [];
    waiting.forEach((w) => w(name));
  },
};
let titleWasDrawn;
const titleDrawn = new Promise((resolve) => { titleWasDrawn = resolve; });
screen.onDraw = (ms) => {
  stats.draws++;
  stats.lastDrawAt = performance.now();
  if (!stats.firstPaintMs) stats.firstPaintMs = ms;
  if (!stats.titleDrawnAt && sceneName === 'Title') { stats.titleDrawnAt = stats.lastDrawAt; titleWasDrawn(); }
};

// HTTP for the game (the bug report's form post) with fetch; the answer goes back to the game
// and wakes the loop so that it reaches the game on the next frame.
function httpSend(id, method, url, headers, body) {
  const h = new Headers();
  for (const [k, v] of headers) { try { h.append(k, v); } catch (e) { /* a header fetch refuses */ } }
  const answer = (outcome, status, text, error) => {
    if (!M) return;
    withStrings([text, error], (b, e) => M._bm_http_done(id, outcome, status, b, e));
    wake();
  };
  fetch(url, { method, headers: h, body: method === 'GET' || method === 'HEAD' ? undefined : body })
    .then(async (res) => {
      const text = await res.text();
      if (res.status >= 400) answer(2, res.status, text, 'HTTP ' + res.status);
      else answer(0, res.status, text, '');
    }, (e) => answer(1, 0, '', (e && e.message) || 'Cannot connect to destination host'));
}

// --- input: taps only, no hover ------------------------------------
const downs = new Map();
function onDown(e) {
  if (e.pointerType === 'mouse' && e.button !== 0) return;
  e.preventDefault();
  sound.unlock(true);
  downs.set(e.pointerId, { x: e.clientX, y: e.clientY });
}
function onUp(e) {
  const d = downs.get(e.pointerId);
  downs.delete(e.pointerId);
  if (!d || !M) return;
  e.preventDefault();
  if (Math.hypot(e.clientX - d.x, e.clientY - d.y) > 24) return;
  const p = screen.toScreen(e.clientX, e.clientY);
  if (!p) return;
  stats.lastTapAt = performance.now();
  M._bm_tap(p.x, p.y);
  sound.endTap();
  const input = screen.inputAt(p.x, p.y);
  if (input) editField(input); else hideField();
  wake();
}
function editField(d) {
  const tl = screen.toPage(d.x, d.y), br = screen.toPage(d.x + d.w, d.y + d.h);
  Object.assign(field.style, { left: tl.x + 'px', top: tl.y + 'px', width: (br.x - tl.x) + 'px',
    height: (br.y - tl.y) + 'px', fontSize: Math.max(16, d.size * (br.y - tl.y) / d.h) + 'px' });
  field.value = d.text;
  field.placeholder = d.placeholder;
  field.dataset.id = String(d.id);
  field.hidden = false;
  field.focus();
}
function hideField() { field.hidden = true; field.blur(); }
field.addEventListener('input', () => {
  if (M) withStrings([field.value], (t) => M._bm_set_input(Number(field.dataset.id), t));
});
field.addEventListener('keydown', (e) => { if (e.key === 'Enter') hideField(); });
field.addEventListener('blur', () => { field.hidden = true; });

const canvas = screen.canvas;
installKeys({ game: () => M, canvas, toScreen: (x, y) => screen.toScreen(x, y),
  withKey: (k, fn) => withStrings([k], fn), wake });
canvas.addEventListener('pointerdown', onDown, { passive: false });
canvas.addEventListener('pointerup', onUp, { passive: false });
canvas.addEventListener('pointercancel', (e) => downs.delete(e.pointerId));
// The page can be zoomed; on the canvas, touch-action keeps taps from zooming (no double-tap
// zoom) and a long press brings up no menu.
for (const type of ['dblclick', 'contextmenu']) canvas.addEventListener(type, (e) => e.preventDefault());

// --- page life: resize, background and foreground -------------------------------------------
function relayout() {
  screen.layout();
  if (screen.count) screen.paint();
}
window.addEventListener('resize', relayout);
function visibility() {
  if (!M) return;
  if (document.hidden) {
    M._bm_app_state(0);
    sound.suspend();
  } else {
    M._bm_app_state(1);
    sound.unlock();
    lastFrame = 0;
    slept = false;
    wake();
  }
}
document.addEventListener('visibilitychange', visibility);
window.addEventListener('pagehide', () => { if (M) M._bm_app_state(0); });

// --- the page's own interface for tests and tools --------------------------------------------
window.brackenmoor = {
  stats,
  get scene() { return sceneName; },
  // A driver command, answered with the same JSON line as the headless driver.
  driver(line) {
    if (!M) return '{"ok":false,"error":"the game has not started"}';
    const out = withStrings([String(line)], (p) => M.UTF8ToString(M._bm_driver(p)));
    wake();
    return out;
  },
  // Where an object is drawn, in page CSS pixels (its centre too), or null.
  rect(object) {
    if (!M) return null;
    const r = JSON.parse(withStrings([String(object)], (p) => M.UTF8ToString(M._bm_object_rect(p))));
    if (!r) return null;
    const tl = screen.toPage(r.x, r.y), br = screen.toPage(r.x + r.w, r.y + r.h);
    return { x: tl.x, y: tl.y, w: br.x - tl.x, h: br.y - tl.y, cx: (tl.x + br.x) / 2, cy: (tl.y + br.y) / 2 };
  },
  waitForScene(name) {
    if (sceneName === name) return Promise.resolve(name);
    return new Promise((resolve) => {
      const waiter = (n) => { if (n === name) resolve(n); else sceneWaiters.push(waiter); };
      sceneWaiters.push(waiter);
    });
  },
  storage: () => (storage ? storage.kind : null),
  audio: () => ({ state: sound.ctx ? sound.ctx.state : 'none', clips: sound.buffers.size, started: sound.started,
    startedOnUnlock: sound.startedOnUnlock }),
  version: BUNDLE.version,
  modules: BUNDLE.modules,
};

// --- a second tab ----------------------------------------------------------------------------
// Another tab holds the game: this one plays without saving until that tab closes, then takes
// over, reading the stored record and going on from it as a continue would.
const NOTICE_OTHER_TAB = 'このゲームは別のタブで開かれています。\nこのタブでは進行状況は保存されません。\n別のタブを閉じると、保存された続きから再開します。';
function showNotice(text) {
  notice.textContent = text;
  notice.hidden = false;
}
function takeOverLater(backend) {
  waitForLock(LOCK).then(async () => {
    const entries = await backend.load();
    storage = backend;
    const recovered = storage.recover();
    if (recovered) await recovered.catch((e) => console.error('store: ' + (e && e.message)));
    M._bm_store_clear();
    for (const [k, v] of entries) withStrings([k, v], (a, b) => M._bm_store_put(a, b));
    M._bm_take_over();
    notice.hidden = true;
    stats.tookOver++;
    wake();
  }).catch((e) => console.error('store: ' + (e && e.message)));
}

// --- boot ------------------------------------------------------------------------------------
const LOCK = 'brackenmoor-game';
// A step of the start, measured on the page's timeline (performance.getEntriesByType('measure')).
function timed(name, fn) {
  const t0 = performance.now();
  try { return fn(); } finally { performance.measure(name, { start: t0, end: performance.now() }); }
}
// The next task: scheduler.yield where there is one (a chain of zero timeouts is slowed to
// 4 ms a step after the fifth).
const nextTask = () => (window.scheduler && scheduler.yield ? scheduler.yield()
  : new Promise((resolve) => setTimeout(resolve, 0)));
// An idle moment; resolves with how long it lasts (at least one slice of work is done in it).
const NO_DEADLINE = { timeRemaining: () => 0 };
const idle = () => new Promise((resolve) => (window.requestIdleCallback
  ? requestIdleCallback((d) => resolve(d), { timeout: 500 }) : setTimeout(() => resolve(NO_DEADLINE), 50)));

// The offline cache, registered once the title is on screen. Its worker downloads what the page
// has not fetched yet; the page waits until it is in charge (or could not be) before fetching
// those files itself, through it, so that none crosses the network twice.
function offlineCache() {
  if (!('serviceWorker' in navigator)) return Promise.resolve();
  return navigator.serviceWorker.register('sw.js').then((reg) => new Promise((resolve) => {
    const w = reg && (reg.installing || reg.waiting);
    if (navigator.serviceWorker.controller || !w) { resolve(); return; }
    navigator.serviceWorker.addEventListener('controllerchange', () => resolve(), { once: true });
    w.addEventListener('statechange', () => { if (w.state === 'redundant') resolve(); });
  }), (e) => { console.warn('offline cache: ' + e.message); });
}

// About this much of the first pack's text is parsed in one task before the content is read.
const PARSE_AHEAD_BYTES = 16 * 1024;

// The packs after the first, one by one in idle time once the title is on screen; a scene
// whose files are not in yet waits for them (the game retries its load with the loading bar up).
async function laterPacks() {
  await offlineCache();
  for (let i = 1; i < BUNDLE.packs.length; ++i) {
    await idle();
    const bytes = await download(BUNDLE.packs[i].url);
    await nextTask();
    addPack(bytes, i === BUNDLE.packs.length - 1);
    // Its scene is read now, while the player looks, so that the tap into it only builds it:
    // its nodes, its pictures, the sound clips it names, each a slice at a time in idle moments
    // (as many slices as an idle moment has room for); and then it is built once and dropped,
    // so that the code of the build is compiled and warm by the tap.
    const scene = BUNDLE.packs[i].scene;
    for (let part = 0; scene && part < 4; ++part) {
      let more = true;
      while (more) {
        const deadline = await idle();
        const t0 = performance.now();
        do {
          more = timed('bm:prepare', () => withStrings([scene], (p) => M._bm_prepare_scene(p, part))) === 2;
        } while (more && deadline.timeRemaining() > SLICE_MS && performance.now() - t0 < IDLE_TASK_MS);
      }
    }
    // The glyphs of its texts too, so that the first paint in it does not look them up: a
    // share of the characters a task.
    if (scene) {
      const glyphs = new GlyphSet();
      for (let at = 0; at < bytes.length; at += GLYPH_SCAN_BYTES) {
        await idle();
        timed('bm:glyphs', () => glyphs.add(bytes.subarray(at, at + GLYPH_SCAN_BYTES), at + GLYPH_SCAN_BYTES >= bytes.length));
      }
      const chars = glyphs.chars();
      for (let at = 0; at < chars.length; at += GLYPHS_A_TASK) {
        await idle();
        timed('bm:glyphs', () => screen.warmGlyphs(chars.slice(at, at + GLYPHS_A_TASK)));
      }
    }
  }
  performance.mark('bm:read-ahead');
}
// A slice of the scene's reading is a few milliseconds: another starts while the idle moment
// has room for it, up to 5 ms a task, which stays under 50 ms on a phone four times slower
// and on a busy machine.
const SLICE_MS = 4, IDLE_TASK_MS = 5;
// Measuring a character for the first time takes 20 to 50 µs here (the main scene's pack has
// about 700).
const GLYPHS_A_TASK = 100;
// The pack's bytes looked through for its characters this much a task (about 2 ms here).
const GLYPH_SCAN_BYTES = 64 * 1024;

async function boot() {
  screen.layout();
  progress.total = BUNDLE.code.wasmBytes + BUNDLE.packs.reduce((n, p) => n + p.bytes, 0);
  const wasm = fetch(BUNDLE.code.wasm);
  const first = download(BUNDLE.packs[0].url);
  const script = loadScript(BUNDLE.code.js);
  const locked = acquireLock(LOCK);
  const store = openStore().then(async (s) => ({ backend: s, entries: await s.load() }));
  // While the files download: the device's facts, a task of its own.
  const dev = nextTask().then(() => deviceFacts(BUNDLE.version));

  await script;
  let wasmFailed;
  const failure = new Promise((resolve, reject) => { wasmFailed = reject; });
  const instantiateWasm = (imports, done) => {
    compile(wasm, imports).then((r) => done(r.instance, r.module), wasmFailed);
    return {};
  };
  const module = window.BrackenmoorModule({ shell, instantiateWasm });
  const [firstPack, ownsLock, saved, device] = await Promise.all([first, locked, store, dev]);
  M = await Promise.race([module, failure]);
  await nextTask();
  storage = ownsLock ? saved.backend : null;
  const recovered = storage && storage.recover();
  if (recovered) recovered.then(() => { stats.commits++; }, (e) => console.error('store: ' + (e && e.message)));
  for (const [k, v] of saved.entries) withStrings([k, v], (a, b) => M._bm_store_put(a, b));
  if (!ownsLock) {
    M._bm_store_readonly();
    showNotice(NOTICE_OTHER_TAB);
    takeOverLater(saved.backend);
  }
  withStrings([device.model, device.os, device.version, device.language], (a, b, c, d) =>
    M._bm_set_device(a, b, c, d, device.android ? 1 : 0, device.iphone ? 1 : 0));

  await nextTask();
  const files = timed('bm:pack', () => addPack(firstPack, BUNDLE.packs.length === 1));
  // The first pack's files parsed a few at a time, each group a task of its own.
  for (let i = 0; i < files.length;) {
    await nextTask();
    const t0 = performance.now();
    // A group ends before the file that would take it over the budget (a large file alone).
    for (let bytes = 0; i < files.length && (bytes === 0 || bytes + files[i][1] <= PARSE_AHEAD_BYTES); ++i) {
      const [name, len] = files[i];
      if (!name.endsWith('.json')) continue;
      withStrings([name], (n) => M._bm_parse_ahead(n));
      bytes += len;
    }
    performance.measure('bm:parse', { start: t0, end: performance.now() });
  }
  await nextTask();
  if (!timed('bm:content', () => M._bm_load_content())) throw new Error('the content could not be read (see the console)');
  // The start in tasks of its own: the engine, the title built, then its first frame drawn.
  await nextTask();
  const begun = timed('bm:start', () => withStrings([BUNDLE.firstScene], (p) => M._bm_begin(p)));
  await nextTask();
  const started = begun && timed('bm:scene', () => M._bm_load_first_scene());
  if (!started) throw new Error('the game could not start (see the console)');
  loading.hidden = true;
  wake();
  await titleDrawn;
  laterPacks().catch((e) => console.warn('content: ' + e.message));
}

boot().catch((e) => {
  console.error(e);
  loading.hidden = false;
  loading.firstElementChild.textContent = '読み込みに失敗しました。再読み込みしてください。';
});
