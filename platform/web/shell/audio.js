// The game's synthesised clips through WebAudio: one gain per channel, clips as buffers.
// Browsers keep sound off until a tap: the first tap unlocks it, and it is suspended while the
// page is hidden and resumed when it comes back. A one-shot asked for while the unlock is under
// way (the tap's own sound) is started on the still suspended context, which plays it as soon
// as the unlock is done; one from before any unlock would all sound at once later: dropped.
export class Sound {
  // The context is made by the first tap (making one takes tens of milliseconds of the page's
  // thread when the browser's sound service starts, and it could not play before a tap anyway):
  // until then clips, volumes and looping clips are kept and handed to it when it is made.
  constructor() {
    this.ctx = null;
    this.opened = false;
    this.buffers = new Map();
    this.channels = new Map();
    this.early = { clips: new Map(), volumes: new Map(), loops: new Map() };
    this.resuming = null;
    this.started = 0;
    this.startedOnUnlock = 0; // one-shots started by the tap that turned the sound on
    this.unlockingTap = false; // a tap that began the unlock is being handled
  }

  open() {
    if (this.opened) return;
    this.opened = true;
    const AC = window.AudioContext || window.webkitAudioContext;
    this.ctx = AC ? new AC() : null;
    const { clips, volumes, loops } = this.early;
    this.early = null;
    if (!this.ctx) return;
    for (const [name, c] of clips) this.clip(name, c.samples, c.rate);
    for (const [ch, v] of volumes) this.volume(ch, v);
    for (const [ch, list] of loops) for (const clip of list) this.start(ch, clip, true, 1);
  }

  get running() { return !!this.ctx && this.ctx.state === 'running'; }
  // Sound is on, or being turned on by the tap now handled.
  get audible() { return this.running || !!this.resuming; }

  // fromTap: a finger's pointerdown; its tap comes with the pointerup, which may find the
  // unlock done or still under way: either way that tap's sounds are its own (endTap).
  unlock(fromTap = false) {
    // A context made by this tap may be running at once: the tap turned the sound on all the same.
    if (fromTap && !this.opened) {
      this.open();
      this.unlockingTap = !!this.ctx;
    }
    if (!this.ctx || this.ctx.state === 'running' || document.hidden || this.resuming) return;
    this.unlockingTap = fromTap;
    const done = () => { this.resuming = null; };
    this.resuming = this.ctx.resume().then(done, done);
  }
  endTap() { this.unlockingTap = false; }
  suspend() { if (this.ctx && this.ctx.state === 'running') this.ctx.suspend().catch(() => {}); }

  clip(name, samples, rate) {
    if (this.early) { this.early.clips.set(name, { samples, rate }); return; }
    if (!this.ctx || !samples.length) return;
    const buf = this.ctx.createBuffer(1, samples.length, rate);
    buf.copyToChannel(samples, 0);
    this.buffers.set(name, buf);
  }

  channel(name) {
    let ch = this.channels.get(name);
    if (!ch) {
      const gain = this.ctx.createGain();
      gain.connect(this.ctx.destination);
      ch = { gain, sources: new Set() };
      this.channels.set(name, ch);
    }
    return ch;
  }

  start(channel, clip, loop, scale) {
    const buf = this.buffers.get(clip);
    if (!this.ctx || !buf) return;
    const ch = this.channel(channel);
    const src = this.ctx.createBufferSource();
    src.buffer = buf;
    src.loop = loop;
    let out = ch.gain;
    if (scale !== 1) {
      out = this.ctx.createGain();
      out.gain.value = scale;
      out.connect(ch.gain);
    }
    src.connect(out);
    ch.sources.add(src);
    src.onended = () => ch.sources.delete(src);
    src.start();
    this.started++;
  }

  // A looping clip starts even before the unlock (it is heard once sound is on); a one-shot
  // from before the unlock would all sound at once later, so it is dropped.
  play(channel, clip, loop, volume) {
    if (this.early) {
      this.early.volumes.set(channel, volume);
      if (loop) this.early.loops.set(channel, [...(this.early.loops.get(channel) || []), clip]);
      return;
    }
    if (!this.ctx) return;
    this.volume(channel, volume);
    if (!loop && !this.audible) return;
    if (!loop && (!this.running || this.unlockingTap)) this.startedOnUnlock++;
    this.start(channel, clip, loop, 1);
  }
  oneShot(channel, clip, scale, volume) {
    if (!this.ctx || !this.audible) return;
    if (!this.running || this.unlockingTap) this.startedOnUnlock++;
    this.volume(channel, volume);
    this.start(channel, clip, false, scale);
  }
  stop(channel) {
    if (this.early) this.early.loops.delete(channel);
    const ch = this.ctx && this.channels.get(channel);
    if (!ch) return;
    for (const s of ch.sources) { try { s.stop(); } catch (e) { /* already ended */ } }
    ch.sources.clear();
  }
  volume(channel, v) {
    if (this.early) this.early.volumes.set(channel, v);
    else if (this.ctx) this.channel(channel).gain.gain.value = v;
  }
  stopAll() {
    if (this.early) this.early.loops.clear();
    for (const name of this.channels.keys()) this.stop(name);
  }
}
