// Keeps the game in the browser's cache, so that it starts and plays offline after the first
// visit. The page and its script are kept when the worker installs; everything else (the module,
// the font, the pictures and sounds this device fetched) is kept as it comes through, so a first
// visit downloads only what this screen and language use, each file once. The site builder fills in
// the version and the list.
'use strict';
const VERSION = 'tidytime-@VERSION@';
const PAGE = @PAGE@;
const PICTURE = /\/assets\/art\/(\d+)\/(.+)$/;
// Fetches on their way, by address: a file asked for twice at once is downloaded once.
const underway = new Map();

self.addEventListener('install', (event) => {
  // Confirmed by the server: the browser's HTTP cache may still hold an older build's files.
  const fresh = PAGE.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

// A new build's cache replaces the old ones.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tidytime-') && n !== VERSION).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});

async function answer(request) {
  const cache = await caches.open(VERSION);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  try {
    return (await fromNetwork(cache, request)).clone();
  } catch (e) {
    const stand = await otherSize(cache, request.url);
    if (stand) return stand;
    throw e;
  }
}

function fromNetwork(cache, request) {
  let pending = underway.get(request.url);
  if (!pending) {
    pending = fetch(request).then(async (response) => {
      if (response.status === 200) await cache.put(request, response.clone());
      return response;
    }).finally(() => underway.delete(request.url));
    underway.set(request.url, pending);
  }
  return pending;
}

// Offline, a picture size never fetched (a close-up's sharper one) is drawn from a size kept: the
// largest there is.
async function otherSize(cache, url) {
  const wanted = url.match(PICTURE);
  if (!wanted) return null;
  const kept = (await cache.keys()).map((r) => r.url.match(PICTURE)).filter((m) => m && m[2] === wanted[2]);
  kept.sort((a, b) => Number(b[1]) - Number(a[1]));
  return kept.length ? cache.match(kept[0].input) : null;
}
