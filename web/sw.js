// Wordlamp's service worker: the game starts and plays without network once it has been seen.
// Files whose names carry a hash of their content never change, so one cache holds them for every
// version; the page and its manifest are kept per version. A new version is fetched in the
// background when the browser finds a new copy of this file, and the next start takes it.
"use strict";
const VERSION = @WL_WEB_VERSION@;
const PRECACHE = @WL_WEB_PRECACHE@;
const ALL = new Set(@WL_WEB_ALL@);
const FILES = "wordlamp-files";  // the page writes here too, before this worker takes it (web/shell.html)
const PAGE = "wordlamp-page-" + VERSION;
const HASHED = /\.[0-9a-f]{12}\.[A-Za-z0-9]+$/;
const scope = new URL(self.registration.scope);

function relative(url) {
  return url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
}

// The page runs threads on shared memory, which a browser allows only cross-origin isolated: every
// answer given from here carries the headers that make it so, cached or not.
function isolated(response) {
  if (!response || response.type === "opaque" || response.type === "opaqueredirect") return response;
  const headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  headers.set("Cross-Origin-Resource-Policy", "same-origin");
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const files = await caches.open(FILES);
    const page = await caches.open(PAGE);
    await Promise.all(PRECACHE.map(async (name) => {
      const url = new URL(name, scope).href;
      const cache = HASHED.test(name) ? files : page;
      if (await cache.match(url)) return;
      // The page's own files are asked of the server, not of the browser's cache.
      const response = await fetch(url, { cache: HASHED.test(name) ? "default" : "no-cache" });
      if (!response.ok) throw new Error(name + ": " + response.status);
      await cache.put(url, response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("wordlamp-page-") && name !== PAGE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A page of this version has started: files of older versions are no longer needed.
self.addEventListener("message", (event) => {
  if (!event.data || event.data.keep !== VERSION) return;
  event.waitUntil((async () => {
    const files = await caches.open(FILES);
    for (const request of await files.keys()) {
      const name = relative(new URL(request.url));
      if (name && !ALL.has(name)) await files.delete(request);
    }
  })());
});

async function fromCache(cacheName, key, request) {
  const cache = await caches.open(cacheName);
  const hit = await cache.match(key);
  if (hit) return hit;
  const response = await fetch(request);
  if (response.ok && response.status === 200) await cache.put(key, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  const name = relative(url);
  if (name === null) return;
  if (request.mode === "navigate" || name === "" || name === "index.html" || name === "manifest.webmanifest") {
    const key = new URL(name === "manifest.webmanifest" ? name : "index.html", scope).href;
    event.respondWith((async () => {
      const page = await caches.open(PAGE);
      const hit = await page.match(key);
      if (hit) return isolated(hit);
      try {
        return isolated(await fetch(request));
      } catch (e) {
        return new Response("Wordlamp is offline and was not kept on this device yet.",
                            { status: 503, headers: { "Content-Type": "text/plain; charset=utf-8" } });
      }
    })());
    return;
  }
  if (HASHED.test(name)) {
    event.respondWith(fromCache(FILES, url.href, request).then(isolated));
    return;
  }
  // Anything else (the icons): the network first, the cache when it is away.
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      if (response.ok && response.status === 200) (await caches.open(PAGE)).put(url.href, response.clone());
      return isolated(response);
    } catch (e) {
      const hit = await (await caches.open(PAGE)).match(url.href);
      if (hit) return isolated(hit);
      throw e;
    }
  })());
});
