// Keeps the game playable offline: the first visit stores the whole bundle in a cache named after
// the build; later visits are answered from it (the page and its parameters included), and a new
// build replaces the old cache once it is installed. Requests outside the bundle go to the network.
const CACHE = 'beltbistro-@BUILD_ID@';
const FILES = @CACHE_FILES@;

self.addEventListener('install', (event) => {
  // Past the HTTP cache, so a new build never stores an old file.
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('beltbistro-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // ?seed=1&autoplay=1 is still the same page.
  const lookup = request.mode === 'navigate' ? caches.match('./', { cacheName: CACHE }) :
    caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  event.respondWith(lookup.then((cached) => cached || fetch(request)));
});
