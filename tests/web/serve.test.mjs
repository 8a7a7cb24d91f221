// The play server: compressed copies by Accept-Encoding, strong ETags and 304s, caching for good
// only for files named by their hash, and nothing outside its folder.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import http from 'node:http';
import zlib from 'node:zlib';
import { serve, acceptedEncodings, matchesEtag } from '../../tools/web/serve.mjs';

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bm-serve-'));
const text = 'console.log("brackenmoor");\n'.repeat(50);
fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>x</title>');
fs.writeFileSync(path.join(dir, 'index.html.br'), zlib.brotliCompressSync('<!doctype html><title>x</title>'));
fs.writeFileSync(path.join(dir, 'app.0123456789.js'), text);
fs.writeFileSync(path.join(dir, 'app.0123456789.js.br'), zlib.brotliCompressSync(text));
fs.writeFileSync(path.join(dir, 'app.0123456789.js.gz'), zlib.gzipSync(text));
fs.writeFileSync(path.join(dir, 'icon.abcdef0123.png'), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
fs.writeFileSync(path.join(os.tmpdir(), 'bm-serve-secret.txt'), 'secret');

const server = await serve(dir, { port: 0 });
const base = `http://127.0.0.1:${server.address().port}`;
test.after(() => { server.close(); fs.rmSync(dir, { recursive: true, force: true }); });

function get(p, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request(base + p, { method, headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('each client gets the encoding it accepts, decoding to the same file', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', decode: zlib.brotliDecompressSync },
    { accept: 'br;q=0, gzip', encoding: 'gzip', decode: zlib.gunzipSync },
    { accept: 'gzip;q=1.0', encoding: 'gzip', decode: zlib.gunzipSync },
    { accept: '*', encoding: 'br', decode: zlib.brotliDecompressSync },
    { accept: 'identity', encoding: undefined, decode: (b) => b },
    { accept: undefined, encoding: undefined, decode: (b) => b },
  ];
  for (const c of cases) {
    const r = await get('/app.0123456789.js', c.accept ? { 'Accept-Encoding': c.accept } : {});
    assert.equal(r.status, 200, c.accept);
    assert.equal(r.headers['content-encoding'], c.encoding, c.accept);
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.equal(Number(r.headers['content-length']), r.body.length);
    assert.equal(c.decode(r.body).toString(), text, c.accept);
  }
});

test('hashed files are cached for good, the others revalidated', async () => {
  const cases = [
    ['/app.0123456789.js', 'public, max-age=31536000, immutable'],
    ['/icon.abcdef0123.png', 'public, max-age=31536000, immutable'],
    ['/', 'no-cache'],
    ['/index.html', 'no-cache'],
  ];
  for (const [p, cc] of cases) assert.equal((await get(p, { 'Accept-Encoding': 'br' })).headers['cache-control'], cc, p);
  const png = await get('/icon.abcdef0123.png', { 'Accept-Encoding': 'br, gzip' });
  assert.equal(png.headers['content-encoding'], undefined, 'an image is sent as it is');
  assert.equal(png.headers.vary, undefined);
});

test('a strong ETag per encoding, answered with 304 when it matches', async () => {
  const br = await get('/app.0123456789.js', { 'Accept-Encoding': 'br' });
  const gz = await get('/app.0123456789.js', { 'Accept-Encoding': 'gzip' });
  assert.match(br.headers.etag, /^"[^"]+"$/, 'strong: no W/');
  assert.notEqual(br.headers.etag, gz.headers.etag);
  const again = await get('/app.0123456789.js', { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  assert.equal(again.headers.etag, br.headers.etag);
  const other = await get('/app.0123456789.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag });
  assert.equal(other.status, 200, 'the gzip copy is another representation');
  const changed = path.join(dir, 'index.html');
  const first = await get('/index.html');
  fs.writeFileSync(changed, '<!doctype html><title>y</title>');
  fs.rmSync(changed + '.br');
  const after = await get('/index.html', { 'If-None-Match': first.headers.etag });
  assert.equal(after.status, 200, 'a changed file has a new ETag');
  assert.notEqual(after.headers.etag, first.headers.etag);
});

test('HEAD, methods, missing files and paths outside the folder', async () => {
  const head = await get('/app.0123456789.js', { 'Accept-Encoding': 'gzip' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(Number(head.headers['content-length']), fs.statSync(path.join(dir, 'app.0123456789.js.gz')).size);
  assert.equal((await get('/app.0123456789.js', {}, 'POST')).status, 405);
  assert.equal((await get('/nothing.js')).status, 404);
  assert.equal((await get('/..%2fbm-serve-secret.txt')).status, 403);
  assert.equal((await get('/%E0%A4%A')).status, 400);
});

test('Accept-Encoding and If-None-Match are read as HTTP defines them', () => {
  const table = [
    ['br', 'br', true], ['BR', 'br', true], ['gzip, br;q=0', 'br', false], ['*;q=0', 'gzip', false],
    ['*, gzip;q=0', 'gzip', false], ['*, gzip;q=0', 'br', true], ['', 'br', false], ['deflate', 'gzip', false],
  ];
  for (const [header, enc, ok] of table) assert.equal(acceptedEncodings(header)(enc), ok, `${header} ${enc}`);
  assert.equal(matchesEtag('"a", "b"', '"b"'), true);
  assert.equal(matchesEtag('W/"b"', '"b"'), true);
  assert.equal(matchesEtag('*', '"b"'), true);
  assert.equal(matchesEtag('"a"', '"b"'), false);
  assert.equal(matchesEtag(undefined, '"b"'), false);
});

test('the checks on what a server sent: uncompressed text, files sent twice', async () => {
  const { fetchedTwice, uncompressed } = await import('../../tools/web/lighthouse.mjs');
  const served = [
    { path: '/a.js', status: 200, encoding: 'br' }, { path: '/a.js', status: 304, encoding: 'br' },
    { path: '/icon.png', status: 200, encoding: null }, { path: '/c.pack', status: 200, encoding: null },
    { path: '/missing', status: 404, encoding: null }, { path: '/d.js', status: 200, encoding: 'gzip' },
    { path: '/d.js', status: 200, encoding: 'gzip' },
  ];
  assert.deepEqual(fetchedTwice(served), ['/a.js (2 times)', '/d.js (2 times)']);
  assert.deepEqual(fetchedTwice(served, { bodies: true }), ['/d.js (2 times)']);
  assert.deepEqual(uncompressed(served), ['/c.pack']);
});
