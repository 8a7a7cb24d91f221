// Measures the web bundle as it goes over the wire (Brotli, as the play server sends it; gzip
// beside it) and checks it against the limits: the code (wasm and JavaScript), what the title
// needs (the page, the code and the title's pack) and the whole game (every file a first visit
// fetches: every pack, the icons, the offline cache's worker).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// What a first visit on a phone's network may take: the code, the title and the whole game.
export const LIMITS = { code: 150 * 1024, title: 180 * 1024, whole: 300 * 1024 };

export function gzipSize(buf) { return zlib.gzipSync(buf, { level: 9 }).length; }
export function brotliSize(buf) {
  return zlib.brotliCompressSync(buf, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const STORED = /\.(png|jpe?g|webp|gif)$/;

// Every file of the bundle (not its compressed copies) with its raw, gzip and Brotli size;
// the packer's own .br and .gz copies where they are, images as they are.
export function measure(dir) {
  const names = fs.readdirSync(dir).filter((f) => fs.statSync(path.join(dir, f)).isFile() && !/\.(br|gz)$/.test(f));
  return names.sort().map((name) => {
    const data = fs.readFileSync(path.join(dir, name));
    const copy = (ext, make) => (fs.existsSync(path.join(dir, name + ext)) ? fs.statSync(path.join(dir, name + ext)).size : make(data));
    if (STORED.test(name)) return { name, bytes: data.length, gzip: data.length, brotli: data.length };
    return { name, bytes: data.length, gzip: copy('.gz', gzipSize), brotli: copy('.br', brotliSize) };
  });
}

const isCode = (name) => /\.(wasm|m?js)$/.test(name) && name !== 'sw.js';
// The page, its code and the first content pack: what the title is drawn from.
const isTitle = (name) => isCode(name) || name === 'index.html' || /^content-title\b.*\.pack$/.test(name);

export function check(files, limits = LIMITS) {
  const sum = (pick) => files.filter((f) => pick(f.name)).reduce((s, f) => s + f.brotli, 0);
  const code = sum(isCode), title = sum(isTitle), whole = sum(() => true);
  const problems = [];
  if (!files.some((f) => /^content-title\b.*\.pack$/.test(f.name))) problems.push('the bundle has no title pack');
  if (code > limits.code) problems.push(`the code is ${code} bytes Brotli, over ${limits.code}`);
  if (title > limits.title) problems.push(`the title needs ${title} bytes Brotli, over ${limits.title}`);
  if (whole > limits.whole) problems.push(`the whole game is ${whole} bytes Brotli, over ${limits.whole}`);
  return { code, title, whole, problems };
}
