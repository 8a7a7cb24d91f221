// Runs Lighthouse (its default mobile profile) on a served page in Debian's chromium and sums
// up what the browser tests check and the measuring script reports.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const CHROMIUM = '/usr/bin/chromium';

export async function runLighthouse(url) {
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'bm-lh-'));
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: CHROMIUM, chromeFlags: flags, userDataDir, logLevel: 'error' });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' });
    return summarise(result.lhr);
  } finally {
    await chrome.kill();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

// The scores, the timings and the network requests of a Lighthouse result.
export function summarise(lhr) {
  const score = (c) => (lhr.categories[c] ? lhr.categories[c].score : null);
  const num = (a) => (lhr.audits[a] ? lhr.audits[a].numericValue : null);
  const requests = ((lhr.audits['network-requests'] || {}).details || {}).items || [];
  const failed = (c) => Object.values(lhr.audits)
    .filter((a) => lhr.categories[c].auditRefs.some((r) => r.id === a.id && r.weight > 0) && a.score !== null && a.score < 1)
    .map((a) => a.id);
  const longTasks = (((lhr.audits['long-tasks'] || {}).details || {}).items || []).map((t) => ({ url: t.url, ms: t.duration }));
  return {
    scores: { performance: score('performance'), accessibility: score('accessibility'),
      bestPractices: score('best-practices'), seo: score('seo') },
    failing: { accessibility: failed('accessibility'), bestPractices: failed('best-practices'), seo: failed('seo') },
    timings: { fcp: num('first-contentful-paint'), lcp: num('largest-contentful-paint'),
      tbt: num('total-blocking-time'), cls: num('cumulative-layout-shift'), mainThread: num('mainthread-work-breakdown'), speedIndex: num('speed-index') },
    longTasks,
    requests: requests.map((r) => ({ url: r.url, status: r.statusCode, type: r.resourceType, mime: r.mimeType,
      transfer: r.transferSize, size: r.resourceSize, fromSw: !!r.fromServiceWorker })),
    textCompression: lhr.audits['uses-text-compression'] ? lhr.audits['uses-text-compression'].score : null,
  };
}

// Text responses sent without an encoding: every response but images and empty ones must be
// compressed. `encodings` maps a path to the Content-Encoding the server sent.
export function uncompressed(served) {
  return served.filter((r) => r.status === 200 && !/\.(png|jpe?g|webp|gif)$/.test(r.path) && !r.encoding).map((r) => r.path);
}

// Paths the server answered more than once (a 304 counts: the request crossed the network),
// or with `bodies` those whose content it sent more than once (a 304 sends none).
export function fetchedTwice(served, { bodies = false } = {}) {
  const n = new Map();
  for (const r of served) if (!bodies || r.status === 200) n.set(r.path, (n.get(r.path) || 0) + 1);
  return [...n].filter(([, k]) => k > 1).map(([p, k]) => `${p} (${k} times)`);
}
