// The service worker that lets the game start without a network after its first visit. Each build's files
// live in a cache named after the build (the build writes its version below), served cache-first.
//
// First visit: this worker stores the page's own small files, takes control of the page at once, and the page
// downloads the game through it, so the big files are stored on the way in and not downloaded twice (the page
// asks for whatever is still missing once the game runs).
// A new build: the browser finds this file changed and installs the new worker beside the running one; the new
// worker downloads the new build into its own cache and waits. At the next start the page sees it waiting,
// lets it take over (which drops the old cache) and reloads: a running game never mixes two builds' files.
'use strict';
const version = 'BUILD_VERSION';
const cacheName = 'rubble-' + version;
const scope = new URL(self.registration.scope);
const pageFiles = ['index.html', 'loader.js', 'offline.js', 'screen.js', 'manifest.webmanifest', 'icon-192.png',
                   'icon-512.png'];
const files = [...pageFiles, 'rubble-build.json', 'rubble.js', 'rubble.wasm', 'rubble.data'];
const fresh = (f) => new Request(f, { cache: 'reload' });

// Stores the files of `names` that the cache does not hold yet.
async function storeMissing(names) {
  const cache = await caches.open(cacheName);
  const held = new Set((await cache.keys()).map((r) => r.url));
  await cache.addAll(names.filter((f) => !held.has(new URL(f, scope).href)).map(fresh));
}

self.addEventListener('install', (event) => {
  // The first worker stores the big files as the page fetches them; a later one fetches the new build now.
  event.waitUntil(storeMissing(self.registration.active ? files : pageFiles));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('rubble-') && n !== cacheName)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  else if (event.data === 'store-all') event.waitUntil(storeMissing(files));
});

// The game's file that a request asks for (the page's address, with or without its ?arg=... options, is
// index.html), or null for anything else (the benchmark's page, other origins).
function gameFile(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return files.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = gameFile(event.request);
  if (!name) return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const key = new URL(name, scope).href;
    const stored = await cache.match(key);
    if (stored) return stored;
    const response = await fetch(new Request(key, { cache: 'no-cache' }));
    // Stored while the page reads it, so that the page's progress bar still moves as the bytes come.
    if (response.ok) event.waitUntil(cache.put(key, response.clone()));
    return response;
  }));
});
