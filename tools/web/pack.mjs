#!/usr/bin/env node
// Packs the web bundle: the page, the compiled game, the content in two packs (what the title
// needs first, the rest after), the app's icons and the offline cache's list of files.
//   node tools/web/pack.mjs --code build/web --out build/web/bundle [--content content]
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import { fileURLToPath } from 'node:url';
import { drawIcon } from './icon.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');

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
function sceneFiles(contentDir, rel, seen = new Set()) {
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

function main() {
  const o = args(process.argv);
  const { value: manifest } = readJson(path.join(o.content, 'manifest.json'), 'manifest');
  if (!manifest.scenes || typeof manifest.scenes.Title !== 'string')
    throw new Error('manifest.json: "scenes" has no "Title"');

  const first = new Set(['manifest.json']);
  for (const k of ['settings', 'sounds']) if (typeof manifest[k] === 'string') first.add(manifest[k]);
  for (const t of manifest.templates || []) first.add(t);
  // The pictures are read when the game starts, so they come with the title.
  for (const p of [].concat(manifest.pictures || [])) first.add(p);
  for (const a of Object.values(manifest.assets || {})) first.add(a);
  for (const f of sceneFiles(o.content, manifest.scenes.Title)) first.add(f);
  const rest = allJson(o.content).filter((f) => !first.has(f));

  // Picture files go without their indentation (their names are never integers, whose order
  // JavaScript objects would change); the other files keep their text as written.
  const pictureFiles = new Set([].concat(manifest.pictures || []));
  const pack = (files) => {
    const out = {};
    for (const f of files) {
      const { text, value } = readJson(path.join(o.content, f), 'content');
      out[f] = pictureFiles.has(f) ? JSON.stringify(value) : text;
    }
    return JSON.stringify(out);
  };

  fs.rmSync(o.out, { recursive: true, force: true });
  fs.mkdirSync(o.out, { recursive: true });
  const written = new Map();
  const put = (name, data) => { fs.writeFileSync(path.join(o.out, name), data); written.set(name, Buffer.from(data)); };

  put('content-title.json', pack([...first]));
  if (rest.length) put('content-rest.json', pack(rest));
  for (const f of ['brackenmoor.js', 'brackenmoor.wasm']) put(f, fs.readFileSync(path.join(o.code, f)));
  for (const f of ['app.js', 'screen.js', 'audio.js', 'store.js', 'device.js', 'keys.js', 'frame.js', 'manifest.webmanifest'])
    put(f, fs.readFileSync(path.join(o.shell, f)));
  const look = titleLook(o.content, manifest);
  put('icon-192.png', drawIcon(192, look));
  put('icon-512.png', drawIcon(512, look));

  const hash = crypto.createHash('sha256');
  for (const [name, data] of [...written].sort()) hash.update(name).update(data);
  hash.update(fs.readFileSync(path.join(o.shell, 'index.html'))).update(fs.readFileSync(path.join(o.shell, 'sw.js')));
  const version = hash.digest('hex').slice(0, 12);

  const bundle = {
    version,
    firstScene: 'Title',
    code: { js: 'brackenmoor.js', wasm: 'brackenmoor.wasm', wasmBytes: written.get('brackenmoor.wasm').length },
    packs: [{ url: 'content-title.json', bytes: written.get('content-title.json').length }],
  };
  if (rest.length) bundle.packs.push({ url: 'content-rest.json', bytes: written.get('content-rest.json').length });
  const html = fs.readFileSync(path.join(o.shell, 'index.html'), 'utf8').replace('<script type="module"',
    `<script id="bundle" type="application/json">${JSON.stringify(bundle)}</script>\n<script type="module"`);
  put('index.html', html);
  const files = ['./', ...[...written.keys()].sort()];
  put('sw.js', fs.readFileSync(path.join(o.shell, 'sw.js'), 'utf8')
    .replace('__VERSION__', version).replace('__FILES__', JSON.stringify(files)));
  console.log(`packed ${written.size} files into ${o.out} (version ${version})`);
}

try { main(); } catch (e) { console.error('pack: ' + e.message); process.exit(1); }
