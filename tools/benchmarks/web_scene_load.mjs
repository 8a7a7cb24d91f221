#!/usr/bin/env node
// The main scene's load in the page (headless chromium on a phone's screen): the first load,
// once the page has read the scene ahead in idle time, and the later loads, each timed around
// the page's driver command `scene SampleScene`; medians over fresh pages.
//   node tools/benchmarks/web_scene_load.mjs BUNDLE_DIR [--runs 5] [--later 5]
import { launch, startServer, visitTitle } from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
let dir = null, runs = 5, later = 5;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--runs') runs = Number(argv[++i]);
  else if (argv[i] === '--later') later = Number(argv[++i]);
  else dir = argv[i];
}
if (!dir || !(runs > 0) || !(later > 0)) { console.error('usage: web_scene_load.mjs BUNDLE_DIR [--runs N] [--later N]'); process.exit(2); }
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// One `scene SampleScene` through the page's driver, timed inside the page, and of that the
// time the page took to paint the frame drawn with it (the page's statistics).
const timedLoad = (page) => page.evaluate(() => {
  const stats = window.brackenmoor.stats;
  const paints = stats.lastPaintMs;
  const t0 = performance.now();
  const r = JSON.parse(window.brackenmoor.driver('scene SampleScene'));
  if (!r.ok) throw new Error('scene SampleScene: ' + r.error);
  return { ms: performance.now() - t0, paint: stats.lastPaintMs !== paints ? stats.lastPaintMs : 0,
    list: stats.lastListMs };
});
// The read-ahead is done when the page has marked it (every later pack read, its glyphs warmed).
const readAhead = (page) => page.waitForFunction(
  () => performance.getEntriesByName('bm:read-ahead').length >= 1, null, { timeout: 60000 });

const { server, url } = await startServer(dir);
const browser = await launch();
const first = [], rest = [], prepare = [], firstPaint = [], restPaint = [];
try {
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await visitTitle(browser, url);
    await readAhead(page);
    prepare.push(await page.evaluate(() => [...performance.getEntriesByName('bm:prepare'), ...performance.getEntriesByName('bm:glyphs')]
      .map((e) => e.duration)));
    const f = await timedLoad(page);
    first.push(f.ms);
    firstPaint.push(f.paint);
    for (let k = 0; k < later; ++k) {
      const r = await timedLoad(page);
      rest.push(r.ms);
      restPaint.push(r.paint);
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`SampleScene first load in the page: median ${median(first).toFixed(1)} ms (${first.map((x) => x.toFixed(1)).join(', ')})`);
console.log(`of which the page's paint of its frame: first ${median(firstPaint).toFixed(1)} ms, later ${median(restPaint).toFixed(1)} ms`);
console.log(`later loads: median ${median(rest).toFixed(1)} ms, from ${Math.min(...rest).toFixed(1)} to ${Math.max(...rest).toFixed(1)}`);
console.log(`read ahead in idle time (nodes, pictures, clips, a build dropped, glyphs): ${prepare.map((p) => p.map((x) => x.toFixed(0)).join('/')).join(', ')} ms`);
