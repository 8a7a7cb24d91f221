// Draws the game's draw list on the canvas: the 1000 x 1500 screen letterboxed into the
// viewport, sharp at the device pixel ratio. Vector pictures come as shapes; an image whose
// picture is not defined is its colour with a thin outline.
export const W = 1000, H = 1500;
const FONT = 'system-ui, "Hiragino Sans", "Hiragino Kaku Gothic ProN", "Noto Sans CJK JP", "Noto Sans JP", "Yu Gothic", "Meiryo", "IPAGothic", sans-serif';
const LINE_HEIGHT = 1.25; // as the game's kLineHeight
const KIND_IMAGE = 0, KIND_TEXT = 1, KIND_INPUT = 2, KIND_RECT = 3, KIND_ELLIPSE = 4, KIND_POLYGON = 5, KIND_LINE = 6;
// One item of the frame: its numbers in this order (as platform/web/WebCanvas.h packs them).
const STRIDE = 30;
const ALIGNS = ['left', 'center', 'right'];
const utf8 = new TextDecoder();

// Texts are laid out and measured at this one font size and scaled to their own: each new size
// of a font costs the browser a font of its own, 1 to 3 ms on its first use (a view's first
// paint met a dozen), where one size is looked up once.
const BASE_SIZE = 100;
const BASE_FONT = `${BASE_SIZE}px ${FONT}`;

// The characters of a content pack's text, for warmGlyphs, gathered a share of its bytes a call
// (a whole pack at once is a long task on a slow phone): add() each share, then chars().
export class GlyphSet {
  constructor() {
    this.seen = new Set();
    this.decoder = new TextDecoder();
  }
  add(bytes, last) {
    for (const c of this.decoder.decode(bytes, { stream: !last })) this.seen.add(c);
  }
  // The JSON's own punctuation and the control characters left out.
  chars() {
    let out = '';
    for (const c of this.seen) if (c >= ' ' && !'"\\{}[]:,'.includes(c)) out += c;
    return out;
  }
}

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    // The last frame: its item numbers, the bytes of its texts, break points and points.
    this.count = 0;
    this.nums = new Float64Array(0);
    this.chars = new Uint8Array(0);
    this.breaks = new Uint32Array(0);
    this.points = new Float32Array(0);
    this.draws = 0;
    this.box = { left: 0, top: 0, scale: 1 };
    this.onDraw = null;
  }

  // Measures characters outside the screen's own canvas, so that the browser has looked up and
  // shaped those glyphs before a paint needs them (the first look is slow).
  warmGlyphs(chars) {
    if (!chars) return 0;
    if (!this.warmCtx) this.warmCtx = document.createElement('canvas').getContext('2d');
    this.warmCtx.font = BASE_FONT;
    this.warmCtx.measureText(chars);
    return chars.length;
  }

  // Fits the screen into the viewport; answers whether the size changed.
  layout() {
    const vw = window.innerWidth, vh = window.innerHeight;
    const scale = Math.min(vw / W, vh / H);
    const cssW = Math.round(W * scale), cssH = Math.round(H * scale);
    const left = Math.floor((vw - cssW) / 2), top = Math.floor((vh - cssH) / 2);
    const dpr = window.devicePixelRatio || 1;
    const pxW = Math.round(cssW * dpr), pxH = Math.round(cssH * dpr);
    const c = this.canvas;
    c.style.left = left + 'px';
    c.style.top = top + 'px';
    c.style.width = cssW + 'px';
    c.style.height = cssH + 'px';
    this.box = { left, top, scale: cssW / W };
    if (c.width === pxW && c.height === pxH) return false;
    c.width = pxW;
    c.height = pxH;
    return true;
  }

  // A point of the page (CSS pixels) in screen units, or null outside the screen.
  toScreen(clientX, clientY) {
    const { left, top, scale } = this.box;
    const x = (clientX - left) / scale, y = (clientY - top) / scale;
    if (x < 0 || y < 0 || x > W || y > H) return null;
    return { x, y };
  }

  // A point in screen units in page CSS pixels.
  toPage(x, y) {
    const { left, top, scale } = this.box;
    return { x: left + x * scale, y: top + y * scale };
  }

  frame(count, nums, chars, breaks, points) {
    this.count = count;
    this.nums = nums;
    this.chars = chars;
    this.breaks = breaks;
    this.points = points;
    this.paint();
  }

  // The bytes [at, at + n) of the frame's texts as a string.
  str(at, n) { return n ? utf8.decode(this.chars.subarray(at, at + n)) : ''; }

  // A label's text with U+001F where a line may begin, from its break points.
  marked(at, n, bAt, bCount) {
    if (!bCount) return this.str(at, n);
    const parts = [];
    let from = 0;
    for (let k = 0; k < bCount; ++k) {
      const b = this.breaks[bAt + k];
      parts.push(this.str(at + from, b - from));
      from = b;
    }
    parts.push(this.str(at + from, n - from));
    return parts.join('\x1f');
  }

  // Item i of the frame as the drawing functions read it.
  item(i) {
    const v = this.nums, o = i * STRIDE, kind = v[o];
    const d = { kind, x: v[o + 1], y: v[o + 2], w: v[o + 3], h: v[o + 4], opacity: v[o + 9],
      size: v[o + 16], align: ALIGNS[v[o + 17]] || 'center', fit: v[o + 18] !== 0, id: v[o + 19] };
    if (kind >= KIND_RECT) {
      Object.assign(d, { fr: v[o + 5], fg: v[o + 6], fb: v[o + 7], fa: v[o + 8], sr: v[o + 10], sg: v[o + 11],
        sb: v[o + 12], sa: v[o + 13], width: v[o + 14], radius: v[o + 15] });
      if (v[o + 29]) d.points = this.points.subarray(v[o + 28], v[o + 28] + v[o + 29]);
    } else {
      Object.assign(d, { r: v[o + 5], g: v[o + 6], b: v[o + 7], a: v[o + 8] });
      if (kind === KIND_TEXT) d.text = d.fit ? this.str(v[o + 20], v[o + 21]) : this.marked(v[o + 20], v[o + 21], v[o + 26], v[o + 27]);
      else if (kind === KIND_INPUT) {
        d.text = this.str(v[o + 20], v[o + 21]);
        d.placeholder = this.str(v[o + 22], v[o + 23]);
        // The text shown (its own, else the placeholder) with the marks where it may break.
        d.shown = v[o + 21] ? this.marked(v[o + 20], v[o + 21], v[o + 26], v[o + 27])
          : this.marked(v[o + 22], v[o + 23], v[o + 26], v[o + 27]);
      } else d.picture = this.str(v[o + 24], v[o + 25]);
    }
    return d;
  }

  // The topmost input field at a point in screen units.
  inputAt(x, y) {
    const v = this.nums;
    for (let i = this.count - 1; i >= 0; --i) {
      const o = i * STRIDE;
      if (v[o] === KIND_INPUT && x >= v[o + 1] && y >= v[o + 2] && x <= v[o + 1] + v[o + 3] && y <= v[o + 2] + v[o + 4])
        return this.item(i);
    }
    return null;
  }

  paint() {
    const t0 = performance.now();
    const ctx = this.ctx, k = this.canvas.width / W;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    ctx.setTransform(k, 0, 0, k, 0, 0);
    this.k = k;
    const hairline = 1 / k;
    for (let i = 0; i < this.count; ++i) {
      const d = this.item(i);
      if (d.kind === KIND_IMAGE) this.image(d, hairline);
      else if (d.kind === KIND_TEXT) this.text(d, d.text, rgb(d), d.align);
      else if (d.kind === KIND_INPUT) this.input(d, hairline);
      else this.shape(d, hairline);
    }
    ctx.globalAlpha = 1;
    this.draws++;
    this.paintMs = performance.now() - t0;
    if (this.onDraw) this.onDraw(this.paintMs);
  }

  image(d, hairline) {
    const ctx = this.ctx;
    ctx.globalAlpha = clamp(d.opacity * d.a);
    ctx.fillStyle = rgb(d);
    ctx.fillRect(d.x, d.y, d.w, d.h);
    if (d.picture) {
      const dark = (d.r * 0.299 + d.g * 0.587 + d.b * 0.114) > 0.5;
      ctx.strokeStyle = dark ? 'rgba(0,0,0,0.55)' : 'rgba(255,255,255,0.55)';
      ctx.lineWidth = hairline;
      ctx.strokeRect(d.x + hairline / 2, d.y + hairline / 2, d.w - hairline, d.h - hairline);
    }
  }

  shape(d, hairline) {
    const ctx = this.ctx;
    ctx.beginPath();
    if (d.kind === KIND_RECT) {
      const r = Math.min(d.radius, d.w / 2, d.h / 2);
      if (r > 0 && ctx.roundRect) ctx.roundRect(d.x, d.y, d.w, d.h, r);
      else ctx.rect(d.x, d.y, d.w, d.h);
    } else if (d.kind === KIND_ELLIPSE) {
      ctx.ellipse(d.x + d.w / 2, d.y + d.h / 2, Math.max(d.w / 2, 0), Math.max(d.h / 2, 0), 0, 0, Math.PI * 2);
    } else if (d.points) {
      ctx.moveTo(d.points[0], d.points[1]);
      for (let i = 2; i + 1 < d.points.length; i += 2) ctx.lineTo(d.points[i], d.points[i + 1]);
      if (d.kind === KIND_POLYGON) ctx.closePath();
    }
    if (d.fa > 0 && d.kind !== KIND_LINE) {
      ctx.globalAlpha = clamp(d.opacity * d.fa);
      ctx.fillStyle = rgbOf(d.fr, d.fg, d.fb);
      ctx.fill();
    }
    if (d.sa > 0 && d.width > 0) {
      ctx.globalAlpha = clamp(d.opacity * d.sa);
      ctx.strokeStyle = rgbOf(d.sr, d.sg, d.sb);
      ctx.lineWidth = Math.max(d.width, hairline);
      ctx.lineJoin = 'round';
      ctx.lineCap = 'round';
      ctx.stroke();
    }
  }

  input(d, hairline) {
    const ctx = this.ctx;
    ctx.globalAlpha = clamp(d.opacity);
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(d.x, d.y, d.w, d.h);
    ctx.strokeStyle = '#666666';
    ctx.lineWidth = hairline * 2;
    ctx.strokeRect(d.x, d.y, d.w, d.h);
    const inset = { ...d, x: d.x + d.size * 0.3, w: d.w - d.size * 0.6 };
    if (d.shown) this.text(inset, d.shown, d.text ? '#000000' : '#888888', 'left');
  }

  // A label wraps only where the game marks that a line may begin (U+001F) and keeps its
  // size; a picture's text (fit) is one line shrunk to its box. One line height for all.
  // Measured and drawn at the one base size, scaled to the text's size.
  text(d, text, color, align) {
    const ctx = this.ctx;
    let size = d.size > 0 ? d.size : 40;
    ctx.globalAlpha = clamp(d.opacity * (d.kind === KIND_TEXT ? d.a : 1));
    ctx.fillStyle = color;
    ctx.font = BASE_FONT;
    ctx.textBaseline = 'middle';
    ctx.textAlign = align === 'left' ? 'left' : align === 'right' ? 'right' : 'center';
    let lines;
    if (d.fit) {
      const wide = (ctx.measureText(text).width * size) / BASE_SIZE;
      if (d.w > 0 && wide > d.w) size = (size * d.w) / wide;
      lines = [text];
    } else {
      lines = [];
      const width = d.w > 0 ? (d.w * BASE_SIZE) / size : 0;
      for (const line of text.split('\n')) wrap(ctx, line.split('\x1f'), width, lines);
    }
    const lh = size * LINE_HEIGHT;
    const x = align === 'left' ? d.x : align === 'right' ? d.x + d.w : d.x + d.w / 2;
    const y = d.y + d.h / 2 - (lh * (lines.length - 1)) / 2;
    // The base size scaled to the text's, with the line's start as the origin.
    const k = this.k, s = (k * size) / BASE_SIZE;
    ctx.setTransform(s, 0, 0, s, k * x, k * y);
    const step = (lh * BASE_SIZE) / size;
    for (let i = 0; i < lines.length; ++i) ctx.fillText(lines[i], 0, i * step);
    ctx.setTransform(k, 0, 0, k, 0, 0);
  }
}

// Fills lines with as many pieces as fit the width; a piece wider than the width stands alone.
function wrap(ctx, pieces, width, out) {
  let cur = '';
  for (const piece of pieces) {
    if (cur && width > 0 && ctx.measureText(cur + piece).width > width) {
      out.push(cur.replace(/ +$/, ''));
      cur = piece.replace(/^ +/, '');
    } else {
      cur += piece;
    }
  }
  out.push(cur);
}

function clamp(v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
function rgbOf(r, g, b) {
  return `rgb(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)})`;
}
function rgb(d) {
  return `rgb(${Math.round(d.r * 255)},${Math.round(d.g * 255)},${Math.round(d.b * 255)})`;
}
