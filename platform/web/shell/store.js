// The saved store in the browser: IndexedDB, each commit one transaction with strict
// durability; localStorage under the same keys where IndexedDB cannot be opened.
// A commit is asynchronous, so a page closed right after a save could lose it: each commit is
// first written synchronously to a journal in localStorage, dropped once IndexedDB has it, and
// taken over at the next start when it is still there.
// A stored value that does not read is kept in an object store of its own ('kept', numbered,
// the last few kept), written before any later commit and, until IndexedDB has it, also in
// localStorage, so that the commit that replaces it never loses it.
const DB_NAME = 'brackenmoor', OBJECTS = 'store', KEPT = 'kept';
export const JOURNAL = 'brackenmoor.journal';
export const KEPT_PENDING = 'brackenmoor.kept';
export const KEEP_LAST = 5;

function readPending() {
  try {
    const p = JSON.parse(localStorage.getItem(KEPT_PENDING));
    return Array.isArray(p) ? p.filter((e) => e && typeof e.key === 'string' && typeof e.value === 'string') : [];
  } catch (e) {
    return [];
  }
}
function writePending(list) {
  try {
    if (list.length) localStorage.setItem(KEPT_PENDING, JSON.stringify(list));
    else localStorage.removeItem(KEPT_PENDING);
  } catch (e) { /* IndexedDB alone */ }
}

function readJournal() {
  try {
    const j = JSON.parse(localStorage.getItem(JOURNAL));
    return j && typeof j.contents === 'object' && j.contents ? j.contents : null;
  } catch (e) {
    return null;
  }
}

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

async function openDb() {
  if (!('indexedDB' in self) || !self.indexedDB) throw new Error('IndexedDB is not available');
  const r = indexedDB.open(DB_NAME, 2);
  r.onupgradeneeded = () => {
    const db = r.result;
    if (!db.objectStoreNames.contains(OBJECTS)) db.createObjectStore(OBJECTS);
    if (!db.objectStoreNames.contains(KEPT)) db.createObjectStore(KEPT, { autoIncrement: true });
  };
  return request(r);
}

class IdbBackend {
  constructor(db) { this.db = db; this.kind = 'indexeddb'; this.seq = 0; this.journal = null; }
  async load() {
    const tx = this.db.transaction(OBJECTS, 'readonly');
    const os = tx.objectStore(OBJECTS);
    const [keys, values] = await Promise.all([request(os.getAllKeys()), request(os.getAll())]);
    this.journal = readJournal();
    const out = new Map();
    if (this.journal) {
      for (const [k, v] of Object.entries(this.journal)) if (typeof v === 'string') out.set(k, v);
    } else {
      keys.forEach((k, i) => { if (typeof values[i] === 'string') out.set(String(k), values[i]); });
    }
    return out;
  }
  // The page that holds the game brings IndexedDB up to a journal left by the last visit, and
  // keeps the copies set aside that had not reached it.
  recover() {
    const pending = readPending();
    const kept = pending.length ? this.writeKept(pending) : null;
    const committed = this.journal ? this.commit(this.journal) : null;
    return kept || committed ? Promise.all([kept, committed]) : null;
  }
  keepAside(key, value) {
    const entry = { key, value, at: Date.now() };
    writePending([...readPending(), entry]);
    return this.writeKept([entry]);
  }
  // Adds the copies (a text already the newest of its key is not kept twice), drops all but
  // the last few, then forgets them in localStorage.
  writeKept(entries) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(KEPT, 'readwrite', { durability: 'strict' });
      const os = tx.objectStore(KEPT);
      const all = os.getAll();
      all.onsuccess = () => {
        const values = all.result;
        for (const e of entries) {
          const newest = [...values].reverse().find((v) => v && v.key === e.key);
          if (newest && newest.value === e.value) continue;
          os.add(e);
          values.push(e);
        }
        // Keys count up: the oldest copies are the first.
        const keys = os.getAllKeys();
        keys.onsuccess = () => {
          for (let i = 0; i < keys.result.length - KEEP_LAST; ++i) os.delete(keys.result[i]);
        };
      };
      tx.oncomplete = () => {
        const left = readPending().filter((p) => !entries.some((e) => e.key === p.key && e.value === p.value && e.at === p.at));
        writePending(left);
        resolve();
      };
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new Error('keeping aside aborted'));
    });
  }
  // The whole contents replace the old in one transaction: after a crash it is all old or all new.
  commit(contents) {
    const seq = ++this.seq;
    try { localStorage.setItem(JOURNAL, JSON.stringify({ seq, contents })); } catch (e) { /* IndexedDB alone */ }
    return new Promise((resolve, reject) => {
      // The scope takes in the kept copies so that a copy asked for earlier is written first.
      const tx = this.db.transaction([OBJECTS, KEPT], 'readwrite', { durability: 'strict' });
      const os = tx.objectStore(OBJECTS);
      os.clear();
      for (const [k, v] of Object.entries(contents)) os.put(v, k);
      tx.oncomplete = () => {
        if (seq === this.seq) { try { localStorage.removeItem(JOURNAL); } catch (e) { /* kept */ } }
        resolve();
      };
      if (tx.commit) tx.commit();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new Error('store transaction aborted'));
    });
  }
}

// Without IndexedDB the kept copies stay in localStorage, under a key that is not the game's.
class LocalBackend {
  constructor() { this.kind = 'localstorage'; this.known = new Set(); }
  recover() { return null; }
  async keepAside(key, value) {
    const list = readPending();
    const newest = [...list].reverse().find((e) => e.key === key);
    if (newest && newest.value === value) return;
    list.push({ key, value, at: Date.now() });
    writePending(list.slice(-KEEP_LAST));
  }
  async load() {
    const out = new Map();
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
      if (k === JOURNAL || k === KEPT_PENDING) continue;
      out.set(k, localStorage.getItem(k));
      this.known.add(k);
    }
    return out;
  }
  async commit(contents) {
    for (const [k, v] of Object.entries(contents)) { localStorage.setItem(k, v); this.known.add(k); }
    for (const k of [...this.known]) if (!(k in contents) && k !== KEPT_PENDING) { localStorage.removeItem(k); this.known.delete(k); }
  }
}

export async function openStore() {
  try {
    return new IdbBackend(await openDb());
  } catch (e) {
    console.warn('store: ' + e.message + '; using localStorage');
    return new LocalBackend();
  }
}

// Holds the game's lock for as long as the page lives; false when another tab has it.
export function acquireLock(name) {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks.request(name, { ifAvailable: true }, (lock) => {
      if (!lock) { resolve(false); return undefined; }
      resolve(true);
      return new Promise(() => {});
    }).catch(() => resolve(true));
  });
}

// Resolves once this page holds the game's lock (after the tab that held it has closed); the
// lock is then held for as long as the page lives.
export function waitForLock(name) {
  if (!navigator.locks) return new Promise(() => {});
  return new Promise((resolve, reject) => {
    navigator.locks.request(name, () => {
      resolve();
      return new Promise(() => {});
    }).catch(reject);
  });
}
