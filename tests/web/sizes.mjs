// Measures the web bundle as it goes over the wire (gzip) and checks it against the limits:
// the code (wasm, JavaScript, HTML) and everything the title and the first view need.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const LIMITS = { code: 300 * 1024, firstView: 400 * 1024 };

export function gzipSize(buf) { return zlib.gzipSync(buf, { level: 9 }).length; }

// Every file of the bundle with its raw and gzipped size.
export function measure(dir) {
  return fs.readdirSync(dir).filter((f) => fs.statSync(path.join(dir, f)).isFile()).sort().map((name) => {
    const data = fs.readFileSync(path.join(dir, name));
    return { name, bytes: data.length, gzip: gzipSize(data) };
  });
}

const isCode = (name) => /\.(wasm|m?js|html)$/.test(name);

// What the page downloads before the first view of the rooms can be drawn: the page, its
// code, the content packs and the manifest (icons are fetched by the browser on install).
const isFirstView = (name) => isCode(name) || /\.(json|webmanifest)$/.test(name);

export function check(files, limits = LIMITS) {
  const code = files.filter((f) => isCode(f.name)).reduce((s, f) => s + f.gzip, 0);
  const firstView = files.filter((f) => isFirstView(f.name)).reduce((s, f) => s + f.gzip, 0);
  const problems = [];
  if (code > limits.code) problems.push(`gzipped code is ${code} bytes, over ${limits.code}`);
  if (firstView > limits.firstView) problems.push(`title and first view need ${firstView} gzipped bytes, over ${limits.firstView}`);
  return { code, firstView, problems };
}
