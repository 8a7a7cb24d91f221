// The maker's inbox in Debian's chromium: asks for the token once, lists the reports newest
// first, pages, searches and marks them, and shows hostile texts as text that runs nothing.
// usage: BM_RECEIVER=path/to/report-receiver node --test inbox.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const BIN = process.env.BM_RECEIVER;
const TOKEN = 'inbox-test-token-' + 'f'.repeat(24);
const HOSTILE = [
  '<img src=x onerror="window.__pwned=1">',
  '<script>window.__pwned=2</script>',
  '"><svg onload="window.__pwned=3"></svg>',
  '</div><b>bold</b> &amp; & 落ちた\n2行目',
];
let dir, rx, base, browser, evil, evilUrl;

async function startReceiver() {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bm-inbox-'));
  fs.writeFileSync(path.join(dir, 'token'), TOKEN + '\n', { mode: 0o600 });
  rx = spawn(BIN, ['serve', '--port', '0', '--db', path.join(dir, 'r.db'), '--token-file', path.join(dir, 'token')],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    rx.stdout.on('data', (d) => { const m = /:(\d+)\//.exec(String(d)); if (m) resolve(Number(m[1])); });
    rx.on('exit', (code) => reject(new Error('the receiver stopped: ' + code)));
  });
  base = `http://127.0.0.1:${port}`;
}

async function report(text) {
  const res = await fetch(base + '/report', {
    method: 'POST', headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: 'entry.1000000=' + encodeURIComponent(text),
  });
  assert.equal(res.status, 200, text + ': ' + (await res.text()));
}

async function stored() {
  const res = await fetch(base + '/inbox/reports?q=', { headers: { authorization: 'Bearer ' + TOKEN } });
  return res.json();
}

async function marksOf() {
  const all = [];
  for (let page = 1; ; page++) {
    const res = await fetch(`${base}/inbox/reports?page=${page}`, { headers: { authorization: 'Bearer ' + TOKEN } });
    const j = await res.json();
    all.push(...j.reports);
    if (page >= j.pages) return new Map(all.map((r) => [r.text, r.done]));
  }
}

async function openInbox(token = TOKEN) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push('pageerror: ' + e.message));
  page.on('dialog', (d) => { problems.push('dialog: ' + d.message()); d.dismiss(); });
  const res = await page.goto(base + '/inbox');
  assert.equal(res.status(), 401, 'the page without a token answers 401');
  await page.locator('#login').waitFor({ state: 'visible' });
  await page.fill('#token', token);
  await page.click('#login button[type=submit]');
  return { context, page, problems };
}

before(async () => {
  await startReceiver();
  for (let i = 1; i <= 25; i++) await report('[Fernwhistle]report ' + i);
  for (const t of HOSTILE) await report(t);
  const { chromium } = await import('playwright-core');
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  // Another site, open in the same browser, that tries to change a mark.
  evil = http.createServer((req, res) => {
    res.setHeader('content-type', 'text/html');
    res.end('<!doctype html><title>other site</title>');
  });
  await new Promise((r) => evil.listen(0, '127.0.0.1', r));
  evilUrl = `http://localhost:${evil.address().port}/`;
});

after(async () => {
  await browser?.close();
  evil?.close();
  rx?.kill('SIGTERM');
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

test('asks for the token once and lists the reports newest first, a page at a time', async () => {
  const { context, page, problems } = await openInbox();
  await page.locator('#reports li').first().waitFor();
  const texts = await page.locator('#reports li .text').allTextContents();
  assert.equal(texts.length, 20);
  assert.deepEqual(texts.slice(0, 4), [...HOSTILE].reverse());
  assert.equal(texts[4], '[Fernwhistle]report 25');
  assert.match(await page.locator('#status').textContent(), /^29 reports$/);
  assert.equal(await page.locator('#pageinfo').textContent(), 'page 1 of 2');
  const times = await page.locator('#reports li .time').allTextContents();
  assert.match(times[0], /^#29 \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  await page.click('#next');
  await page.waitForFunction(() => document.getElementById('pageinfo').textContent === 'page 2 of 2');
  const older = await page.locator('#reports li .text').allTextContents();
  assert.deepEqual(older, Array.from({ length: 9 }, (_, i) => '[Fernwhistle]report ' + (9 - i)));
  // Kept for the visit: a reload does not ask again.
  await page.reload();
  await page.locator('#reports li').first().waitFor();
  assert.equal(await page.locator('#login').isVisible(), false);
  assert.deepEqual(problems, []);
  await context.close();
});

test('hostile texts are shown as text and run nothing', async () => {
  const { context, page, problems } = await openInbox();
  await page.locator('#reports li').first().waitFor();
  const texts = await page.locator('#reports li .text').allTextContents();
  for (const t of HOSTILE) assert.ok(texts.includes(t), 'shown as written: ' + t);
  assert.equal(await page.locator('#reports img, #reports script, #reports svg, #reports b').count(), 0);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the search box finds the plain substring', async () => {
  const { context, page } = await openInbox();
  await page.locator('#reports li').first().waitFor();
  const cases = [
    ['onerror', [HOSTILE[0]]],
    ['落ちた', [HOSTILE[3]]],
    ['report 2', ['[Fernwhistle]report 25', '[Fernwhistle]report 24', '[Fernwhistle]report 23', '[Fernwhistle]report 22',
      '[Fernwhistle]report 21', '[Fernwhistle]report 20', '[Fernwhistle]report 2']],
    ['%', []],
  ];
  for (const [q, want] of cases) {
    await page.fill('#q', q);
    await page.click('#search button');
    // The status names the search, so an answer to the one before cannot pass for this one.
    const status = want.length + (want.length === 1 ? ' report' : ' reports') + ` found for "${q}"`;
    await page.waitForFunction((s) => document.getElementById('status').textContent === s, status);
    assert.deepEqual(await page.locator('#reports li .text').allTextContents(), want, q);
  }
  await context.close();
});

test('a mark is kept in the database', async () => {
  const { context, page } = await openInbox();
  const item = page.locator('#reports li', { hasText: '[Fernwhistle]report 25' });
  await item.locator('input.mark').check();
  await page.waitForFunction(() => document.querySelector('#reports li.done') !== null);
  assert.equal((await marksOf()).get('[Fernwhistle]report 25'), true);
  await page.reload();
  await page.locator('#reports li').first().waitFor();
  assert.equal(await page.locator('#reports li', { hasText: '[Fernwhistle]report 25' }).locator('input.mark').isChecked(), true);
  await page.locator('#reports li', { hasText: '[Fernwhistle]report 25' }).locator('input.mark').uncheck();
  await page.waitForFunction(() => document.querySelector('#reports li.done') === null);
  assert.equal((await marksOf()).get('[Fernwhistle]report 25'), false);
  await context.close();
});

test('a wrong token shows nothing and is asked again', async () => {
  const { context, page } = await openInbox('not-the-token-not-the-token');
  await page.waitForFunction(() => document.getElementById('login-error').textContent !== '');
  assert.equal(await page.locator('#login-error').textContent(), 'That token is not right.');
  assert.equal(await page.locator('#inbox').isVisible(), false);
  assert.equal(await page.locator('#reports li').count(), 0);
  await context.close();
});

test('another site in the same browser cannot change a mark', async () => {
  const before = await marksOf();
  const id = (await stored()).reports.find((r) => r.text === '[Fernwhistle]report 24').id;
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(evilUrl);
  const outcome = await page.evaluate(async ({ base, id, token }) => {
    const out = {};
    // With the token (had it leaked): the browser asks first, and the receiver does not agree.
    try {
      const r = await fetch(`${base}/inbox/reports/${id}/done`, {
        method: 'POST', headers: { Authorization: 'Bearer ' + token, 'Content-Type': 'application/json' },
        body: '{"done":true}',
      });
      out.withToken = r.status;
    } catch (e) { out.withToken = 'blocked'; }
    // A plain cross-site post, as a form would send it.
    try {
      const r = await fetch(`${base}/inbox/reports/${id}/done`, { method: 'POST', mode: 'no-cors', body: '{"done":true}' });
      out.plain = r.type;
    } catch (e) { out.plain = 'blocked'; }
    return out;
  }, { base, id, token: TOKEN });
  assert.equal(outcome.withToken, 'blocked');
  await new Promise((r) => setTimeout(r, 200));
  assert.deepEqual(await marksOf(), before);
  // Even sent straight, with the token but from that origin, it is refused.
  const direct = await fetch(`${base}/inbox/reports/${id}/done`, {
    method: 'POST', body: '{"done":true}',
    headers: { authorization: 'Bearer ' + TOKEN, 'content-type': 'application/json', origin: evilUrl.replace(/\/$/, '') },
  });
  assert.equal(direct.status, 403);
  assert.deepEqual(await marksOf(), before);
  await context.close();
});
