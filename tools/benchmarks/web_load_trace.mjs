#!/usr/bin/env node
// What the browser itself does in the main scene's first load in the page and in the one after
// (a chromium trace: V8's compile, tier-up and code-patching events on the page's thread), and
// which wasm functions the first load compiles for the first time (lazily, on the page's
// thread), named from the module's name section when it has one (--profiling-funcs).
//   node tools/benchmarks/web_load_trace.mjs BUNDLE_DIR [--top 25]
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, startServer, visitTitle } from '../../tests/web/phone.mjs';

const argv = process.argv.slice(2);
let dir = null, top = 25;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--top') top = Number(argv[++i]);
  else dir = argv[i];
}
if (!dir) { console.error('usage: web_load_trace.mjs BUNDLE_DIR [--top N]'); process.exit(2); }

// Function names by index from a wasm module's "name" section (empty without one).
function wasmNames(buf) {
  const names = new Map();
  let i = 8;
  const leb = () => { let r = 0, s = 0, b; do { b = buf[i++]; r += (b & 0x7f) * 2 ** s; s += 7; } while (b & 0x80); return r; };
  while (i < buf.length) {
    const id = buf[i++], size = leb(), end = i + size;
    if (id === 0) {
      const nl = leb(), name = buf.subarray(i, i + nl).toString(); i += nl;
      while (name === 'name' && i < end) {
        const sub = buf[i++], ss = leb(), se = i + ss;
        if (sub === 1) for (let n = leb(); n > 0; --n) { const idx = leb(), l = leb(); names.set(idx, buf.subarray(i, i + l).toString()); i += l; }
        i = se;
      }
    }
    i = end;
  }
  return names;
}
const wasmFile = readdirSync(dir).find((f) => f.endsWith('.wasm'));
const names = wasmNames(readFileSync(join(dir, wasmFile)));

const { server, url } = await startServer(dir);
const browser = await launch();
let trace, times = [];
try {
  const { context, page } = await visitTitle(browser, url);
  await page.waitForFunction(() => performance.getEntriesByName('bm:read-ahead').length >= 1, null, { timeout: 60000 });
  await page.waitForTimeout(500);
  await browser.startTracing(page, { categories: ['devtools.timeline', 'v8', 'v8.wasm', 'blink.user_timing',
    'disabled-by-default-v8.compile', 'disabled-by-default-v8.gc'] });
  for (let k = 0; k < 2; ++k) {
    times.push(await page.evaluate((k) => {
      performance.mark('bm:trace-load' + k);
      const t0 = performance.now();
      const r = JSON.parse(window.brackenmoor.driver('scene SampleScene'));
      if (!r.ok) throw new Error('scene SampleScene: ' + r.error);
      const ms = performance.now() - t0;
      performance.measure('bm:trace-load' + k, 'bm:trace-load' + k);
      return ms;
    }, k));
    await page.waitForTimeout(300);
  }
  trace = JSON.parse((await browser.stopTracing()).toString());
  await context.close();
} finally {
  await browser.close();
  server.close();
}
const events = trace.traceEvents ?? trace;
const main = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain')
  .map((e) => `${e.pid}:${e.tid}`));
for (let k = 0; k < 2; ++k) {
  const marks = events.filter((e) => e.name === 'bm:trace-load' + k && (e.ph === 'b' || e.ph === 'e'));
  const b = marks.find((e) => e.ph === 'b')?.ts, en = marks.find((e) => e.ph === 'e')?.ts;
  if (b === undefined || en === undefined) { console.log(`load ${k}: no measure in the trace`); continue; }
  const inside = events.filter((e) => e.ph === 'X' && main.has(`${e.pid}:${e.tid}`) && e.ts >= b && e.ts + (e.dur ?? 0) <= en + 1);
  const sum = new Map();
  for (const e of inside) { const s = sum.get(e.name) ?? [0, 0]; s[0] += e.dur ?? 0; s[1]++; sum.set(e.name, s); }
  console.log(`${k === 0 ? 'first' : 'second'} load: ${times[k].toFixed(1)} ms; the browser's own events on the page's thread:`);
  for (const [name, [us, n]] of [...sum].sort((a, c) => c[1][0] - a[1][0]).slice(0, 12))
    console.log(`  ${(us / 1000).toFixed(2).padStart(7)} ms  x${String(n).padStart(4)}  ${name}`);
  const lazy = inside.filter((e) => e.name === 'wasm.CompileLazy');
  if (k === 0 && lazy.length) {
    const byFn = new Map();
    for (const e of lazy) { const n = names.get(e.args.func_index) ?? `function ${e.args.func_index}`; byFn.set(n, (byFn.get(n) ?? 0) + e.dur); }
    console.log(`  compiled lazily: ${lazy.length} functions, ${(lazy.reduce((a, e) => a + e.dur, 0) / 1000).toFixed(2)} ms; the longest:`);
    for (const [n, us] of [...byFn].sort((a, c) => c[1] - a[1]).slice(0, top))
      console.log(`    ${(us / 1000).toFixed(2).padStart(6)} ms  ${n.slice(0, 140)}`);
  }
}
