#!/usr/bin/env node
// Where the main scene's loads in the page go: a CPU profile (DevTools' sampling profiler,
// 50 µs a sample) around the first `scene SampleScene` after the idle read-ahead and around
// the later ones, summed by function (self time). A bundle linked with --profiling-funcs
// names the wasm's functions.
//   node tools/benchmarks/web_load_profile.mjs BUNDLE_DIR [--runs 3] [--top 40]
import { launch, startServer, visitTitle } from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
let dir = null, runs = 3, top = 40;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--runs') runs = Number(argv[++i]);
  else if (argv[i] === '--top') top = Number(argv[++i]);
  else dir = argv[i];
}
if (!dir || !(runs > 0)) { console.error('usage: web_load_profile.mjs BUNDLE_DIR [--runs N] [--top N]'); process.exit(2); }

// Self time by function name over a profile's samples (ms).
function selfTimes(profile, into) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas;
  for (let i = 0; i < profile.samples.length; ++i) {
    const n = byId.get(profile.samples[i]);
    const f = n.callFrame;
    const name = (f.functionName || '(anonymous)') + (f.url ? ' ' + f.url.split('/').pop() : '');
    into.set(name, (into.get(name) || 0) + (dt[i + 1] ?? 0) / 1000);
  }
}

const load = (page) => page.evaluate(() => {
  const t0 = performance.now();
  const r = JSON.parse(window.brackenmoor.driver('scene SampleScene'));
  if (!r.ok) throw new Error('scene SampleScene: ' + r.error);
  return performance.now() - t0;
});

const { server, url } = await startServer(dir);
const browser = await launch();
const first = new Map(), later = new Map();
let firstMs = 0, laterMs = 0, laterCount = 0;
try {
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await visitTitle(browser, url);
    await page.waitForFunction(() => performance.getEntriesByName('bm:read-ahead').length >= 1, null, { timeout: 60000 });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
    for (let k = 0; k < 4; ++k) {
      await cdp.send('Profiler.start');
      const ms = await load(page);
      const { profile } = await cdp.send('Profiler.stop');
      if (k === 0) { firstMs += ms; selfTimes(profile, first); } else { laterMs += ms; ++laterCount; selfTimes(profile, later); }
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const show = (title, m, n) => {
  const rows = [...m.entries()].sort((a, b) => b[1] - a[1]).slice(0, top);
  const all = [...m.values()].reduce((a, b) => a + b, 0);
  console.log(`${title}: ${(all / n).toFixed(1)} ms sampled a load`);
  for (const [k, v] of rows) console.log(`  ${(v / n).toFixed(2).padStart(7)} ms  ${(100 * v / all).toFixed(1).padStart(5)} %  ${k}`);
};
console.log(`first load ${(firstMs / runs).toFixed(1)} ms, later ${(laterMs / laterCount).toFixed(1)} ms (means)`);
show('first load', first, runs);
show('later loads', later, laterCount);
