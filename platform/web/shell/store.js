// The saved store in the browser: IndexedDB, each commit one transaction with strict
// durability; localStorage under the same keys where IndexedDB cannot be opened.
// A commit is asynchronous, so a page closed right after a save could lose it: each commit is
// first written synchronously to a journal in localStorage, dropped once IndexedDB has it, and
// taken over at the next start when it is still there.
const DB_NAME = 'brackenmoor', OBJECTS = 'store';
export const JOURNAL = 'brackenmoor.journal';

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
  const r = indexedDB.open(DB_NAME, 1);
  r.onupgradeneeded = () => r.result.createObjectStore(OBJECTS);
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
  // The page that holds the game brings IndexedDB up to a journal left by the last visit.
  recover() { return this.journal ? this.commit(this.journal) : null; }
  // The whole contents replace the old in one transaction: after a crash it is all old or all new.
  commit(contents) {
    const seq = ++this.seq;
    try { localStorage.setItem(JOURNAL, JSON.stringify({ seq, contents })); } catch (e) { /* IndexedDB alone */ }
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(OBJECTS, 'readwrite', { durability: 'strict' });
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

class LocalBackend {
  constructor() { this.kind = 'localstorage'; this.known = new Set(); }
  recover() { return null; }
  async load() {
    const out = new Map();
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
      if (k === JOURNAL) continue;
      out.set(k, localStorage.getItem(k));
      this.known.add(k);
    }
    return out;
  }
  async commit(contents) {
    for (const [k, v] of Object.entries(contents)) { localStorage.setItem(k, v); this.known.add(k); }
    for (const k of [...this.known]) if (!(k in contents)) { localStorage.removeItem(k); this.known.delete(k); }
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
