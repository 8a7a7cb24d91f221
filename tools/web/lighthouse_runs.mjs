#!/usr/bin/env node
// Lighthouse's mobile run (4x CPU slowdown, simulated throttling) several times over one or
// more bundles, taken in turn so that each bundle sees the same machine load: per run the
// performance score, total blocking time, largest contentful paint and the tasks over 50 ms.
//   node tools/web/lighthouse_runs.mjs BUNDLE_DIR [BUNDLE_DIR ...] [--runs 5] [--json FILE]
import fs from 'node:fs';
import os from 'node:os';
import { startServer } from '../../tests/web/phone.mjs';
import { runLighthouse } from './lighthouse.mjs';

const argv = process.argv.slice(2);
const dirs = [];
let runs = 5, jsonOut = null;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--runs') runs = Number(argv[++i]);
  else if (argv[i] === '--json') jsonOut = argv[++i];
  else dirs.push(argv[i]);
}
if (!dirs.length || !(runs > 0)) {
  console.error('usage: lighthouse_runs.mjs BUNDLE_DIR [BUNDLE_DIR ...] [--runs N] [--json FILE]');
  process.exit(2);
}

const servers = [];
for (const d of dirs) servers.push(await startServer(d));
const results = dirs.map(() => []);
try {
  for (let run = 0; run < runs; ++run) {
    for (let b = 0; b < dirs.length; ++b) {
      const load = os.loadavg()[0];
      const r = await runLighthouse(servers[b].url);
      const row = { run: run + 1, bundle: dirs[b], load: Number(load.toFixed(2)), performance: r.scores.performance,
        tbt: Math.round(r.timings.tbt), lcp: Math.round(r.timings.lcp),
        longTasks: r.longTasks.filter((t) => t.ms > 50).map((t) => `${Math.round(t.ms)} ${t.url.split('/').pop() || t.url}`) };
      results[b].push(row);
      console.log(JSON.stringify(row));
    }
  }
} finally {
  for (const s of servers) s.server.close();
}
console.log('\n| Run | Load | ' + dirs.map((d) => `${d}: performance / TBT / LCP / tasks > 50 ms`).join(' | ') + ' |');
console.log('|---|---|' + dirs.map(() => '---|').join(''));
for (let run = 0; run < runs; ++run) {
  const cells = results.map((rs) => {
    const r = rs[run];
    return `${r.performance.toFixed(2)} / ${r.tbt.toLocaleString('en')} ms / ${r.lcp.toLocaleString('en')} ms / ${r.longTasks.join(', ') || 'none'}`;
  });
  console.log(`| ${run + 1} | ${results[0][run].load} | ${cells.join(' | ')} |`);
}
if (jsonOut) fs.writeFileSync(jsonOut, JSON.stringify(results, null, 2));
