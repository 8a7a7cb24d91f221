// The page's screen module in node alone: the characters gathered from a pack a share at a time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GlyphSet } from '../../platform/web/shell/screen.js';

const gather = (text, share) => {
  const bytes = new TextEncoder().encode(text);
  const g = new GlyphSet();
  for (let at = 0; at < bytes.length; at += share) g.add(bytes.subarray(at, at + share), at + share >= bytes.length);
  return g.chars();
};

test('each character once, whatever the shares, a character split between two shares too', () => {
  const text = '{"text": "中華料理 ブラッケン", "name": "福福"}\n';
  const whole = gather(text, 1 << 20);
  for (const share of [1, 2, 5, 7]) assert.equal(gather(text, share), whole, `shares of ${share} bytes`);
  assert.equal([...whole].sort().join(''), [...new Set('text中華料理 ブラッケンname福')].sort().join(''));
});

test("the JSON's own punctuation and control characters are left out", () => {
  assert.equal(gather('{"a":[1,2]}\n\t\x1f', 3), 'a12');
});
