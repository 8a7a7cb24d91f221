#!/usr/bin/env node
// The main scene's load in the page (headless chromium on a phone's screen): the first load,
// once the page has read the scene ahead in idle time, and the later loads, each timed around
// the page's driver command `scene SampleScene`; medians over fresh pages.
//   node tools/benchmarks/web_scene_load.mjs BUNDLE_DIR [--runs 5] [--later 5]
import { launch, PHONE, startServer, waitForTitle } from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
let dir = null, runs = 5, later = 5;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--runs') runs = Number(argv[++i]);
  else if (argv[i] === '--later') later = Number(argv[++i]);
  else dir = argv[i];
}
if (!dir || !(runs > 0) || !(later > 0)) { console.error('usage: web_scene_load.mjs BUNDLE_DIR [--runs N] [--later N]'); process.exit(2); }
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// One `scene SampleScene` through the page's driver, timed inside the page.
const timedLoad = (page) => page.evaluate(() => {
  const t0 = performance.now();
  const r = JSON.parse(window.brackenmoor.driver('scene SampleScene'));
  if (!r.ok) throw new Error('scene SampleScene: ' + r.error);
  return performance.now() - t0;
});
// The read-ahead is done when the page has measured its three parts for the scene.
const readAhead = (page) => page.waitForFunction(
  () => performance.getEntriesByName('bm:prepare').length >= 3, null, { timeout: 60000 });

const { server, url } = await startServer(dir);
const browser = await launch();
const first = [], rest = [], prepare = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.goto(url);
    await waitForTitle(page);
    await readAhead(page);
    prepare.push(await page.evaluate(() => performance.getEntriesByName('bm:prepare').map((e) => e.duration)));
    first.push(await timedLoad(page));
    for (let k = 0; k < later; ++k) rest.push(await timedLoad(page));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`SampleScene first load in the page: median ${median(first).toFixed(1)} ms (${first.map((x) => x.toFixed(1)).join(', ')})`);
console.log(`later loads: median ${median(rest).toFixed(1)} ms, from ${Math.min(...rest).toFixed(1)} to ${Math.max(...rest).toFixed(1)}`);
console.log(`read ahead in idle time (nodes, pictures, clips): ${prepare.map((p) => p.map((x) => x.toFixed(0)).join('/')).join(', ')} ms`);
