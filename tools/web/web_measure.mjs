#!/usr/bin/env node
// The web bundle as a phone on a real network gets it, in Debian's chromium: for a fresh visit
// on loopback and throttled through the DevTools protocol (9 Mbps / 40 ms and 1.6 Mbps /
// 150 ms), the time to the title drawn, the bytes and requests that crossed the wire, the
// main-thread tasks over 50 ms and the first paint's own time; then Lighthouse's mobile run
// (scores and timings). Prints a table and, with --json, writes the figures.
//   node tools/web/web_measure.mjs BUNDLE_DIR [--runs 3] [--no-lighthouse] [--json FILE]
import fs from 'node:fs';
import { launch, PHONE, startServer, waitForTitle } from '../../tests/web/phone.mjs';
import { runLighthouse } from './lighthouse.mjs';

export const PROFILES = [
  { name: 'loopback', latency: 0, bps: 0 },
  { name: '9 Mbps / 40 ms', latency: 40, bps: 9e6 },
  { name: '1.6 Mbps / 150 ms', latency: 150, bps: 1.6e6 },
];

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// Collects the page's long tasks from its first moment on.
const LONG_TASKS = () => {
  window.__longTasks = [];
  try {
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__longTasks.push({ at: e.startTime, ms: e.duration }); })
      .observe({ type: 'longtask', buffered: true });
  } catch (e) { /* no long task timing */ }
};

// One fresh visit under a profile: a new browser context (empty caches) throttled by DevTools.
export async function visit(browser, url, profile, served = []) {
  const from = served.length;
  const context = await browser.newContext(PHONE);
  await context.addInitScript(LONG_TASKS);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
  if (profile.bps > 0) {
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: profile.latency,
      downloadThroughput: profile.bps / 8, uploadThroughput: profile.bps / 8 });
  }
  let wire = 0, requests = 0;
  cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; requests++; });
  await page.goto(url);
  await waitForTitle(page).catch(() => {});
  const r = await page.evaluate(() => ({
    title: window.brackenmoor.stats.titleDrawnAt,
    firstPaint: window.brackenmoor.stats.firstPaintMs,
    longTasks: window.__longTasks.filter((t) => t.at < window.brackenmoor.stats.titleDrawnAt + 1),
  }));
  // Let the rest of the first visit (later packs, the offline cache) finish and count it too.
  await page.waitForTimeout(profile.bps > 0 ? 4000 : 1500);
  await context.close();
  // What the server sent, the offline cache's own requests included (the page's DevTools
  // session does not see the service worker's).
  const mine = served.slice(from);
  return { ...r, wire, requests, servedRequests: mine.length, servedBytes: mine.reduce((n, s) => n + s.bytes, 0) };
}

async function main() {
  const argv = process.argv.slice(2);
  let dir = null, runs = 3, lh = true, jsonOut = null;
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--runs') runs = Number(argv[++i]);
    else if (argv[i] === '--no-lighthouse') lh = false;
    else if (argv[i] === '--json') jsonOut = argv[++i];
    else dir = argv[i];
  }
  if (!dir || !(runs > 0)) { console.error('usage: web_measure.mjs BUNDLE_DIR [--runs N] [--no-lighthouse] [--json FILE]'); process.exit(2); }
  const served = [];
  const { server, url } = await startServer(dir, { onRequest: (s) => served.push(s) });
  const out = { profiles: [] };
  try {
    const browser = await launch();
    try {
      for (const p of PROFILES) {
        const vs = [];
        for (let i = 0; i < runs; ++i) vs.push(await visit(browser, url, p, served));
        const row = {
          profile: p.name,
          titleMs: Math.round(median(vs.map((v) => v.title))),
          firstPaintMs: median(vs.map((v) => v.firstPaint ?? NaN)),
          longestTaskMs: Math.round(Math.max(0, ...vs.flatMap((v) => v.longTasks.map((t) => t.ms)))),
          longTasks: median(vs.map((v) => v.longTasks.length)),
          wireBytes: median(vs.map((v) => v.wire)),
          requests: median(vs.map((v) => v.requests)),
          servedRequests: median(vs.map((v) => v.servedRequests)),
          servedBytes: median(vs.map((v) => v.servedBytes)),
        };
        out.profiles.push(row);
        console.log(JSON.stringify(row));
      }
    } finally {
      await browser.close();
    }
    if (lh) {
      const r = await runLighthouse(url);
      out.lighthouse = { scores: r.scores, timings: r.timings, longTasks: r.longTasks, failing: r.failing };
      console.log(JSON.stringify(out.lighthouse));
    }
  } finally {
    server.close();
  }
  console.log('\n| Profile | Title drawn | Longest task | Tasks > 50 ms | Page: bytes on the wire, requests | Server: bytes sent, requests |');
  console.log('|---|---|---|---|---|---|');
  for (const r of out.profiles)
    console.log(`| ${r.profile} | ${r.titleMs} ms | ${r.longestTaskMs} ms | ${r.longTasks} | ${r.wireBytes.toLocaleString('en')}, ${r.requests} | ${r.servedBytes.toLocaleString('en')}, ${r.servedRequests} |`);
  if (jsonOut) fs.writeFileSync(jsonOut, JSON.stringify(out, null, 2));
}

if (import.meta.url === `file://${process.argv[1]}`) main().catch((e) => { console.error(e); process.exit(1); });
