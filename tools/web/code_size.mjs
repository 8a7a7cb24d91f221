// Prints the size of the page's code in a packed bundle: the wasm and every script, raw and
// Brotli-compressed at quality 11 (what the play server sends).
//   node tools/web/code_size.mjs [BUNDLE]   (default build/web/bundle)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const dir = process.argv[2] ?? 'build/web/bundle';
const brotli = (buf) =>
  brotliCompressSync(buf, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: buf.length,
    },
  }).length;

// The sizes of a wasm module's sections by name (code, data, ...), read from its header.
function sections(buf) {
  const names = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start',
    'element', 'code', 'data', 'datacount'];
  const out = {};
  let at = 8;
  const leb = () => {
    let v = 0, shift = 0, b;
    do {
      b = buf[at++];
      v += (b & 0x7f) * 2 ** shift;
      shift += 7;
    } while (b & 0x80);
    return v;
  };
  while (at < buf.length) {
    const id = buf[at++];
    const size = leb();
    const name = names[id] ?? `section ${id}`;
    out[name] = (out[name] ?? 0) + size;
    at += size;
  }
  return out;
}

const rows = [];
for (const name of readdirSync(dir).sort()) {
  if (!/\.(wasm|m?js)$/.test(name)) continue;
  const buf = readFileSync(join(dir, name));
  rows.push({ name, raw: buf.length, br: brotli(buf) });
}
if (rows.length === 0) {
  console.error(`code_size: no .wasm or .js file in ${dir}`);
  process.exit(1);
}
const kb = (n) => (n / 1024).toFixed(1);
for (const r of rows) {
  console.log(`${r.name.padEnd(28)} ${String(r.raw).padStart(9)} B  ${kb(r.br).padStart(7)} KB Brotli`);
  if (r.name.endsWith('.wasm')) {
    const parts = sections(readFileSync(join(dir, r.name)));
    console.log('  sections: ' + Object.entries(parts).map(([k, v]) => `${k} ${v}`).join(', '));
  }
}
const sum = (pick) => rows.reduce((s, r) => s + pick(r), 0);
const wasm = rows.filter((r) => r.name.endsWith('.wasm'));
console.log(`wasm ${wasm.reduce((s, r) => s + r.raw, 0)} B, ${kb(wasm.reduce((s, r) => s + r.br, 0))} KB Brotli`);
console.log(`code (wasm + JS) ${sum((r) => r.raw)} B, ${kb(sum((r) => r.br))} KB Brotli`);
