// The web bundle stays small over the wire: the code, the title (page, code and title pack) and
// the whole game, each within its limit (Brotli).
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { measure, check, LIMITS } from './sizes.mjs';

const bundle = process.env.BM_WEB_BUNDLE;

test('the checker sums each part and flags what is over its limit', () => {
  const files = [
    { name: 'brackenmoor.1234567890.wasm', brotli: 200 }, { name: 'app.1234567890.js', brotli: 50 },
    { name: 'index.html', brotli: 10 }, { name: 'content-title.1234567890.pack', brotli: 100 },
    { name: 'content-samplescene.1234567890.pack', brotli: 300 }, { name: 'icon-512.1234567890.png', brotli: 999 },
    { name: 'sw.js', brotli: 5 },
  ];
  const within = check(files, { code: 250, title: 360, whole: 1664 });
  assert.deepEqual([within.code, within.title, within.whole], [250, 360, 1664]);
  assert.deepEqual(within.problems, []);
  const cases = [
    [{ code: 249, title: 360, whole: 1664 }, /code is 250/],
    [{ code: 250, title: 359, whole: 1664 }, /title needs 360/],
    [{ code: 250, title: 360, whole: 1663 }, /whole game is 1664/],
  ];
  for (const [limits, problem] of cases) {
    const r = check(files, limits);
    assert.equal(r.problems.length, 1, JSON.stringify(limits));
    assert.match(r.problems[0], problem);
  }
  assert.match(check(files.filter((f) => !f.name.startsWith('content-title'))).problems[0], /no title pack/);
});

test('the built bundle is within its size limits', { skip: !bundle && 'BM_WEB_BUNDLE is not set' }, () => {
  assert.ok(fs.existsSync(bundle + '/index.html'), `no bundle at ${bundle}: the web build did not run`);
  const files = measure(bundle);
  for (const f of files) console.log(`${f.name}\t${f.bytes}\t${f.gzip} gzip\t${f.brotli} Brotli`);
  const r = check(files, LIMITS);
  console.log(`code ${r.code} bytes Brotli (limit ${LIMITS.code}); the title ${r.title} (limit ${LIMITS.title}); ` +
    `the whole game ${r.whole} (limit ${LIMITS.whole})`);
  assert.ok(files.some((f) => /^brackenmoor\..*\.wasm$/.test(f.name)), 'the bundle has no wasm');
  for (const f of files) if (!/\.png$/.test(f.name)) assert.ok(fs.existsSync(`${bundle}/${f.name}.br`), `${f.name} has its Brotli copy`);
  assert.deepEqual(r.problems, []);
});
