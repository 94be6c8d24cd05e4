// Keeps the page's files so that it opens without the server: each file is
// fetched from the network while there is one (so an updated page is never
// served stale) and the copy kept of it is served when there is none.
'use strict';

const kCache = 'voltagriffin-page';
const kFiles = ['./', 'index.html', 'page.js', 'session_store.js', 'scorm12.js', 'style.css',
                'favicon.svg', 'manifest.webmanifest', 'voltagriffin.js', 'voltagriffin.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })
                       .then((kept) => kept || Response.error())));
});
