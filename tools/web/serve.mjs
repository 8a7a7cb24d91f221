#!/usr/bin/env node
// Serves a folder over HTTP on the loopback address only, for playing and testing the page.
// A file with a .br or .gz copy beside it is sent compressed when the client accepts that
// encoding; files named by their content's hash are cached for good, the rest revalidated by
// their strong ETag (304 when unchanged). Files are streamed, never read whole.
//   node tools/web/serve.mjs DIR [--port 8080] [--host 127.0.0.1]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.pack': 'application/octet-stream',
};
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The encodings a client accepts, from its Accept-Encoding header (q=0 refuses one).
export function acceptedEncodings(header) {
  const ok = new Set();
  const refused = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (q && Number(q.slice(2)) === 0) refused.add(name);
    else ok.add(name);
  }
  return (enc) => !refused.has(enc) && (ok.has(enc) || (ok.has('*') && !refused.has('*')));
}

// Whether an If-None-Match header names this ETag (weak comparison, as RFC 9110 asks for GET).
export function matchesEtag(header, etag) {
  if (!header) return false;
  if (header.trim() === '*') return true;
  const bare = (t) => t.trim().replace(/^W\//, '');
  return header.split(',').some((t) => bare(t) === bare(etag));
}

// Strong ETags from the file's content, computed once per file version (size and mtime).
const etags = new Map();
function etagOf(file, stat) {
  const key = `${file}\0${stat.size}\0${stat.mtimeMs}`;
  const known = etags.get(key);
  if (known) return Promise.resolve(known);
  return new Promise((resolve, reject) => {
    const h = crypto.createHash('sha256');
    fs.createReadStream(file).on('data', (d) => h.update(d)).on('error', reject).on('end', () => {
      const tag = '"' + h.digest('base64url').slice(0, 27) + '"';
      etags.set(key, tag);
      resolve(tag);
    });
  });
}

const statOf = (file) => fs.promises.stat(file).then((s) => (s.isFile() ? s : null), () => null);

export function serve(dir, { port = 8080, host = '127.0.0.1', onRequest = null } = {}) {
  const root = path.resolve(dir);
  const handle = async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405, { Allow: 'GET, HEAD' }).end(); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { res.writeHead(400).end(); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    if (rel.includes('\0') || (file !== root && !file.startsWith(root + path.sep))) { res.writeHead(403).end(); return; }
    const plain = await statOf(file);
    if (!plain) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }

    // The compressed copy the client takes, if there is one.
    const accepts = acceptedEncodings(req.headers['accept-encoding']);
    let sent = file, stat = plain, encoding = null, compressible = false;
    for (const [enc, ext] of ENCODINGS) {
      const s = await statOf(file + ext);
      if (!s) continue;
      compressible = true;
      if (!encoding && accepts(enc)) { sent = file + ext; stat = s; encoding = enc; }
    }
    const etag = await etagOf(sent, stat);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': HASHED.test(path.basename(file)) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: etag,
      'X-Content-Type-Options': 'nosniff',
    };
    if (compressible) headers.Vary = 'Accept-Encoding';
    if (encoding) headers['Content-Encoding'] = encoding;
    const unchanged = matchesEtag(req.headers['if-none-match'], etag);
    if (onRequest) onRequest({ path: rel, encoding, status: unchanged ? 304 : 200, bytes: unchanged || req.method === 'HEAD' ? 0 : stat.size });
    if (unchanged) { res.writeHead(304, headers).end(); return; }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    const stream = fs.createReadStream(sent);
    stream.on('error', () => res.destroy());
    stream.pipe(res);
  };
  const server = http.createServer((req, res) => {
    handle(req, res).catch(() => { if (!res.headersSent) res.writeHead(500).end(); else res.destroy(); });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const argv = process.argv.slice(2);
  let dir = null, port = Number(process.env.PORT || 8080), host = '127.0.0.1';
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--port') port = Number(argv[++i]);
    else if (argv[i] === '--host') host = argv[++i];
    else dir = argv[i];
  }
  if (!dir || !Number.isInteger(port)) { console.error('usage: serve.mjs DIR [--port N] [--host ADDR]'); process.exit(2); }
  if (!fs.existsSync(path.join(dir, 'index.html'))) { console.error(`serve.mjs: ${dir} has no index.html`); process.exit(1); }
  serve(dir, { port, host }).then((s) => {
    const a = s.address();
    console.log(`Brackenmoor: http://${a.address}:${a.port}/`);
  }, (e) => { console.error('serve.mjs: ' + e.message); process.exit(1); });
}
