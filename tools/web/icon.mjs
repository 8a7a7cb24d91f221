// The app's icon, drawn here from the title's colours: a door in a frame on the title's red,
// written as a PNG with no library beyond node's zlib.
import zlib from 'node:zlib';

function hex(c) {
  const m = /^#?([0-9a-f]{6})$/i.exec(c);
  const v = m ? parseInt(m[1], 16) : 0;
  return [(v >> 16) & 255, (v >> 8) & 255, v & 255];
}

const CRC = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(td));
  return Buffer.concat([len, td, crc]);
}

export function encodePng(size, pixel) {
  const raw = Buffer.alloc((size * 3 + 1) * size);
  for (let y = 0; y < size; ++y) {
    raw[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size; ++x) {
      const [r, g, b] = pixel(x, y);
      const o = y * (size * 3 + 1) + 1 + x * 3;
      raw[o] = r; raw[o + 1] = g; raw[o + 2] = b;
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; ihdr[9] = 2; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// Inside the safe zone of a maskable icon (the middle 80%): a frame, a door and its knob.
export function drawIcon(size, look) {
  const back = hex(look.back), fore = hex(look.fore);
  const dark = back.map((v) => Math.round(v * 0.55));
  return encodePng(size, (px, py) => {
    const x = (px + 0.5) / size, y = (py + 0.5) / size;
    const inDoor = x > 0.34 && x < 0.66 && y > 0.3 && y < 0.78;
    const inFrame = x > 0.29 && x < 0.71 && y > 0.25 && y < 0.78;
    const knob = Math.hypot(x - 0.6, y - 0.55) < 0.025;
    if (knob) return fore;
    if (inDoor) return dark;
    if (inFrame) return fore;
    if (y >= 0.78 && y < 0.81 && x > 0.22 && x < 0.78) return fore;
    return back;
  });
}
