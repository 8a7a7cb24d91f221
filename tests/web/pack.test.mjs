// The packer: one content pack per scene in the order the page fetches them, with or without
// the manifest's pictures by scene; packs that read back as written; names by content hash.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { planPacks, encodePack, decodePack, hashedName, HASHED } from '../../tools/web/pack.mjs';

// A small content folder: three scenes, one including a file, pictures shared and not.
function fixture(manifest) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bm-pack-'));
  const put = (rel, v) => {
    fs.mkdirSync(path.dirname(path.join(dir, rel)), { recursive: true });
    fs.writeFileSync(path.join(dir, rel), JSON.stringify(v));
  };
  put('manifest.json', manifest);
  put('settings.json', {});
  put('sounds.json', {});
  put('scenes/Title.json', { objects: [{ name: 'Title' }] });
  put('scenes/Main.json', { objects: [{ include: 'scenes/main/views.json' }] });
  put('scenes/main/views.json', { objects: [] });
  put('scenes/End.json', { objects: [] });
  for (const p of ['ui', 'title', 'rooms', 'end']) put(`pictures/${p}.json`, { [p]: { shapes: [] } });
  put('stray.json', {});
  return dir;
}
const scenes = { Title: 'scenes/Title.json', Main: 'scenes/Main.json', End: 'scenes/End.json' };

test('with pictures by scene, each pack holds its scene and what no earlier pack holds', () => {
  const manifest = { scenes, settings: 'settings.json', sounds: 'sounds.json', pictures: ['pictures/ui.json'],
    scenePictures: { Title: ['pictures/title.json'], Main: ['pictures/rooms.json', 'pictures/ui.json'],
      End: ['pictures/end.json', 'pictures/rooms.json'] } };
  const dir = fixture(manifest);
  try {
    const plan = planPacks(dir, manifest);
    assert.deepEqual(plan.map((p) => p.scene), ['Title', 'Main', 'End']);
    assert.deepEqual(plan[0].files, ['manifest.json', 'settings.json', 'sounds.json', 'pictures/ui.json',
      'scenes/Title.json', 'pictures/title.json']);
    assert.deepEqual(plan[1].files, ['scenes/Main.json', 'scenes/main/views.json', 'pictures/rooms.json']);
    assert.deepEqual(plan[2].files, ['scenes/End.json', 'pictures/end.json', 'stray.json']);
  } finally { fs.rmSync(dir, { recursive: true, force: true }); }
});

test('without pictures by scene, every picture file comes with the title', () => {
  const pictures = ['pictures/ui.json', 'pictures/title.json', 'pictures/rooms.json', 'pictures/end.json'];
  const manifest = { scenes, settings: 'settings.json', sounds: 'sounds.json', pictures };
  const dir = fixture(manifest);
  try {
    const plan = planPacks(dir, manifest);
    for (const p of pictures) assert.ok(plan[0].files.includes(p), p);
    assert.deepEqual(plan[1].files, ['scenes/Main.json', 'scenes/main/views.json']);
    const all = plan.flatMap((p) => p.files);
    assert.equal(new Set(all).size, all.length, 'no file in two packs');
  } finally { fs.rmSync(dir, { recursive: true, force: true }); }
});

test('every sound file of a list comes with the title, the hand-kept one too', () => {
  const manifest = { scenes, settings: 'settings.json', sounds: ['sounds.json', 'sounds_by_hand.json'],
    pictures: ['pictures/ui.json'] };
  const dir = fixture(manifest);
  fs.writeFileSync(path.join(dir, 'sounds_by_hand.json'), '{}');
  try {
    const plan = planPacks(dir, manifest);
    assert.deepEqual(plan[0].files.slice(0, 4), ['manifest.json', 'settings.json', 'sounds.json', 'sounds_by_hand.json']);
    assert.ok(!plan[2].files.includes('sounds_by_hand.json'), 'not left for the last pack');
  } finally { fs.rmSync(dir, { recursive: true, force: true }); }
});

test('a manifest without a title scene is refused', () => {
  assert.throws(() => planPacks('/nonexistent', { scenes: { Main: 'x.json' } }), /no "Title"/);
});

test('a pack reads back file by file, bytes of any script included', () => {
  const files = [['a.json', '{"x":1}'], ['b/c.json', '{"名前":"中華料理店","e":"\\n"}'], ['empty.json', '']];
  const back = decodePack(encodePack(files));
  assert.deepEqual(Object.entries(back), files);
  const cut = encodePack(files).subarray(0, -1);
  assert.throws(() => decodePack(cut), /do not add up/);
});

test('names carry the content hash, so a change of content is a change of name', () => {
  const a = hashedName('app.js', 'one'), b = hashedName('app.js', 'two');
  assert.match(a, /^app\.[0-9a-f]{10}\.js$/);
  assert.notEqual(a, b);
  assert.equal(hashedName('app.js', 'one'), a);
  assert.ok(HASHED.test(hashedName('content-title.pack', 'x')));
  for (const plain of ['index.html', 'sw.js', 'manifest.webmanifest']) assert.ok(!HASHED.test(plain), plain);
});
