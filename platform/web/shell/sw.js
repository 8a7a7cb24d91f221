// Keeps the bundle for play without a network. Each version has its own cache. A file is taken
// from an older version's cache when it is there (hashed names do not change with the version),
// else from the browser's HTTP cache, where the page's own downloads already are, so that no
// file crosses the network twice; only what the page has not needed yet is downloaded. The new
// version takes over on the next load and the old caches are removed.
const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'brackenmoor-' + VERSION;
const PREFIX = 'brackenmoor-';

async function fill() {
  const cache = await caches.open(CACHE);
  const old = (await caches.keys()).filter((k) => k.startsWith(PREFIX) && k !== CACHE);
  await Promise.all(FILES.map(async (file) => {
    const url = new URL(file, self.registration.scope).href;
    if (await cache.match(url)) return;
    // The page ('./') changes with each version: never from an old cache.
    if (file !== './') {
      for (const k of old) {
        const hit = await (await caches.open(k)).match(url);
        if (hit) { await cache.put(url, hit); return; }
      }
    }
    // On a first visit the page that registered the worker is this version's page; after an
    // update the HTTP cache may still hold the last version's, so the page is revalidated.
    const fresh = file === './' && old.length > 0;
    const res = await fetch(new Request(url, { cache: fresh ? 'no-cache' : 'force-cache' }));
    if (!res.ok) throw new Error(file + ': HTTP ' + res.status);
    await cache.put(url, res);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (c) => {
    const hit = await c.match(req, { ignoreSearch: true }) ||
      (req.mode === 'navigate' ? await c.match('./') : undefined);
    if (hit) return hit;
    const res = await fetch(req);
    // A file of this version fetched through the worker is kept, so it is not fetched again.
    const rel = './' + new URL(req.url).pathname.slice(new URL(self.registration.scope).pathname.length);
    if (res.ok && (FILES.includes(rel) || FILES.includes(rel.slice(2)))) c.put(req, res.clone()).catch(() => {});
    return res;
  }));
});
