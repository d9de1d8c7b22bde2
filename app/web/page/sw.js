// Keeps one version of the page's files so the game plays without a network. The program's files
// are named by their content and listed here, so a version is always whole: a new one is kept in
// full before it takes over, and then the old one is dropped.
"use strict";
const VERSION = "/*version*/";
const KEPT = [/*kept files*/];
const CACHE = "kickduel-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(KEPT.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("kickduel-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // The page from the network when there is one, so a new version shows at once; its files come
    // from the network too until its worker has kept them, never a mix with the kept version.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match("index.html")).then((kept) => kept || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
