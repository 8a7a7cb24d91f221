// The web bundle stays small: gzipped code within 300 KB, the title and first view within 400 KB.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { measure, check, LIMITS } from './sizes.mjs';

const bundle = process.env.BM_WEB_BUNDLE;

test('the checker flags code and first-view sizes over their limits', () => {
  const files = [
    { name: 'brackenmoor.wasm', gzip: 200 }, { name: 'app.js', gzip: 50 },
    { name: 'content-title.json', gzip: 100 }, { name: 'icon-512.png', gzip: 999 },
  ];
  assert.deepEqual(check(files, { code: 300, firstView: 400 }).problems, []);
  const over = check(files, { code: 249, firstView: 349 });
  assert.equal(over.code, 250);
  assert.equal(over.firstView, 350);
  assert.equal(over.problems.length, 2);
});

test('the built bundle is within its size limits', { skip: !bundle && 'BM_WEB_BUNDLE is not set' }, () => {
  assert.ok(fs.existsSync(bundle + '/index.html'), `no bundle at ${bundle}: the web build did not run`);
  const files = measure(bundle);
  for (const f of files) console.log(`${f.name}\t${f.bytes}\t${f.gzip} gzipped`);
  const r = check(files, LIMITS);
  console.log(`code ${r.code} gzipped bytes (limit ${LIMITS.code}); title and first view ${r.firstView} (limit ${LIMITS.firstView})`);
  assert.ok(files.some((f) => f.name === 'brackenmoor.wasm'), 'the bundle has no wasm');
  assert.deepEqual(r.problems, []);
});
