// The page's service worker: keeps every file of one build in a cache named after the build, so
// the game starts without a network, and a visit loads nothing it already has. A new build
// (scripts/build-web.sh writes its name below) makes this file differ, so the browser installs
// it: it fetches the new files, then drops the older builds' caches; the page that was open keeps
// its files until it is loaded again.
"use strict";

const CACHE = "quiver-@BUILD@";
const FILES = ["./", "index.html", "quiver.js", "quiver.wasm", "quiver.data", "manifest.webmanifest",
               "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  // "no-cache": each file checked with the server, so no stale copy of the browser's own cache
  // ends up in the new build's.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("quiver-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's options are its query (index.html?seed=7): the cached page serves them all.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === "navigate" }))
    .then((cached) => cached || fetch(request)));
});
