// The keyboard and the pointer of a desktop browser. Every key the game's key mapping knows
// goes to it (bm_key, game/controls/KeyControls.h), which taps the control that key stands
// for; no key while a text field (the bug report) has the focus, none with Ctrl, Alt or Meta.
// Over what a click reaches the pointer is a hand.
const KEYS = new Set(['ArrowLeft', 'ArrowRight', 'ArrowDown', 'Backspace', 'Escape', 'Enter', ' ',
  '1', '2', '3', '4', '5', '6', '7', '8', 'm', 'M']);

function typing() {
  const a = document.activeElement;
  return !!a && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA' || a.isContentEditable);
}

// game(): the running module or null; toScreen(x, y): a page point in screen units or null;
// withKey(name, fn): calls fn with the name as a string of the module; wake(): runs a frame.
export function installKeys({ game, canvas, toScreen, withKey, wake }) {
  document.addEventListener('keydown', (e) => {
    const M = game();
    if (!M || e.repeat || e.ctrlKey || e.altKey || e.metaKey || typing() || !KEYS.has(e.key)) return;
    e.preventDefault(); // no scrolling, no going back in the history
    withKey(e.key, (p) => M._bm_key(p));
    wake();
  });
  let hand = false;
  const point = (e) => {
    const M = game();
    if (!M || e.pointerType !== 'mouse') return;
    const p = toScreen(e.clientX, e.clientY);
    const over = !!p && M._bm_clickable(p.x, p.y) === 1;
    if (over !== hand) canvas.style.cursor = over ? 'pointer' : '';
    hand = over;
  };
  canvas.addEventListener('pointermove', point);
  // What lies under a still pointer changes after a click.
  canvas.addEventListener('pointerup', (e) => requestAnimationFrame(() => point(e)));
}
