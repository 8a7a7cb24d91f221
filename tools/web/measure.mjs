#!/usr/bin/env node
// Measures the web bundle in Debian's chromium on a phone's screen: the gzipped size of each
// file the page downloads, the time from navigation to the title being drawn, and the time
// from a tap to the next drawn frame. Prints a table; --json FILE also writes the numbers.
//   node tools/web/measure.mjs BUNDLE_DIR [--runs 5] [--json FILE]
import fs from 'node:fs';
import { measure } from '../../tests/web/sizes.mjs';
import { launch, PHONE, startServer, driver, waitForTitle, waitForScene, tapObject, settle } from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
let dir = null, runs = 5, jsonOut = null;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--runs') runs = Number(argv[++i]);
  else if (argv[i] === '--json') jsonOut = argv[++i];
  else dir = argv[i];
}
if (!dir || !(runs > 0)) { console.error('usage: measure.mjs BUNDLE_DIR [--runs N] [--json FILE]'); process.exit(2); }

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// Time from the tap's event to the frame that shows its result on screen.
async function tapToFrame(page, object) {
  await settle(page, 300);
  const before = await page.evaluate(() => window.brackenmoor.stats.draws);
  await tapObject(page, object);
  await page.waitForFunction((d) => window.brackenmoor.stats.draws > d, before);
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
    resolve({ drawn: window.brackenmoor.stats.lastDrawAt - window.brackenmoor.stats.lastTapAt,
      shown: performance.now() - window.brackenmoor.stats.lastTapAt }))));
}

const { server, url } = await startServer(dir);
const browser = await launch();
const title = [], drawn = [], shown = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.goto(url);
    await waitForTitle(page);
    title.push(await page.evaluate(() => window.brackenmoor.stats.titleDrawnAt));
    await tapObject(page, '#Taptostart_text');
    await waitForScene(page, 'SampleScene');
    await driver(page, 'goto Panel0');
    for (const arrow of ['#RightArrow', '#RightArrow', '#LeftArrow']) {
      const t = await tapToFrame(page, arrow);
      drawn.push(t.drawn);
      shown.push(t.shown);
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const files = measure(dir);
const result = {
  files: files.map((f) => ({ name: f.name, bytes: f.bytes, gzip: f.gzip })),
  navigationToTitleMs: { median: median(title), all: title },
  tapToDrawMs: { median: median(drawn), all: drawn },
  tapToShownFrameMs: { median: median(shown), all: shown },
};
for (const f of files) console.log(`${f.name.padEnd(22)} ${String(f.bytes).padStart(8)} B  ${String(f.gzip).padStart(7)} B gzipped`);
console.log(`navigation to title drawn: median ${median(title).toFixed(1)} ms over ${runs} loads`);
console.log(`tap to canvas drawn: median ${median(drawn).toFixed(1)} ms; tap to the next frame on screen: median ${median(shown).toFixed(1)} ms`);
if (jsonOut) fs.writeFileSync(jsonOut, JSON.stringify(result, null, 2) + '\n');
