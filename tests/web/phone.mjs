// Helpers of the browser tests: Debian's chromium headless with a phone's screen, the bundle
// served on the loopback address, and the page's own interface (window.brackenmoor).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
export const CHROMIUM = '/usr/bin/chromium';
export const artifacts = process.env.BM_ARTIFACTS || path.join(root, 'test-artifacts');

// Why the browser tests cannot run here, or null when they can.
export async function missing() {
  if (!fs.existsSync(CHROMIUM)) return 'chromium is not installed (apt-get install chromium)';
  try { await import('playwright-core'); } catch (e) { return 'playwright-core is not installed (npm install)'; }
  if (!process.env.BM_WEB_BUNDLE) return 'BM_WEB_BUNDLE is not set';
  return null;
}

export async function launch() {
  const { chromium } = await import('playwright-core');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args });
}

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The bundle served on a free port; onRequest sees each answer ({ path, encoding, status, bytes }).
export async function startServer(dir, { onRequest = null } = {}) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`no bundle at ${dir}: the web build did not run`);
  const server = await serve(dir, { port: 0, host: '127.0.0.1', onRequest });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function watch(page, sink) {
  page.on('pageerror', (e) => sink.push('pageerror: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') sink.push('console: ' + m.text()); });
}

export const driver = async (page, line) => JSON.parse(await page.evaluate((l) => window.brackenmoor.driver(l), line));

export async function waitForTitle(page) {
  await page.waitForFunction(() => window.brackenmoor && window.brackenmoor.scene === 'Title' &&
    window.brackenmoor.stats.titleDrawnAt > 0, null, { timeout: 20000 });
}

// A fresh visit on the phone's screen, up to the title drawn: { context, page }.
export async function visitTitle(browser, url) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(url);
  await waitForTitle(page);
  return { context, page };
}

export async function waitForScene(page, name) {
  await page.waitForFunction((n) => window.brackenmoor && window.brackenmoor.scene === n, name, { timeout: 20000 });
}

// Taps an object where the page draws it, with a real touch; waits until it is drawn.
export async function tapObject(page, object, timeout = 15000) {
  const handle = await page.waitForFunction((o) => window.brackenmoor && window.brackenmoor.rect(o), object, { timeout });
  const r = await handle.jsonValue();
  await page.touchscreen.tap(r.cx, r.cy);
  return r;
}

// Waits until no engine frame has run for a while: the page has nothing left to do.
export async function settle(page, quietMs = 700, timeout = 15000) {
  const t0 = Date.now();
  let last = -1, since = Date.now();
  while (Date.now() - t0 < timeout) {
    const f = await page.evaluate(() => window.brackenmoor.stats.frames);
    if (f !== last) { last = f; since = Date.now(); } else if (Date.now() - since >= quietMs) return f;
    await page.waitForTimeout(100);
  }
  throw new Error('the page never came to rest');
}

// The red, green, blue of the canvas at a point of the page.
export async function pixel(page, x, y) {
  return page.evaluate(([px, py]) => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const k = c.width / r.width;
    const d = c.getContext('2d').getImageData(Math.floor((px - r.left) * k), Math.floor((py - r.top) * k), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [x, y]);
}

// What IndexedDB holds for a key, read the way a fresh page would.
export async function savedInIndexedDb(page, key) {
  return page.evaluate((k) => new Promise((resolve, reject) => {
    const r = indexedDB.open('brackenmoor');
    r.onsuccess = () => {
      const g = r.result.transaction('store', 'readonly').objectStore('store').get(k);
      g.onsuccess = () => { resolve(g.result === undefined ? null : g.result); r.result.close(); };
      g.onerror = () => reject(g.error);
    };
    r.onerror = () => reject(r.error);
  }), key);
}

export function artifact(name) {
  fs.mkdirSync(artifacts, { recursive: true });
  return path.join(artifacts, name);
}

// Continue from the title: taps the continue button, and closes the advertisement shown in
// front of the continue, if any, the way a player would wait it out.
export async function continueGame(page) {
  await tapObject(page, '#continueButton');
  await page.waitForFunction(() => {
    const b = window.brackenmoor;
    if (b.scene === 'SampleScene') return true;
    const ads = JSON.parse(b.driver('ads state'));
    if (ads.ok && ads.showing !== null && ads.showing !== undefined) b.driver('ads close');
    return false;
  }, null, { polling: 250, timeout: 20000 });
}

// The copies of unreadable values the page kept aside, oldest first, as a fresh page reads them.
export async function keptInIndexedDb(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const r = indexedDB.open('brackenmoor');
    r.onsuccess = () => {
      const db = r.result;
      if (!db.objectStoreNames.contains('kept')) { db.close(); resolve([]); return; }
      const g = db.transaction('kept', 'readonly').objectStore('kept').getAll();
      g.onsuccess = () => { resolve(g.result.map((e) => ({ key: e.key, value: e.value }))); db.close(); };
      g.onerror = () => reject(g.error);
    };
    r.onerror = () => reject(r.error);
  }));
}

// Serves the bundle, starts a browser, runs fn({ browser, url }) and closes both, whatever fn does.
export async function withBrowser(fn) {
  const { server, url } = await startServer(process.env.BM_WEB_BUNDLE);
  const browser = await launch();
  try {
    return await fn({ browser, url });
  } finally {
    await browser.close();
    server.close();
  }
}
