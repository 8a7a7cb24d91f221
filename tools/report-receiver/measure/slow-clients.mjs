// Measures how long a report takes to be answered while slow clients (a header line every
// 5 s, from another loopback address) hold connections open to the receiver.
// usage: node slow-clients.mjs RECEIVER_BINARY [COUNT=50]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const [bin, countArg] = process.argv.slice(2);
if (!bin) { console.error('usage: node slow-clients.mjs RECEIVER_BINARY [COUNT]'); process.exit(2); }
const count = Number(countArg || 50);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bm-slow-'));
const rx = spawn(bin, ['serve', '--port', '0', '--db', path.join(dir, 'r.db')], { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((resolve, reject) => {
  rx.stdout.on('data', (d) => { const m = /:(\d+)\//.exec(String(d)); if (m) resolve(Number(m[1])); });
  rx.on('exit', () => reject(new Error('the receiver stopped')));
});

const slow = [];
for (let i = 0; i < count; i++) {
  const s = net.connect({ host: '127.0.0.1', port, localAddress: '127.0.0.2' });
  s.on('error', () => {});
  s.write('POST /report HTTP/1.1\r\nHost: x\r\n');
  slow.push(s);
}
const drip = setInterval(() => { for (const s of slow) s.write(`X-Slow-${Date.now()}: 1\r\n`); }, 5000);
await new Promise((r) => setTimeout(r, 1000));

async function timedReport() {
  const t0 = performance.now();
  const res = await fetch(`http://127.0.0.1:${port}/report`, {
    method: 'POST', headers: { 'content-type': 'application/x-www-form-urlencoded' }, body: 'entry.1000000=measured',
  });
  await res.text();
  return { status: res.status, ms: performance.now() - t0 };
}
const runs = [];
for (let i = 0; i < 5; i++) runs.push(await timedReport());
clearInterval(drip);
for (const s of slow) s.destroy();
rx.kill('SIGTERM');
fs.rmSync(dir, { recursive: true, force: true });
const worst = Math.max(...runs.map((r) => r.ms));
console.log(JSON.stringify({ slowClients: count, statuses: runs.map((r) => r.status), ms: runs.map((r) => Math.round(r.ms * 10) / 10), worstMs: Math.round(worst * 10) / 10 }));
process.exit(runs.every((r) => r.status === 200) && worst < 2000 ? 0 : 1);
