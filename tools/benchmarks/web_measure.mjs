#!/usr/bin/env node
// The web build in Debian's chromium on a phone's screen: the gzipped size of every file the
// page downloads, the time from navigation to the title drawn, from a tap on an arrow (play
// begun) to the next drawn frame, the main-thread time of one progress save (the setter
// through the page's driver interface, and until IndexedDB has committed it), and the
// frames drawn in ten idle seconds on the title and in the first room (goal: none).
//   node tools/benchmarks/web_measure.mjs BUNDLE_DIR [--runs 5] [--saves 20] [--json FILE]
import fs from 'node:fs';
import { measure } from '../../tests/web/sizes.mjs';
import { launch, startServer, driver, visitTitle, waitForScene, tapObject, settle } from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
let dir = null, saves = 20, runs = 5, jsonOut = null;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--runs') runs = Number(argv[++i]);
  else if (argv[i] === '--saves') saves = Number(argv[++i]);
  else if (argv[i] === '--json') jsonOut = argv[++i];
  else dir = argv[i];
}
if (!dir || !(saves > 0) || !(runs > 0)) { console.error('usage: web_measure.mjs BUNDLE_DIR [--runs N] [--saves N] [--json FILE]'); process.exit(2); }

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// Engine frames and canvas draws during ten seconds with nothing happening.
async function idleTenSeconds(page) {
  await settle(page, 1000, 30000);
  const before = await page.evaluate(() => ({ ...window.brackenmoor.stats }));
  await page.waitForTimeout(10000);
  const after = await page.evaluate(() => ({ ...window.brackenmoor.stats }));
  return { frames: after.frames - before.frames, draws: after.draws - before.draws };
}

// One setter: the synchronous part on the main thread, then the time until the commit is done.
async function oneSave(page, flag) {
  return page.evaluate((f) => new Promise((resolve) => {
    const b = window.brackenmoor;
    const commits = b.stats.commits;
    const t0 = performance.now();
    const answer = JSON.parse(b.driver('call savemanage SetGimmickFlag ' + f));
    const t1 = performance.now();
    const poll = () => {
      if (b.stats.commits > commits) resolve({ ok: answer.ok, sync: t1 - t0, committed: performance.now() - t0 });
      else setTimeout(poll, 0);
    };
    poll();
  }), flag);
}

// Time from the tap's event to the canvas drawn, and to the next frame on screen after it.
async function tapToFrame(page, object) {
  await settle(page, 300);
  const before = await page.evaluate(() => window.brackenmoor.stats.draws);
  await tapObject(page, object);
  await page.waitForFunction((d) => window.brackenmoor.stats.draws > d, before);
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
    resolve({ drawn: window.brackenmoor.stats.lastDrawAt - window.brackenmoor.stats.lastTapAt,
      shown: performance.now() - window.brackenmoor.stats.lastTapAt }))));
}

// Into the main scene with play begun, so that the first entry's panel no longer covers the rooms.
async function enterPlay(page) {
  await tapObject(page, '#Taptostart_text');
  await waitForScene(page, 'SampleScene');
  await driver(page, 'call savemanage SetGimmickFlag stagesave1');
  await driver(page, 'scene SampleScene');
  await driver(page, 'goto Panel0');
}

const { server, url } = await startServer(dir);
const browser = await launch();
let result;
const title = [], drawn = [], shown = [];
try {
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await visitTitle(browser, url);
    title.push(await page.evaluate(() => window.brackenmoor.stats.titleDrawnAt));
    await enterPlay(page);
    for (const arrow of ['#RightArrow', '#RightArrow', '#LeftArrow']) {
      const t = await tapToFrame(page, arrow);
      drawn.push(t.drawn);
      shown.push(t.shown);
    }
    await context.close();
  }
  const { context, page } = await visitTitle(browser, url);
  // The title's first-run steps end 6 s after it opens; the idle window starts after them.
  const early = await idleTenSeconds(page);
  const titleIdle = await idleTenSeconds(page);
  await enterPlay(page);
  const roomIdle = await idleTenSeconds(page);
  const flags = ['image_menu', 'image_greenpeace', 'osizyun_kazari', 'osizyun_panda', 'word_mado_hope'];
  const sync = [], committed = [];
  for (let i = 0; i < saves; ++i) {
    const s = await oneSave(page, flags[i % flags.length]);
    if (!s.ok) throw new Error('the setter was refused');
    sync.push(s.sync);
    committed.push(s.committed);
  }
  await context.close();
  const files = measure(dir).map((f) => ({ name: f.name, bytes: f.bytes, gzip: f.gzip }));
  result = { files, navigationToTitleMs: { median: median(title), all: title },
    tapToDrawMs: { median: median(drawn), all: drawn }, tapToShownFrameMs: { median: median(shown), all: shown },
    titleFirstTenSecondsAtRest: early, titleIdle, roomIdle, saveMainThreadMs: { median: median(sync), max: Math.max(...sync) },
    saveCommittedMs: { median: median(committed), max: Math.max(...committed) }, saves };
} finally {
  await browser.close();
  server.close();
}
for (const f of result.files) console.log(`${f.name.padEnd(22)} ${String(f.bytes).padStart(8)} B  ${String(f.gzip).padStart(7)} B gzipped`);
console.log(`total gzipped: ${result.files.reduce((a, f) => a + f.gzip, 0)} B`);
console.log(`navigation to title drawn: median ${median(title).toFixed(1)} ms over ${runs} loads`);
console.log(`tap to canvas drawn: median ${median(drawn).toFixed(1)} ms; tap to the next frame on screen: median ${median(shown).toFixed(1)} ms`);
console.log(`ten seconds on the title from its first rest: ${result.titleFirstTenSecondsAtRest.frames} frames, ${result.titleFirstTenSecondsAtRest.draws} draws (its first-run steps end at 6 s)`);
console.log(`ten idle seconds on the title after them: ${result.titleIdle.frames} frames, ${result.titleIdle.draws} draws`);
console.log(`ten idle seconds in the first room: ${result.roomIdle.frames} frames, ${result.roomIdle.draws} draws`);
console.log(`one save: main thread median ${result.saveMainThreadMs.median.toFixed(3)} ms (max ${result.saveMainThreadMs.max.toFixed(3)}), ` +
  `committed in IndexedDB median ${result.saveCommittedMs.median.toFixed(2)} ms over ${saves} saves`);
if (jsonOut) fs.writeFileSync(jsonOut, JSON.stringify(result, null, 2) + '\n');
