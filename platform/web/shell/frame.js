// What lies around the game's screen. On any screen the side bars show a backdrop in the
// restaurant's red and gold (a lattice like the one over the HUD) instead of black. On a
// touch device held sideways the game is covered by a "turn your phone" screen and paused
// behind it (no frames, no sound) until the phone stands upright again.
const BACKDROP = [
  'repeating-linear-gradient(45deg, transparent 0 36px, rgba(217, 164, 65, 0.28) 36px 39px)',
  'repeating-linear-gradient(-45deg, transparent 0 36px, rgba(217, 164, 65, 0.28) 36px 39px)',
  'radial-gradient(ellipse at center, #7a1f1f 0%, #4a1010 70%, #2e0a0a 100%)',
].join(', ');

const STYLE = `
#turn { position: absolute; inset: 0; display: flex; flex-direction: column; align-items: center;
        justify-content: center; gap: 22px; padding: 24px; box-sizing: border-box; text-align: center;
        color: #fff3d6; background: #2e0a0a; z-index: 10;
        font: 22px system-ui, "Hiragino Sans", "Noto Sans CJK JP", "Yu Gothic", sans-serif; }
#turn .phone { width: 46px; height: 78px; border: 5px solid #f7d774; border-radius: 9px;
               animation: bm-turn 2.4s ease-in-out infinite; }
#turn .title { font-size: 26px; font-weight: bold; }
#turn .sub { font-size: 17px; opacity: .85; }
@keyframes bm-turn { 0%, 25% { transform: rotate(-90deg); } 55%, 100% { transform: rotate(0deg); } }
`;

function touchDevice() {
  return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0;
}

// onPause() / onResume(): stop and start the game's frames and sound.
export function installFrame({ onPause, onResume }) {
  document.body.style.backgroundColor = '#4a1010';
  document.body.style.backgroundImage = BACKDROP;
  const style = document.createElement('style');
  style.textContent = STYLE;
  document.head.appendChild(style);
  const turn = document.createElement('div');
  turn.id = 'turn';
  turn.hidden = true;
  turn.setAttribute('role', 'alert');
  turn.innerHTML = '<div class="phone"></div><div class="title">スマートフォンを縦にしてください</div>' +
    '<div class="sub">このゲームは縦向きで遊べます</div>';
  document.body.appendChild(turn);
  for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend'])
    turn.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  const state = { paused: false };
  const update = () => {
    const sideways = touchDevice() && window.innerWidth > window.innerHeight;
    if (sideways === state.paused) return;
    state.paused = sideways;
    turn.hidden = !sideways;
    if (sideways) onPause(); else onResume();
  };
  window.addEventListener('resize', update);
  window.addEventListener('orientationchange', update);
  update();
  return state;
}
