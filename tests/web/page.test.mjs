// The game in Debian's chromium on a phone's screen: the title, a new game, an arrow, a reload
// with continue, a still page, and a second tab that must not write.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  missing, launch, PHONE, startServer, watch, driver, waitForTitle, waitForScene, tapObject, settle,
  pixel, savedInIndexedDb, artifact, continueGame, keptInIndexedDb, withBrowser,
} from './phone.mjs';
import { uncompressed, fetchedTwice, runLighthouse } from '../../tools/web/lighthouse.mjs';

const why = await missing();

// The opening holds the first view; its skip button leads into the rooms. Where the opening is
// not in the build yet, the driver's shortcut opens the first room view instead.
async function leaveOpening(page) {
  if ((await driver(page, 'shown op_manager')).ok) {
    await driver(page, 'events'); // from here on: what the skip does
    await page.waitForFunction(() => JSON.parse(window.brackenmoor.driver('press op_manager Skip_oppeninig')).ok,
      null, { polling: 250, timeout: 20000 });
    // Play has started once the room's music does: the skip's last step, after the one that
    // shows the first view (which would undo an earlier arrow tap).
    await page.waitForFunction(() => {
      const seen = (window.__bmEvents = (window.__bmEvents || []).concat(JSON.parse(window.brackenmoor.driver('events')).events));
      return seen.some((e) => e.type === 'music' && e.source === 'bgm1' && e.op === 'play');
    }, null, { polling: 100, timeout: 20000 });
  } else {
    assert.equal((await driver(page, 'goto Panel0')).ok, true);
  }
  await settle(page);
}
if (why) console.log(`# skipped: ${why}`);

describe('the game on a phone', { skip: why || false }, () => {
  let browser, server, url, context, page;
  const errors = [];

  before(async () => {
    ({ server, url } = await startServer(process.env.BM_WEB_BUNDLE));
    browser = await launch();
    context = await browser.newContext(PHONE);
    page = await context.newPage();
    watch(page, errors);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
  });

  test('the title appears, letterboxed and sharp at the device pixel ratio', async () => {
    await page.goto(url);
    await waitForTitle(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('screen');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, top: r.top };
    });
    assert.equal(canvas.cssW, 390);
    assert.equal(canvas.cssH, 585);
    assert.equal(canvas.w, 1170);
    assert.equal(canvas.h, 1755);
    assert.ok(canvas.top > 100, 'the screen is centred in the taller viewport');
    // The title's picture is on the canvas, the bars outside it are black.
    assert.notDeepEqual(await pixel(page, 20, 200), [0, 0, 0]);
    assert.notDeepEqual(await pixel(page, 195, 400), [0, 0, 0]);
    assert.deepEqual(await pixel(page, 195, 20), [0, 0, 0]);
    assert.equal((await driver(page, 'shown #Title')).visible, true);
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
    assert.equal((await page.evaluate(() => window.brackenmoor.audio())).state, 'none', 'no sound before a tap: the first tap makes the context');
    await page.screenshot({ path: artifact('web-title.png') });
  });

  test('a tap starts a new game, saved to IndexedDB', async () => {
    assert.equal(await savedInIndexedDb(page, 'SaveData'), null);
    await tapObject(page, '#Taptostart_text');
    await waitForScene(page, 'SampleScene');
    await page.waitForFunction(() => window.brackenmoor.stats.commits > 0);
    const saved = JSON.parse(await savedInIndexedDb(page, 'SaveData'));
    assert.deepEqual(Object.keys(saved), ['getItems', 'useItem', 'gimmick']);
    assert.equal(saved.gimmick.length, 160);
    assert.equal(await page.evaluate(() => window.brackenmoor.storage()), 'indexeddb');
  });

  test('the first tap turns the sound on and hands the clips to WebAudio', async () => {
    const audio = await page.evaluate(() => window.brackenmoor.audio());
    assert.equal(audio.state, 'running');
    assert.ok(audio.clips > 0, 'the start tap\'s sound reached WebAudio');
    assert.ok(audio.startedOnUnlock > 0, 'the start tap\'s own sound played once the unlock was done');
  });

  test('going to the background writes the store once more', async () => {
    assert.equal((await driver(page, 'store set webcheck kept')).ok, true);
    await page.waitForFunction(() => window.brackenmoor.stats.commits >= 2);
    const commits = await page.evaluate(() => window.brackenmoor.stats.commits);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((c) => window.brackenmoor.stats.commits > c, commits);
    assert.equal(await savedInIndexedDb(page, 'webcheck'), 'kept');
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: false, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal((await driver(page, 'store delete webcheck')).ok, true);
  });

  test('an arrow tap changes the view', async () => {
    await leaveOpening(page);
    const before = await driver(page, 'view');
    await tapObject(page, '#RightArrow');
    await page.waitForFunction((p) => JSON.parse(window.brackenmoor.driver('view')).panel !== p, before.panel);
    const afterTap = await driver(page, 'view');
    assert.notEqual(afterTap.panel, before.panel);
    await settle(page);
    await page.screenshot({ path: artifact('web-room.png') });
  });

  test('the page draws nothing and runs no frame while nothing moves', async () => {
    await settle(page);
    const s0 = await page.evaluate(() => ({ ...window.brackenmoor.stats }));
    await page.waitForTimeout(1500);
    const s1 = await page.evaluate(() => ({ ...window.brackenmoor.stats }));
    assert.equal(s1.draws, s0.draws);
    assert.equal(s1.frames, s0.frames);
    // A tap wakes it: the next view is drawn.
    await tapObject(page, '#LeftArrow');
    await page.waitForFunction((d) => window.brackenmoor.stats.draws > d, s1.draws);
  });

  test('an item picked up is back in the bar after a reload and continue', async (t) => {
    await page.waitForFunction(() => window.brackenmoor.stats.commits > 0);
    // The first pick-up that a touch reaches (some lie under covers until a spot opens).
    let item = null;
    for (let k = 0; k < 12 && !item; ++k) {
      const pick = await driver(page, `locate Pickupobj#${k}`);
      if (!pick.ok) break;
      await driver(page, `goto ${pick.panel}`);
      const r = await page.evaluate((o) => window.brackenmoor.rect(o), `Pickupobj#${k}`);
      if (!r) continue;
      await page.touchscreen.tap(r.cx, r.cy);
      await settle(page, 300);
      item = (await driver(page, 'slots')).slots.find((s) => s.item !== null)?.item || null;
    }
    if (!item) {
      // Every pick-up still under a cover: pick the first one up through its own operation.
      const pick = await driver(page, 'locate Pickupobj#0');
      if (!pick.ok) { t.skip('no pick-up in the rooms'); return; }
      await driver(page, `goto ${pick.panel}`);
      assert.equal((await driver(page, 'call Pickupobj#0 OnclickObj')).ok, true);
      await settle(page, 300);
      item = (await driver(page, 'slots')).slots.find((s) => s.item !== null)?.item || null;
      assert.ok(item, 'the pick-up put its item into the bar');
    }
    await page.reload();
    await waitForTitle(page);
    await continueGame(page);
    assert.ok((await driver(page, 'slots')).slots.some((s) => s.item === item), `${item} is back in the bar`);
  });

  test('after a reload, continue brings the saved game back', async () => {
    const flagsBefore = await driver(page, 'flags');
    await page.reload();
    await waitForTitle(page);
    await continueGame(page);
    const flagsAfter = await driver(page, 'flags');
    assert.deepEqual(flagsAfter, flagsBefore);
    assert.equal(flagsAfter.gimmick.at(-1), true, 'the fresh start\'s mark survived the reload');
  });

  test('a save still in flight when the page went away is taken over at the next start', async () => {
    const contents = await page.evaluate(() => JSON.parse(window.brackenmoor.driver('store keys')).keys);
    const journal = { seq: 1, contents: { webjournal: 'late' } };
    for (const k of contents) journal.contents[k] = (await driver(page, `store get ${k}`)).value;
    // Left as by a page closed mid-commit: put in place before the next start's scripts run.
    await page.addInitScript((j) => {
      if (!sessionStorage.getItem('leave-journal')) return;
      sessionStorage.removeItem('leave-journal');
      localStorage.setItem('brackenmoor.journal', JSON.stringify(j));
    }, journal);
    await page.evaluate(() => sessionStorage.setItem('leave-journal', '1'));
    await page.reload();
    await waitForTitle(page);
    assert.equal((await driver(page, 'store get webjournal')).value, 'late');
    await page.waitForFunction(() => localStorage.getItem('brackenmoor.journal') === null);
    assert.equal(await savedInIndexedDb(page, 'webjournal'), 'late');
    assert.equal((await driver(page, 'store delete webjournal')).ok, true);
  });

  test('a link opens in a new window without access to the game', async () => {
    await page.reload();
    await waitForTitle(page);
    await page.evaluate(() => {
      window.__opened = [];
      window.open = (...args) => { window.__opened.push(args); return null; };
    });
    await tapObject(page, '#LineLink');
    const opened = await page.evaluate(() => window.__opened);
    assert.equal(opened.length, 1);
    assert.equal(opened[0][0], 'https://example.invalid/brackenmoor/line');
    assert.equal(opened[0][1], '_blank');
    assert.match(opened[0][2], /noopener/);
  });

  test('the device facts name the language in English', async () => {
    const names = await page.evaluate(async () => {
      const m = await import('./' + window.brackenmoor.modules['device.js']);
      return [m.languageName('ja-JP'), m.languageName('en-GB'), m.languageName('fr'), m.deviceFacts('1.0').language];
    });
    assert.deepEqual(names.slice(0, 3), ['Japanese', 'English', 'French']);
    assert.equal(typeof names[3], 'string');
    assert.ok(names[3].length > 0);
  });

  test('a second tab is told the game is open elsewhere and never writes', async () => {
    const saved = await savedInIndexedDb(page, 'SaveData');
    const second = await context.newPage();
    watch(second, errors);
    await second.goto(url);
    await waitForTitle(second);
    assert.equal(await second.evaluate(() => document.getElementById('notice').hidden), false);
    assert.match(await second.evaluate(() => document.getElementById('notice').textContent), /別のタブ/);
    assert.equal((await driver(second, 'call savemanage CreateNewData')).ok, true);
    await second.waitForTimeout(300);
    assert.equal(await second.evaluate(() => window.brackenmoor.stats.commits), 0);
    assert.equal(await savedInIndexedDb(page, 'SaveData'), saved);
    await second.close();
  });

  test('with the network cut after a visit, a reload still starts the game', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith('brackenmoor-')));
    await page.reload();
    await waitForTitle(page);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the page is served by its worker');
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    const offline = await context.newPage();
    watch(offline, []);
    await offline.goto(url);
    await waitForTitle(offline);
    await continueGame(offline);
    server = null;
    await offline.close();
  });

  test('no page errors', () => {
    assert.deepEqual(errors, []);
  });
});

describe('the page asleep between steps', { skip: why || false }, () => {
  test('wakes for a delayed step when it is due, with the time slept counted', async () => {
    await withBrowser(async ({ browser, url }) => {
      const page = await (await browser.newContext(PHONE)).newPage();
      await page.clock.install();
      await page.goto(url);
      await page.clock.runFor(500);
      await waitForTitle(page);
      // A fresh title shows its menu 6 seconds after the start.
      await page.clock.runFor(2000);
      const framesAsleep = await page.evaluate(() => window.brackenmoor.stats.frames);
      await page.clock.runFor(2000);
      assert.equal(await page.evaluate(() => window.brackenmoor.stats.frames), framesAsleep, 'no frames while waiting');
      assert.equal((await driver(page, 'shown #titlemenu')).visible, false);
      await page.clock.runFor(2500);
      assert.equal((await driver(page, 'shown #titlemenu')).visible, true);
      assert.ok(await page.evaluate(() => window.brackenmoor.rect('#LineLink')), 'the menu is drawn');
    });
  });
});

describe('a new version of the bundle', { skip: why || false }, () => {
  test('replaces the offline cache whole', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bm-bundle-'));
    fs.cpSync(process.env.BM_WEB_BUNDLE, dir, { recursive: true });
    const { server, url } = await startServer(dir);
    const browser = await launch();
    try {
      const page = await (await browser.newContext(PHONE)).newPage();
      await page.goto(url);
      await waitForTitle(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const first = await page.evaluate(() => caches.keys());
      assert.equal(first.length, 1);
      const sw = path.join(dir, 'sw.js');
      const text = fs.readFileSync(sw, 'utf8');
      const version = /const VERSION = '([^']+)'/.exec(text)[1];
      fs.writeFileSync(sw, text.replace(`'${version}'`, `'${version}next'`));
      await page.reload();
      await page.waitForFunction((v) => caches.keys().then((k) => k.length === 1 && k[0] === 'brackenmoor-' + v),
        version + 'next', { timeout: 20000, polling: 200 });
      const cached = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
      assert.ok(cached >= 10, 'the new cache holds the whole bundle');
    } finally {
      await browser.close();
      server.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('the store without IndexedDB', { skip: why || false }, () => {
  test('falls back to localStorage under the same keys', async () => {
    await withBrowser(async ({ browser, url }) => {
      const context = await browser.newContext(PHONE);
      await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
      const page = await context.newPage();
      await page.goto(url);
      await waitForTitle(page);
      assert.equal(await page.evaluate(() => window.brackenmoor.storage()), 'localstorage');
      await tapObject(page, '#Taptostart_text');
      await waitForScene(page, 'SampleScene');
      const saved = await page.evaluate(() => localStorage.getItem('SaveData'));
      assert.ok(saved && JSON.parse(saved).gimmick.at(-1) === true);
      await page.reload();
      await waitForTitle(page);
      assert.equal((await driver(page, 'store get SaveData')).value, saved);
    });
  });
});

// The files the offline cache keeps, as the bundle's service worker lists them.
function cachedFiles(dir) {
  return JSON.parse(/const FILES = (\[.*?\]);/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1]);
}

describe('a first visit on a fresh profile', { skip: why || false }, () => {
  test('fetches every file once, compressed, and leaves the whole game cached', async () => {
    const served = [];
    const { server, url } = await startServer(process.env.BM_WEB_BUNDLE, { onRequest: (r) => served.push(r) });
    const browser = await launch();
    try {
      const page = await (await browser.newContext(PHONE)).newPage();
      await page.goto(url);
      await waitForTitle(page);
      const files = cachedFiles(process.env.BM_WEB_BUNDLE);
      await page.waitForFunction(async (n) => {
        const b = window.brackenmoor;
        const bundle = JSON.parse(document.getElementById('bundle').textContent);
        if (b.stats.packs < bundle.packs.length) return false;
        const keys = await caches.keys();
        return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === n;
      }, files.length, { timeout: 30000, polling: 200 });
      await page.waitForTimeout(300);
      const paths = served.map((r) => r.path);
      for (const f of files) assert.ok(paths.includes(f === './' ? '/index.html' : '/' + f), `${f} was fetched`);
      assert.deepEqual(fetchedTwice(served), [], 'no file crossed the network twice');
      assert.deepEqual(uncompressed(served), [], 'every text and wasm file came compressed');
      assert.ok(served.some((r) => r.encoding === 'br'), 'chromium takes Brotli');
    } finally {
      await browser.close();
      server.close();
    }
  });
});

describe('a second tab once the first has closed', { skip: why || false }, () => {
  test('takes over: waits for the game, then goes on from the stored record and saves', async () => {
    await withBrowser(async ({ browser, url }) => {
      const context = await browser.newContext(PHONE);
      const first = await context.newPage();
      await first.goto(url);
      await waitForTitle(first);
      await tapObject(first, '#Taptostart_text');
      await waitForScene(first, 'SampleScene');
      assert.equal((await driver(first, 'call savemanage SetGimmickFlag stagesave1')).ok, true);
      await first.waitForFunction(() => window.brackenmoor.stats.commits > 0);
      const stored = await driver(first, 'flags');

      const second = await context.newPage();
      await second.goto(url);
      await waitForTitle(second);
      const text = await second.evaluate(() => document.getElementById('notice').textContent);
      assert.match(text, /別のタブ/);
      assert.match(text, /閉じると/, 'the notice says this tab will take over');
      // Played here without saving, then dropped at the take-over.
      assert.equal((await driver(second, 'call savemanage CreateNewData')).ok, true);
      assert.equal(await second.evaluate(() => window.brackenmoor.stats.tookOver), 0);

      await first.close();
      await second.waitForFunction(() => window.brackenmoor.stats.tookOver === 1, null, { timeout: 20000 });
      await waitForScene(second, 'SampleScene');
      assert.equal(await second.evaluate(() => document.getElementById('notice').hidden), true);
      assert.deepEqual(await driver(second, 'flags'), stored, 'the stored record, as a continue reads it');
      const commits = await second.evaluate(() => window.brackenmoor.stats.commits);
      assert.equal((await driver(second, 'call savemanage SetGimmickFlag stagesave2')).ok, true);
      await second.waitForFunction((c) => window.brackenmoor.stats.commits > c, commits);
      assert.equal(JSON.parse(await savedInIndexedDb(second, 'SaveData')).gimmick.length, stored.gimmick.length);
    });
  });
});

describe('the page for every reader', { skip: why || false }, () => {
  test('zooms, names what its canvas shows, and says what it is', async () => {
    await withBrowser(async ({ browser, url }) => {
      const page = await (await browser.newContext(PHONE)).newPage();
      await page.goto(url);
      await waitForTitle(page);
      const facts = await page.evaluate(() => {
        const c = document.getElementById('screen');
        const meta = (n) => document.querySelector(`meta[name="${n}"]`)?.getAttribute('content') || '';
        return { viewport: meta('viewport'), description: meta('description'), role: c.getAttribute('role'),
          label: c.getAttribute('aria-label'), touch: getComputedStyle(c).touchAction,
          noscript: document.querySelector('noscript')?.textContent || '' };
      });
      assert.doesNotMatch(facts.viewport, /user-scalable\s*=\s*no|maximum-scale/);
      assert.ok(facts.description.length > 20, 'a meta description');
      assert.equal(facts.role, 'img');
      assert.match(facts.label, /タイトル画面/);
      assert.equal(facts.touch, 'manipulation');
      assert.match(facts.noscript, /JavaScript/);
      await tapObject(page, '#Taptostart_text');
      await waitForScene(page, 'SampleScene');
      await page.waitForFunction(() => !/タイトル画面/.test(document.getElementById('screen').getAttribute('aria-label')));
      assert.ok((await page.evaluate(() => document.getElementById('screen').getAttribute('aria-label'))).length > 12);
    });
  });
});

// The audit's own figures that do not depend on the machine's speed; its performance score and
// timings are measured by tools/web/web_measure.mjs, not asserted here.
const noLighthouse = await import('lighthouse').then(() => false, () => 'lighthouse is not installed (npm install)');
describe('Lighthouse in its default mobile mode', { skip: why || noLighthouse || false }, () => {
  test('scores accessibility, best practices and SEO, with every file sent once and compressed', async () => {
    const served = [];
    const { server, url } = await startServer(process.env.BM_WEB_BUNDLE, { onRequest: (r) => served.push(r) });
    try {
      const r = await runLighthouse(url);
      console.log(`# lighthouse: ${JSON.stringify(r.scores)} ${JSON.stringify(r.timings)}`);
      assert.ok(r.scores.accessibility >= 0.95, `accessibility ${r.scores.accessibility}: ${r.failing.accessibility}`);
      assert.equal(r.scores.bestPractices, 1, `best practices: ${r.failing.bestPractices}`);
      assert.ok(r.scores.seo >= 0.9, `SEO ${r.scores.seo}: ${r.failing.seo}`);
      assert.equal(r.textCompression, 1, 'the audit finds no text to compress');
      // The screen's box is placed by the page's style before the script sizes it.
      assert.ok(r.timings.cls < 0.01, `layout shift ${r.timings.cls}`);
      assert.deepEqual(uncompressed(served), [], 'every text and wasm response is compressed');
      // The audit navigates twice (its back-forward cache check), and the browser then asks
      // whether the worker changed: a 304 without the file, so only bodies are counted here.
      assert.deepEqual(fetchedTwice(served, { bodies: true }), [], 'no file sent twice');
      assert.ok(served.length >= 10, 'the audit loaded the game');
    } finally {
      server.close();
    }
  });
});

describe('a scene whose pack is still on its way', { skip: why || false }, () => {
  test('waits with the loading bar, then starts once its pack is in', async () => {
    await withBrowser(async ({ browser, url }) => {
      // Without the offline cache, whose worker would fetch the pack past the page's gate.
      const page = await (await browser.newContext({ ...PHONE, serviceWorkers: 'block' })).newPage();
      let release;
      const gate = new Promise((resolve) => { release = resolve; });
      await page.route(/content-samplescene\.[0-9a-f]+\.pack$/, async (route) => { await gate; await route.continue(); });
      await page.goto(url);
      await waitForTitle(page);
      await tapObject(page, '#Taptostart_text');
      await page.waitForFunction(() => !document.getElementById('loading').hidden);
      assert.equal(await page.evaluate(() => window.brackenmoor.scene), 'Title');
      release();
      await waitForScene(page, 'SampleScene');
      assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
      assert.equal((await driver(page, 'shown op_manager')).ok, true, 'the main scene began with its opening');
    });
  });
});

describe('a stored record that does not read', { skip: why || false }, () => {
  test('is kept aside before the first save replaces it, the last few of them', async () => {
    await withBrowser(async ({ browser, url }) => {
      const page = await (await browser.newContext(PHONE)).newPage();
      await page.goto(url);
      await waitForTitle(page);
      assert.deepEqual(await keptInIndexedDb(page), []);
      const damaged = (n) => `{"getItems":[],"useItem":[],"gimmick":[trve,${n}]}`;
      // Damage as a disk or an old version could leave it, stored through the game's own store.
      const store = async (text) => {
        const c = await page.evaluate(() => window.brackenmoor.stats.commits);
        assert.equal((await driver(page, `store set SaveData ${text}`)).ok, true);
        await page.waitForFunction((n) => window.brackenmoor.stats.commits > n, c);
        assert.equal(await savedInIndexedDb(page, 'SaveData'), text);
      };
      await store(damaged(1));
      await page.reload();
      await waitForTitle(page);
      await page.waitForFunction(() => window.brackenmoor.stats.keptAside === 1);
      // The player starts anew: the record is replaced, the damaged text stays kept.
      assert.equal((await driver(page, 'call hazimekaratuzukikara OnStartButton2')).ok, true);
      await waitForScene(page, 'SampleScene');
      await page.waitForFunction(() => window.brackenmoor.stats.commits > 0);
      assert.equal(JSON.parse(await savedInIndexedDb(page, 'SaveData')).gimmick.length, 160);
      assert.deepEqual(await keptInIndexedDb(page), [{ key: 'SaveData', value: damaged(1) }]);
      // Read again on the next start (the same text is not kept twice), then more damage.
      for (let n = 2; n <= 7; ++n) {
        await store(damaged(n));
        await page.reload();
        await waitForTitle(page);
        await page.waitForFunction(() => window.brackenmoor.stats.keptAside === 1);
      }
      const kept = await keptInIndexedDb(page);
      assert.deepEqual(kept.map((k) => k.value), [3, 4, 5, 6, 7].map(damaged), 'the last five, oldest first');
      assert.equal(await page.evaluate(() => localStorage.getItem('brackenmoor.kept')), null, 'none left pending');
      const keys = (await driver(page, 'store keys')).keys;
      assert.ok(keys.includes('SaveData') && !keys.some((k) => /kept|bad/.test(k)), 'the store\'s own keys are as before');
    });
  });
});
