#!/usr/bin/env node
// Serves a folder over HTTP on the loopback address only, for playing and testing the page.
//   node tools/web/serve.mjs DIR [--port 8080] [--host 127.0.0.1]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json; charset=utf-8', '.css': 'text/css; charset=utf-8',
};

export function serve(dir, { port = 8080, host = '127.0.0.1' } = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405).end(); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { res.writeHead(400).end(); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      res.end(req.method === 'HEAD' ? undefined : data);
    });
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
