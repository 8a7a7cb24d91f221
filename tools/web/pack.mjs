#!/usr/bin/env node
// Packs the web bundle: the page, the compiled game, the content in one pack per scene (the
// title's first, then each scene's files and pictures not in an earlier pack), the app's icons
// and the offline cache's list of files. Every file but index.html, the web manifest and the
// service worker is named by its content's hash (so it can be cached for good), and every text
// and wasm file gets a Brotli (.br) and a gzip (.gz) copy beside it.
//   node tools/web/pack.mjs --code build/web --out build/web/bundle [--content content]
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { drawIcon } from './icon.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');

// The shell's modules; app.js imports the others, so it is named after them.
const MODULES = ['screen.js', 'audio.js', 'store.js', 'device.js', 'keys.js', 'frame.js'];
// Files already compressed, sent as they are.
const STORED = /\.(png|jpe?g|webp|gif)$/;

function args(argv) {
  const o = { content: path.join(root, 'content'), shell: path.join(root, 'platform/web/shell') };
  for (let i = 2; i < argv.length; i += 2) {
    const k = argv[i].replace(/^--/, '');
    if (!['code', 'out', 'content', 'shell'].includes(k) || argv[i + 1] === undefined)
      throw new Error('usage: pack.mjs --code DIR --out DIR [--content DIR] [--shell DIR]');
    o[k] = path.resolve(argv[i + 1]);
  }
  if (!o.code || !o.out) throw new Error('usage: pack.mjs --code DIR --out DIR [--content DIR] [--shell DIR]');
  return o;
}

function readJson(file, what) {
  let text;
  try { text = fs.readFileSync(file, 'utf8'); } catch (e) { throw new Error(`${what}: cannot read ${file}: ${e.code}`); }
  try { return { text, value: JSON.parse(text) }; } catch (e) { throw new Error(`${what}: ${file}: ${e.message}`); }
}

// Every file a scene file pulls in through "include" members, the file itself first.
export function sceneFiles(contentDir, rel, seen = new Set()) {
  if (seen.has(rel)) return seen;
  seen.add(rel);
  const { value } = readJson(path.join(contentDir, rel), 'scene');
  const walk = (node) => {
    if (Array.isArray(node)) { node.forEach(walk); return; }
    if (!node || typeof node !== 'object') return;
    if (typeof node.include === 'string') sceneFiles(contentDir, node.include, seen);
    for (const v of Object.values(node)) if (v && typeof v === 'object') walk(v);
  };
  walk(value);
  return seen;
}

function allJson(dir, base = dir, out = []) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) allJson(p, base, out);
    else if (e.name.endsWith('.json')) out.push(path.relative(base, p).split(path.sep).join('/'));
  }
  return out.sort();
}

// Which content files go in which pack, in the order the page fetches them: the title's pack
// (the manifest, settings, sound files, templates, assets, the pictures read at start, the title's
// scene files and its pictures), then each other scene's files and pictures that no earlier
// pack holds. Files no scene names go with the last pack. Without "scenePictures" in the
// manifest every picture file is read at start, so all of them come with the title.
export function planPacks(contentDir, manifest) {
  if (!manifest.scenes || typeof manifest.scenes.Title !== 'string')
    throw new Error('manifest.json: "scenes" has no "Title"');
  const scenePictures = manifest.scenePictures && typeof manifest.scenePictures === 'object' ? manifest.scenePictures : {};
  const list = (v) => [].concat(v || []).filter((f) => typeof f === 'string');
  const order = ['Title', ...Object.keys(manifest.scenes).filter((s) => s !== 'Title')];
  const taken = new Set();
  const packs = [];
  for (const scene of order) {
    const files = [];
    const take = (f) => { if (!taken.has(f)) { taken.add(f); files.push(f); } };
    if (scene === 'Title') {
      take('manifest.json');
      if (typeof manifest.settings === 'string') take(manifest.settings);
      list(manifest.sounds).forEach(take);
      list(manifest.templates).forEach(take);
      Object.values(manifest.assets || {}).filter((a) => typeof a === 'string').forEach(take);
      list(manifest.pictures).forEach(take);
    }
    for (const f of sceneFiles(contentDir, manifest.scenes[scene])) take(f);
    list(scenePictures[scene]).forEach(take);
    packs.push({ scene, files });
  }
  const rest = allJson(contentDir).filter((f) => !taken.has(f));
  packs[packs.length - 1].files.push(...rest);
  return packs;
}

// A pack: one line of JSON naming each file and its length in bytes, then the files' texts one
// after another. The page copies each file's bytes into the game without decoding them.
export function encodePack(files) {
  const bodies = files.map(([, text]) => Buffer.from(text, 'utf8'));
  const head = JSON.stringify({ files: files.map(([name], i) => [name, bodies[i].length]) });
  return Buffer.concat([Buffer.from(head + '\n', 'utf8'), ...bodies]);
}

export function decodePack(buf) {
  const nl = buf.indexOf(0x0a);
  const { files } = JSON.parse(buf.subarray(0, nl).toString('utf8'));
  let at = nl + 1;
  const out = {};
  for (const [name, len] of files) { out[name] = buf.subarray(at, at + len).toString('utf8'); at += len; }
  if (at !== buf.length) throw new Error('pack: its lengths do not add up to its size');
  return out;
}

// name.ext -> name.<first 10 hex digits of the content's sha-256>.ext
export function hashedName(name, data) {
  const h = crypto.createHash('sha256').update(data).digest('hex').slice(0, 10);
  const ext = path.extname(name);
  return name.slice(0, name.length - ext.length) + '.' + h + ext;
}
export const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

// The title's own colours give the icon its look.
function titleLook(contentDir, manifest) {
  const look = { back: '#7a1f1f', fore: '#f7d774' };
  try {
    const { value } = readJson(path.join(contentDir, manifest.scenes.Title), 'scene');
    const find = (nodes, name) => {
      for (const n of nodes || []) {
        if (n.name === name) return n;
        const f = find(n.children, name);
        if (f) return f;
      }
      return null;
    };
    const title = find(value.objects, 'Title');
    const name = find(value.objects, 'TitleName');
    if (title && title.image && typeof title.image.color === 'string') look.back = title.image.color.slice(0, 7);
    if (name && name.text && typeof name.text.color === 'string') look.fore = name.text.color.slice(0, 7);
  } catch (e) { /* the default look */ }
  return look;
}

// The shell's scripts and the compiler's loader minified with terser where it is installed
// (npm ci), else as written. The loader is a classic script: its top-level names stay.
let terser = null;
try { terser = await import('terser'); } catch (e) { /* unminified */ }
async function minified(text, module = true) {
  if (!terser) return text;
  const r = await terser.minify(text, { module, ecma: 2020, compress: { passes: 2 }, mangle: true, format: { comments: false } });
  return r.code;
}

async function main() {
  const o = args(process.argv);
  const { value: manifest } = readJson(path.join(o.content, 'manifest.json'), 'manifest');
  const plan = planPacks(o.content, manifest);

  // Picture files go without their indentation (their names are never integers, whose order
  // JavaScript objects would change); the other files keep their text as written.
  const pictureFiles = new Set([].concat(manifest.pictures || []));
  for (const l of Object.values(manifest.scenePictures || {})) for (const f of [].concat(l || [])) pictureFiles.add(f);
  const pack = (files) => encodePack(files.map((f) => {
    const { text, value } = readJson(path.join(o.content, f), 'content');
    return [f, pictureFiles.has(f) ? JSON.stringify(value) : text];
  }));

  fs.rmSync(o.out, { recursive: true, force: true });
  fs.mkdirSync(o.out, { recursive: true });
  const written = new Map();
  const put = (name, data) => { fs.writeFileSync(path.join(o.out, name), data); written.set(name, Buffer.from(data)); return name; };
  const putHashed = (name, data) => put(hashedName(name, data), data);

  const packs = plan.filter((p) => p.files.length).map((p) => {
    const data = pack(p.files);
    const slug = p.scene.toLowerCase().replace(/[^a-z0-9]+/g, '-');
    return { scene: p.scene, url: putHashed(`content-${slug}.pack`, data), bytes: data.length };
  });
  const js = putHashed('brackenmoor.js', await minified(fs.readFileSync(path.join(o.code, 'brackenmoor.js'), 'utf8'), false));
  const wasmData = fs.readFileSync(path.join(o.code, 'brackenmoor.wasm'));
  const wasm = putHashed('brackenmoor.wasm', wasmData);
  const modules = {};
  for (const m of MODULES) modules[m] = putHashed(m, await minified(fs.readFileSync(path.join(o.shell, m), 'utf8')));
  let appText = fs.readFileSync(path.join(o.shell, 'app.js'), 'utf8');
  for (const m of MODULES) appText = appText.split(`'./${m}'`).join(`'./${modules[m]}'`);
  modules['app.js'] = putHashed('app.js', await minified(appText));
  const look = titleLook(o.content, manifest);
  const icon192 = putHashed('icon-192.png', drawIcon(192, look));
  const icon512 = putHashed('icon-512.png', drawIcon(512, look));
  put('manifest.webmanifest', fs.readFileSync(path.join(o.shell, 'manifest.webmanifest'), 'utf8')
    .replace('"icon-192.png"', JSON.stringify(icon192)).replace('"icon-512.png"', JSON.stringify(icon512)));

  const hash = crypto.createHash('sha256');
  for (const [name, data] of [...written].sort()) hash.update(name).update(data);
  hash.update(fs.readFileSync(path.join(o.shell, 'index.html'))).update(fs.readFileSync(path.join(o.shell, 'sw.js')));
  const version = hash.digest('hex').slice(0, 12);

  const bundle = {
    version,
    firstScene: 'Title',
    code: { js, wasm, wasmBytes: wasmData.length },
    modules,
    packs,
  };
  const html = fs.readFileSync(path.join(o.shell, 'index.html'), 'utf8')
    .replaceAll('"icon-192.png"', JSON.stringify(icon192))
    .replaceAll('"app.js"', JSON.stringify(modules['app.js']))
    .replaceAll('"brackenmoor.wasm"', JSON.stringify(wasm))
    .replaceAll('"brackenmoor.js"', JSON.stringify(js))
    .replaceAll('"content-title.pack"', JSON.stringify(packs[0].url))
    .replace('<script type="module"',
      `<script id="bundle" type="application/json">${JSON.stringify(bundle)}</script>\n<script type="module"`);
  put('index.html', html);
  // The page itself is cached as './' (what a visit asks for), not under its file name too.
  const files = ['./', ...[...written.keys()].filter((f) => f !== 'index.html').sort()];
  // The worker stays as written: its version and list are read by tools and tests.
  put('sw.js', fs.readFileSync(path.join(o.shell, 'sw.js'), 'utf8')
    .replace('__VERSION__', version).replace('__FILES__', JSON.stringify(files)));

  // Compressed copies of every text and wasm file, for servers that answer by Accept-Encoding.
  let br = 0, gz = 0;
  for (const [name, data] of [...written]) {
    if (STORED.test(name)) continue;
    const b = zlib.brotliCompressSync(data, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      [zlib.constants.BROTLI_PARAM_MODE]: name.endsWith('.wasm') ? zlib.constants.BROTLI_MODE_GENERIC : zlib.constants.BROTLI_MODE_TEXT,
    } });
    const g = zlib.gzipSync(data, { level: 9 });
    fs.writeFileSync(path.join(o.out, name + '.br'), b);
    fs.writeFileSync(path.join(o.out, name + '.gz'), g);
    br += b.length;
    gz += g.length;
  }
  console.log(`packed ${written.size} files into ${o.out} (version ${version}; ${br} bytes Brotli, ${gz} gzip)`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main().catch((e) => { console.error('pack: ' + e.message); process.exit(1); });
}
