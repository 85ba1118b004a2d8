// Keeps every file of the game in the browser's cache on the first visit, so that it starts and
// plays offline afterwards. The site builder fills in the version and the file list.
'use strict';
const VERSION = 'tidytime-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Straight from the server: the browser's HTTP cache may still hold an older build's files.
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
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
  event.respondWith(caches.open(VERSION)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
