// The service worker: the game starts from its own cache, online or not. Each build caches its files under
// a key of its own (the build's content hash, stamped in below by stamp_build.mjs); a new build installs
// beside the running one and takes over as soon as its cache is complete (a game already running keeps what
// it has loaded; the next launch starts the new build), then deletes the old caches.
"use strict";

const BUILD = /*@BUILD@*/ { hash: "unstamped", files: {} };
const CACHE = "pimlaro-" + BUILD.hash;
const PREFIX = "pimlaro-";
// Fetched fresh every time, never cached: the remote settings (the game keeps its defaults when offline).
const NEVER_CACHED = new Set(["remote-config.json"]);

async function sha256(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

// Every file is checked against the build's own hash: a host caught halfway through publishing a new
// build makes this install fail (the old build keeps running) instead of caching a mix of two builds.
async function precache() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.entries(BUILD.files).map(async ([name, want]) => {
    const response = await fetch(new URL(name, self.registration.scope), { cache: "no-cache" });
    if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
    const body = await response.clone().arrayBuffer();
    const got = await sha256(body);
    if (got !== want) throw new Error(`${name} is not the one of build ${BUILD.hash}`);
    await cache.put(new URL(name, self.registration.scope), response);
  }));
}

// Taking over at once rather than waiting for every page of the old build to close: a player who only ever
// reloads or relaunches would otherwise keep the old build, and a waiting build's takeover at launch hangs
// on the old worker going idle, which the launching page itself keeps busy.
self.addEventListener("install", (event) => {
  event.waitUntil(precache().then(() => self.skipWaiting(), async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  // Posts (the analytics batches) and other origins go to the network untouched.
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  if (NEVER_CACHED.has(name)) {
    event.respondWith(fetch(request, { cache: "no-store" }));
    return;
  }
  if (!Object.hasOwn(BUILD.files, name)) return;
  event.respondWith((async () => {
    const hit = await (await caches.open(CACHE)).match(new URL(name, scope));
    return hit || fetch(request);
  })());
});
