// Starts the game in the page: downloads the code and the content with a progress bar, loads
// the saved store, runs the engine on animation frames only while something moves, and turns
// taps, visibility and the page's services into calls of the game (see WebMain.cpp).
import { Screen } from './screen.js';
import { Sound } from './audio.js';
import { openStore, acquireLock } from './store.js';
import { deviceFacts } from './device.js';
import { installKeys } from './keys.js';
import { installFrame } from './frame.js';

const BUNDLE = JSON.parse(document.getElementById('bundle').textContent);
const loading = document.getElementById('loading');
const notice = document.getElementById('notice');
const field = document.getElementById('field');
const screen = new Screen(document.getElementById('screen'));
const sound = new Sound();
const stats = { frames: 0, draws: 0, commits: 0, failedCommits: 0, lastTapAt: 0, lastDrawAt: 0, titleDrawnAt: 0 };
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

async function download(url, as) {
  const res = await fetch(url);
  if (!res.ok) throw new Error(url + ': HTTP ' + res.status);
  const parts = [];
  let size = 0;
  if (res.body && res.body.getReader) {
    const reader = res.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      progress.loaded += value.length;
      showProgress();
    }
  } else {
    const b = new Uint8Array(await res.arrayBuffer());
    parts.push(b);
    size = b.length;
    progress.loaded += size;
    showProgress();
  }
  const all = new Uint8Array(size);
  let at = 0;
  for (const p of parts) { all.set(p, at); at += p.length; }
  return as === 'text' ? new TextDecoder().decode(all) : all;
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

function addContent(files, last) {
  const names = Object.keys(files);
  names.forEach((path, i) => withStrings([path, files[path]], (p, t) =>
    M._bm_content_add(p, t, last && i === names.length - 1 ? 1 : 0)));
  if (!names.length && last) M._bm_content_add(0, 0, 1);
  wake();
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
  drawBegin() { screen.begin(); },
  drawItem(...args) { screen.add(...args); },
  drawShape(...args) { screen.addShape(...args); },
  drawEnd() { screen.end(); },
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
  audioClip(name, samples, rate) { sound.clip(name, samples, rate); },
  audioPlay(ch, clip, loop, vol) { sound.play(ch, clip, loop, vol); },
  audioOneShot(ch, clip, scale, vol) { sound.oneShot(ch, clip, scale, vol); },
  audioStop(ch) { sound.stop(ch); },
  audioVolume(ch, v) { sound.volume(ch, v); },
  audioStopAll() { sound.stopAll(); },
  log(text) { console.log(text); },
  openUrl(url) { window.open(url, '_blank', 'noopener,noreferrer'); },
  httpSend,
  sceneLoaded(name) {
    sceneName = name;
    const waiting = sceneWaiters;
    sceneWaiters = [];
    waiting.forEach((w) => w(name));
  },
};
screen.onDraw = () => {
  stats.draws++;
  stats.lastDrawAt = performance.now();
  if (!stats.titleDrawnAt && sceneName === 'Title') stats.titleDrawnAt = stats.lastDrawAt;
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

// --- input: taps only, no hover, no scrolling or zooming ------------------------------------
const downs = new Map();
function onDown(e) {
  if (e.pointerType === 'mouse' && e.button !== 0) return;
  e.preventDefault();
  sound.unlock();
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
  const input = screen.inputAt(p.x, p.y);
  if (input) editField(input); else hideField();
  wake();
}
function editField(d) {
  const tl = screen.toPage(d.x, d.y), br = screen.toPage(d.x + d.w, d.y + d.h);
  Object.assign(field.style, { left: tl.x + 'px', top: tl.y + 'px', width: (br.x - tl.x) + 'px',
    height: (br.y - tl.y) + 'px', fontSize: Math.max(16, (br.y - tl.y) * 0.5) + 'px' });
  field.value = d.text;
  field.placeholder = d.picture;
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
for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu'])
  document.addEventListener(type, (e) => { if (e.target !== field) e.preventDefault(); }, { passive: false });

// --- page life: resize, background and foreground -------------------------------------------
function relayout() {
  screen.layout();
  if (screen.items.length) screen.paint();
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
  audio: () => ({ state: sound.ctx ? sound.ctx.state : 'none', clips: sound.buffers.size }),
  version: BUNDLE.version,
};

// --- boot ------------------------------------------------------------------------------------
async function boot() {
  screen.layout();
  progress.total = BUNDLE.code.wasmBytes + BUNDLE.packs[0].bytes;
  const wasm = download(BUNDLE.code.wasm, 'bytes');
  const first = download(BUNDLE.packs[0].url, 'text');
  const script = loadScript(BUNDLE.code.js);
  const locked = acquireLock('brackenmoor-game');
  const store = openStore().then(async (s) => ({ backend: s, entries: await s.load() }));

  const [wasmBinary, firstPack, , ownsLock, saved] = await Promise.all([wasm, first, script, locked, store]);
  M = await window.BrackenmoorModule({ wasmBinary, shell });
  storage = ownsLock ? saved.backend : null;
  const recovered = storage && storage.recover();
  if (recovered) recovered.then(() => { stats.commits++; }, (e) => console.error('store: ' + (e && e.message)));
  for (const [k, v] of saved.entries) withStrings([k, v], (a, b) => M._bm_store_put(a, b));
  if (!ownsLock) {
    M._bm_store_readonly();
    notice.textContent = 'このゲームは別のタブで開かれています。\nこのタブでは進行状況は保存されません。';
    notice.hidden = false;
  }
  const dev = deviceFacts(BUNDLE.version);
  withStrings([dev.model, dev.os, dev.version, dev.language], (a, b, c, d) =>
    M._bm_set_device(a, b, c, d, dev.android ? 1 : 0, dev.iphone ? 1 : 0));

  addContent(JSON.parse(firstPack), BUNDLE.packs.length === 1);
  const started = withStrings([BUNDLE.firstScene], (p) => M._bm_start(p));
  if (!started) throw new Error('the game could not start (see the console)');
  loading.hidden = true;
  wake();

  // The rest of the content comes while the title is up.
  for (let i = 1; i < BUNDLE.packs.length; ++i) {
    progress.total += BUNDLE.packs[i].bytes;
    addContent(JSON.parse(await download(BUNDLE.packs[i].url, 'text')), i === BUNDLE.packs.length - 1);
  }
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline cache: ' + e.message));
}

boot().catch((e) => {
  console.error(e);
  loading.hidden = false;
  loading.firstElementChild.textContent = '読み込みに失敗しました。再読み込みしてください。';
});
