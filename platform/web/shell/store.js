// The saved store in the browser: IndexedDB, each commit one transaction with strict
// durability; localStorage under the same keys where IndexedDB cannot be opened.
const DB_NAME = 'brackenmoor', OBJECTS = 'store';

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
  constructor(db) { this.db = db; this.kind = 'indexeddb'; }
  async load() {
    const tx = this.db.transaction(OBJECTS, 'readonly');
    const os = tx.objectStore(OBJECTS);
    const [keys, values] = await Promise.all([request(os.getAllKeys()), request(os.getAll())]);
    const out = new Map();
    keys.forEach((k, i) => { if (typeof values[i] === 'string') out.set(String(k), values[i]); });
    return out;
  }
  // The whole contents replace the old in one transaction: after a crash it is all old or all new.
  commit(contents) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(OBJECTS, 'readwrite', { durability: 'strict' });
      const os = tx.objectStore(OBJECTS);
      os.clear();
      for (const [k, v] of Object.entries(contents)) os.put(v, k);
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error || new Error('store transaction aborted'));
    });
  }
}

class LocalBackend {
  constructor() { this.kind = 'localstorage'; this.known = new Set(); }
  async load() {
    const out = new Map();
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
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
