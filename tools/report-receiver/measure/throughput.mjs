// Reports a second through one receiver: N reports posted by C clients at once, each
// answered before the client sends its next; prints the rate and the slowest answer.
// usage: node throughput.mjs RECEIVER_BINARY DB [N=2000] [C=32]
import { spawn } from 'node:child_process';
import http from 'node:http';

const [bin, db, nArg, cArg] = process.argv.slice(2);
if (!bin || !db) { console.error('usage: node throughput.mjs RECEIVER_BINARY DB [N] [C]'); process.exit(2); }
const n = Number(nArg || 2000), c = Number(cArg || 32);
const rx = spawn(bin, ['serve', '--port', '0', '--db', db, '--max-per-client', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((resolve, reject) => {
  rx.stdout.on('data', (d) => { const m = /:(\d+)\//.exec(String(d)); if (m) resolve(Number(m[1])); });
  rx.on('exit', () => reject(new Error('the receiver stopped')));
});
const agent = new http.Agent({ keepAlive: true, maxSockets: c });
function post(i) {
  return new Promise((resolve) => {
    const t0 = performance.now();
    const body = 'entry.1000000=' + encodeURIComponent('[Fernwhistle]measured report ' + i);
    const req = http.request({ host: '127.0.0.1', port, path: '/report', method: 'POST', agent,
      headers: { 'content-type': 'application/x-www-form-urlencoded', 'content-length': Buffer.byteLength(body) } },
    (res) => { res.resume(); res.on('end', () => resolve({ ok: res.statusCode === 200, ms: performance.now() - t0 })); });
    req.on('error', () => resolve({ ok: false, ms: performance.now() - t0 }));
    req.end(body);
  });
}
let next = 0, ok = 0, worst = 0;
const t0 = performance.now();
await Promise.all(Array.from({ length: c }, async () => {
  while (next < n) { const r = await post(next++); if (r.ok) ok++; worst = Math.max(worst, r.ms); }
}));
const secs = (performance.now() - t0) / 1000;
rx.kill('SIGTERM');
console.log(JSON.stringify({ db: db.replace(/:[^@/]*@/, ':***@'), reports: n, clients: c, acknowledged: ok,
  perSecond: Math.round(n / secs), slowestMs: Math.round(worst) }));
process.exit(ok === n ? 0 : 1);
