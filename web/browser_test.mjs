// The web build in Debian's chromium as a phone: a first visit lands in the first level with the tutorial,
// the level is won by touch, its result shows and Next leads to the next level, a reload opens the menu with
// the progress kept, offline the game starts from its cache, a new build takes over for the next launch, a
// page left right after a level's last drop keeps its win, backs in a row (however fast) stay in the game
// while Leave in a tab opened on the game ends on a closing card with Play again, the page and the game speak
// the browser's language (or the one the player picked), and nothing is written to the console as an error
// (a missing panel would be one).
// Run by scripts/web --test (PIM_WEB_ROOT: the built payload; PIM_WEB_SHOTS: where screenshots go).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { movingCollector } from "./moving_collector.mjs";
import { launchPhone } from "./phone_chromium.mjs";
import { serve } from "./serve.mjs";
import { stamp } from "./stamp_build.mjs";
import { playLevel, tapButton } from "./touch_plan.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.PIM_WEB_ROOT || resolve(here, "../build/web");
const shots = process.env.PIM_WEB_SHOTS || resolve(here, "../build/web-test");
const chromium = process.env.PIM_CHROMIUM || "/usr/bin/chromium";
const budgets = { firstFrameMs: 1000, dragEngineMs: 0.1, firstFrameRatio: 1.5 };

let server, url, setRoot, browser, page, profile;
const consoleErrors = [];
const consoleLines = [];

function figure(name, value, unit, budget) {
  const verdict = budget === undefined ? "" : value <= budget ? ` (budget ${budget} ${unit})` : ` (OVER the budget of ${budget} ${unit})`;
  console.log(`figure: ${name} ${Number(value.toFixed(3))} ${unit}${verdict}`);
}

async function state() {
  return page.evaluate(() => window.pimlaro.state());
}

async function waitForState(what, predicate, timeout = 15000) {
  const start = Date.now();
  for (;;) {
    const s = await state();
    if (s && predicate(s)) return s;
    if (Date.now() - start > timeout) assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(s)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Loads the page and waits for the game's first frame; returns ms from navigation to that frame, and
// how much of it the game's own start took (from the program and data in to the frame).
async function open() {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.pimlaro.firstFrameMs !== null, { timeout: 20000 });
  const { firstFrameMs, runtimeReadyMs } = await page.evaluate(() => window.pimlaro);
  const steps = await page.evaluate(() => performance.getEntriesByType("mark")
    .filter((m) => m.name.startsWith("pimlaro:")).map((m) => [m.name.slice(8), m.startTime]));
  return { frameMs: firstFrameMs, startMs: firstFrameMs - runtimeReadyMs, steps };
}

// The yardstick: ms from navigation to the first frame of a page that draws one WebGL triangle.
const reference = {};
async function referenceFrame(visit) {
  await page.goto(new URL("reference_triangle.html", url).href, { waitUntil: "load" });
  await page.waitForFunction(() => window.firstFrameMs !== null, { timeout: 10000 });
  reference[visit] = await page.evaluate(() => window.firstFrameMs);
  return reference[visit];
}

function firstFrameFigures(visit, frame) {
  const gameMs = frame.frameMs;
  figure(`first frame, ${visit}`, gameMs, "ms", visit === "first visit" ? budgets.firstFrameMs : undefined);
  figure(`of which the game's own start (program and data in, to the frame), ${visit}`, frame.startMs, "ms");
  // What each step of the start took, from the one before (the first from the navigation).
  const steps = frame.steps.map(([step, at], i) => `${step} ${Math.round(at - (i > 0 ? frame.steps[i - 1][1] : 0))}`);
  console.log(`start steps, ${visit} (ms): ${steps.join(", ")}`);
  const yardstick = reference[visit === "first visit" ? "first visit" : "returning"];
  figure(`one-triangle WebGL page, ${visit === "first visit" ? "first visit" : "returning"}`, yardstick, "ms");
  figure(`first frame over the triangle page's, ${visit}`, gameMs / yardstick, "x", budgets.firstFrameRatio);
}

// The service worker of the page has its build's files cached; returns the cache keys.
async function offlineReady() {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!registration?.active && !registration.installing && !registration.waiting &&
      navigator.serviceWorker.controller !== null;
  }, { timeout: 20000, polling: 100 });
  return page.evaluate(() => caches.keys());
}

// Nothing answers at the page's address until `back` is called.
async function offline() {
  const port = new URL(url).port;
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
  return async () => {
    ({ server, setRoot } = await serve(current, Number(port), extraFiles));
  };
}
let current = root;
const extraFiles = { "reference_triangle.html": [resolve(here, "reference_triangle.html"), "text/html; charset=utf-8"] };

before(async () => {
  mkdirSync(shots, { recursive: true });
  ({ server, url, setRoot } = await serve(root, 0, extraFiles));
  profile = mkdtempSync(join(tmpdir(), "pimlaro-chromium-"));
  ({ browser, page } = await launchPhone(chromium, profile, ["--disable-sync"]));
  page.on("console", (m) => {
    consoleLines.push(m.text());
    if (m.type() === "error") consoleErrors.push(m.text());
  });
  page.on("pageerror", (e) => consoleErrors.push(`page error: ${e.message}`));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test("the page loads as a phone screen and a first visit shows the first level with the tutorial", async () => {
  await referenceFrame("first visit");
  await referenceFrame("returning");
  const firstFrame = await open();
  firstFrameFigures("first visit", firstFrame);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
  });
  assert.deepEqual(canvas, { width: 1170, height: 2532, cssWidth: 390, cssHeight: 844 }, "the canvas fills the window at 3 pixels per CSS pixel");
  assert.equal(await page.evaluate(() => document.getElementById("cover").classList.contains("gone")), true);
  const s = await waitForState("the first level", (s) => s.level === "0-0-0" && s.pieces?.length > 0 && s.popups?.includes("UITutorial"));
  assert.ok(s.pieces.every((p) => !p.placed), "every piece starts in storage");
  assert.equal(s.screen, "UIIngame");
  // An English start downloads no face for another script.
  const faces = await page.evaluate(() => performance.getEntriesByType("resource").map((r) => r.name).filter((n) => n.includes("/fonts/")));
  assert.deepEqual(faces, []);
  // The remote settings come over the page's own requests from the file beside it.
  for (let i = 0; i < 100 && !consoleLines.some((l) => l.includes("Remote Config Callback")); i++) {
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.ok(consoleLines.some((l) => l.includes("Remote Config Callback")), "remote settings fetched");
});

test("the first level is won by touch, its result shows and Next leads to the next level", async () => {
  const level = JSON.parse(readFileSync(resolve(here, "../resources/level/0-0-0.json"), "utf8"));
  // A player looks at the level for a moment first; by then the music has been made, a slice a frame, and
  // the game, with nothing left to do, has stopped asking for frames.
  await page.waitForFunction(() => (window.Module.pimlaroPage?.rests ?? 0) > 0, { timeout: 10000 });
  assert.ok(await tapButton({ page, state, id: "UITutorial.OnClose" }), "the tutorial offers its button");
  await waitForState("the tutorial closed", (s) => s.popups.length === 0);
  const engineMs = await playLevel({
    page, level, state, waitForState,
    onDrag: async (i) => {
      if (i === 0) await page.screenshot({ path: join(shots, "mid-drag.png") });
    },
  });
  await new Promise((r) => setTimeout(r, 250));
  await page.screenshot({ path: join(shots, "win.png") });
  assert.ok(engineMs.length > 10, "frames were counted while dragging");
  const mean = engineMs.reduce((a, b) => a + b, 0) / engineMs.length;
  const sorted = [...engineMs].sort((a, b) => a - b);
  figure("engine part of a touch-drag frame, mean", mean, "ms", budgets.dragEngineMs);
  figure("engine part of a touch-drag frame, median", sorted[Math.floor(sorted.length / 2)], "ms");
  figure("engine part of a touch-drag frame, 95th percentile", sorted[Math.floor(sorted.length * 0.95)], "ms");
  figure("touch-drag frames measured", engineMs.length, "frames");
  // The result comes after the completion; its Next is touched once it has grown in.
  const result = await waitForState("the result", (s) => s.popups?.at(-1) === "UIPanelResult", 20000);
  assert.equal(result.screen, "UIIngame");
  assert.equal(result.stars, 1, "the win earned its star");
  await new Promise((r) => setTimeout(r, 400));
  await page.screenshot({ path: join(shots, "result.png") });
  assert.ok(await tapButton({ page, state, id: "UIPanelResult.OnNext" }), "the result offers Next");
  const next = await waitForState("the next level", (s) => s.level === "0-0-1" && s.popups.length === 0 && s.pieces?.length > 0, 10000);
  assert.ok(next.pieces.every((p) => !p.placed));
  await page.screenshot({ path: join(shots, "next-level.png") });
});

test("the browser's back gesture stays in the game and the sound runs after a touch", async () => {
  const before = page.url();
  await page.goBack({ timeout: 5000 }).catch(() => null);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(page.url(), before, "back is the game's back key, not a way off the page");
  assert.equal(typeof (await state()).level, "string", "the game still runs");
  assert.equal(await page.evaluate(() => window.Module.pimlaroAudio?.context?.state), "running");
});

test("a reload opens the menu and keeps the progress", async () => {
  await offlineReady();
  firstFrameFigures("returning", await open());
  const s = await waitForState("the menu after a reload", (s) => s.screen === "UIMainMenu");
  assert.equal(s.stars, 1, "the won level's star is kept");
  assert.deepEqual(s.popups, [], "the tutorial is for the first visit only");
});

// The page stands on the game's topmost guard entry again: nothing ahead of it, as after a step forward.
async function onTopGuard(p = page) {
  await p.waitForFunction(() => !!history.state?.pimlaro && !navigation.canGoForward, { timeout: 3000, polling: 20 })
    .catch(() => assert.fail("after a back the page has no guard entry: the next back would leave the game"));
}

// A back as the browser's button or gesture gives it; resolves once the page has had it and stands on its
// guard entry again, so that the next back is the game's too.
async function back(p = page) {
  await p.evaluate(() => new Promise((taken) => {
    window.addEventListener("popstate", () => taken(), { once: true });
    history.back();
  }));
  await onTopGuard(p);
}

// Backs that all come before the game's next frame, as on a phone too slow to draw between them: the page's
// animation frames wait until the page has had every back.
async function backsBeforeAFrame(n, p = page) {
  await p.evaluate(() => {
    const ask = window.requestAnimationFrame;
    const held = [];
    window.requestAnimationFrame = (frame) => held.push(frame);
    window.heldFrames = () => held.length;
    window.releaseFrames = () => {
      window.requestAnimationFrame = ask;
      for (const frame of held) ask(frame);
    };
  });
  try {
    // A frame asked for before the hold runs first; after it the game asks again, or rests until a back wakes it.
    await p.waitForFunction(() => window.Module.pimlaroPage.resting || window.heldFrames() > 0, { timeout: 3000, polling: 20 });
    for (let i = 0; i < n; i++) await back(p);
  } finally {
    await p.evaluate(() => window.releaseFrames());
  }
}

test("two backs in a row stay in the game: from the levels to the menu, on the pause panel and on the exit question", async () => {
  const tap = (id) => tapButton({ page, state, id });
  const toTheLevels = async () => {
    assert.ok(await tap("UIMainMenu.OnPlay"));
    await waitForState("the packs", (s) => s.screen === "UIPackageSelect" && s.buttons.some((b) => b.id === "UIPackageSelect.pack.0-0"));
    await new Promise((r) => setTimeout(r, 800));  // the mask has opened again
    assert.ok(await tap("UIPackageSelect.pack.0-0"));
    await waitForState("the levels", (s) => s.screen === "UILevelSelect");
    await new Promise((r) => setTimeout(r, 800));
  };
  // A page that left and came back would be a new document without this mark.
  await page.evaluate(() => { window.stayedOnThePage = true; });
  await page.touchscreen.tap(20, 20);  // the first touch puts the guard entry in place
  await toTheLevels();
  await back();
  await back();  // while the change to the packs still runs: it waits for it
  await waitForState("the menu", (s) => s.screen === "UIMainMenu" && s.popups.length === 0, 5000);
  // Both before the game's next frame: the second is not lost in the first.
  await toTheLevels();
  await backsBeforeAFrame(2);
  await waitForState("the menu after two backs before a frame", (s) => s.screen === "UIMainMenu" && s.popups.length === 0, 5000);

  await back();
  await waitForState("the exit question", (s) => s.popups.at(-1) === "ExitPopup");
  await back();
  await waitForState("the exit question gone, the menu staying", (s) => s.screen === "UIMainMenu" && s.popups.length === 0);

  await toTheLevels();
  assert.ok(await tap("UILevelSelect.level.0"));
  await waitForState("the first level", (s) => s.screen === "UIIngame" && s.pieces?.length > 0);
  await new Promise((r) => setTimeout(r, 800));
  await back();
  await waitForState("the pause panel", (s) => s.popups.at(-1) === "UIPanelPause:pause");
  await back();
  await waitForState("the level again", (s) => s.screen === "UIIngame" && s.popups.length === 0);
  assert.equal(await page.evaluate(() => window.stayedOnThePage), true, "no back left the page");
});

// Two backs a few milliseconds apart reach the browser before the page has run a line for the first: at
// worst the browser goes two entries back at once. In a tab of its own, with a page before the game's, which
// Leave goes back to.
test("two backs faster than the page can step forward stay in the game too", async () => {
  const tab = await browser.newPage();
  try {
    await tab.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                        userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await tab.goto(url, { waitUntil: "load" });
    const tabState = () => tab.evaluate(() => window.pimlaro.state?.());
    // The player has won a level by now: the game opens on the menu.
    await tab.waitForFunction(() => window.pimlaro.state?.()?.screen === "UIMainMenu", { timeout: 20000 });
    await new Promise((r) => setTimeout(r, 800));
    assert.deepEqual(await tabState().then((s) => [s.screen, s.popups]), ["UIMainMenu", []]);
    await tab.evaluate(() => { window.stayedOnThePage = true; });
    // Touches that reach no control, as a player's first few do.
    const { buttons } = await tabState();
    const spot = [[195, 20], [20, 422], [370, 422], [195, 830]].find(([x, y]) =>
      !buttons.some((b) => x >= b.rect.x && x <= b.rect.x + b.rect.w && y >= b.rect.y && y <= b.rect.y + b.rect.h));
    for (let i = 0; i < 3; i++) await tab.touchscreen.tap(...spot);
    await onTopGuard(tab);
    const session = await tab.target().createCDPSession();
    try {
      const { currentIndex, entries } = await session.send("Page.getNavigationHistory");
      await session.send("Page.navigateToHistoryEntry", { entryId: entries[currentIndex - 2].id });
    } finally {
      await session.detach();
    }
    await tab.waitForFunction(() => window.pimlaro?.state?.()?.popups.at(-1) === "ExitPopup", { timeout: 5000 })
      .catch(async () => assert.fail("the backs did not reach the game: " + JSON.stringify(await tabState())));
    await onTopGuard(tab);
    assert.equal(await tab.evaluate(() => window.stayedOnThePage), true, "the backs did not leave the page");
    await new Promise((r) => setTimeout(r, 500));  // grown in
    await back(tab);
    await tab.waitForFunction(() => window.pimlaro.state().popups.length === 0, { timeout: 5000 });
    assert.equal((await tabState()).screen, "UIMainMenu");

    // Leave goes past every guard, to the page before the game's.
    await back(tab);
    await tab.waitForFunction(() => window.pimlaro.state().popups.at(-1) === "ExitPopup", { timeout: 5000 });
    await new Promise((r) => setTimeout(r, 500));
    await Promise.all([tab.waitForNavigation({ timeout: 10000 }),
                       tapButton({ page: tab, state: tabState, id: "ExitPopup.OnExit" })]);
    assert.equal(tab.url(), "about:blank", "Leave left for the page before the game's");
  } finally {
    await tab.close();
  }
});

// Every control on screen, a finger wide (48 CSS px) and apart from the others, as the report shows them
// for the canvas of the moment; a pack tile may be cut by its list.
function expectFits(s, width, height, ratio, where) {
  const seen = s.buttons.filter((b) => !b.covered);
  assert.ok(seen.length > 0, `${where}: something to tap`);
  for (const b of s.buttons) {
    if (b.clipped) {
      assert.ok(b.id.startsWith("UIPackageSelect.pack."), `${where}: ${b.id} is cut off`);
      continue;
    }
    const r = b.rect;
    assert.ok(r.x >= -1 && r.y >= -1 && r.x + r.w <= width + 1 && r.y + r.h <= height + 1, `${where}: ${b.id} off the screen`);
  }
  for (const b of seen.filter((b) => !b.clipped)) {
    assert.ok(b.rect.w >= 48 * ratio - 1 && b.rect.h >= 48 * ratio - 1, `${where}: ${b.id} is ${b.rect.w}x${b.rect.h} px`);
    for (const o of seen) {
      if (o === b || o.clipped) continue;
      const overlap = b.rect.x < o.rect.x + o.rect.w - 1 && o.rect.x < b.rect.x + b.rect.w - 1 &&
        b.rect.y < o.rect.y + o.rect.h - 1 && o.rect.y < b.rect.y + b.rect.h - 1;
      assert.ok(!overlap, `${where}: ${b.id} overlaps ${o.id}`);
    }
  }
}

// The phone turned on its side and back: the canvas fills the window each way and the game lays the screen
// out again at once, the menu, the packs and a level in play alike.
test("turning the phone lays the screen out again for the shape it has, and back", async () => {
  const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const landscape = { ...portrait, width: 844, height: 390 };
  const turn = async (viewport, what) => {
    await page.setViewport(viewport);
    const w = viewport.width * 3, h = viewport.height * 3;
    await page.waitForFunction((w, h) => {
      const c = document.getElementById("canvas");
      return c.width === w && c.height === h;
    }, { timeout: 5000 }, w, h);
    // The report comes from the frame after the new size, laid out for it.
    const s = await waitForState(`${what} laid out at ${w}x${h}`, (s) => s.buttons?.length > 0 &&
      s.buttons.every((b) => b.rect.x + b.rect.w <= w + 1 && b.rect.y + b.rect.h <= h + 1));
    expectFits(s, w, h, 3, `${what}, ${viewport.width}x${viewport.height}`);
    await page.screenshot({ path: join(shots, `turned-${what}-${viewport.width}x${viewport.height}.png`) });
    return s;
  };
  await open();
  await waitForState("the menu", (s) => s.screen === "UIMainMenu" && s.popups.length === 0);
  await turn(landscape, "menu");
  assert.ok(await tapButton({ page, state, id: "UIMainMenu.OnPlay" }), "Play, on its side");
  await waitForState("the packs", (s) => s.screen === "UIPackageSelect");
  await new Promise((r) => setTimeout(r, 900));  // the mask has opened again
  await turn(portrait, "packs");
  await turn(landscape, "packs");
  assert.ok(await tapButton({ page, state, id: "UIPackageSelect.pack.0-0" }), "a pack, on its side");
  await waitForState("the levels", (s) => s.screen === "UILevelSelect");
  await new Promise((r) => setTimeout(r, 900));
  assert.ok(await tapButton({ page, state, id: "UILevelSelect.level.1" }), "the second level");
  const play = await waitForState("a level in play", (s) => s.screen === "UIIngame" && s.pieces?.length > 0);
  await new Promise((r) => setTimeout(r, 900));
  for (const [viewport, what] of [[portrait, "play"], [landscape, "play"]]) {
    const s = await turn(viewport, what);
    assert.equal(s.pieces.length, play.pieces.length, "every piece still there");
    const w = viewport.width * 3, h = viewport.height * 3;
    const { board, storage } = s.areas;
    assert.ok(board && storage, "the board and the stored pieces are on screen");
    for (const a of [board, storage]) assert.ok(a.x >= 0 && a.y >= 0 && a.x + a.w <= w && a.y + a.h <= h, `${what}: on screen`);
    for (const bar of s.bars) {
      for (const a of [board, storage]) {
        assert.ok(!(a.x < bar.x + bar.w && bar.x < a.x + a.w && a.y < bar.y + bar.h && bar.y < a.y + a.h), `${what}: clear of the bars`);
      }
    }
    if (viewport === landscape) assert.ok(storage.x >= board.x + board.w, "the stored pieces beside the board");
    else assert.ok(storage.y >= board.y + board.h, "the stored pieces under the board");
  }
  await page.setViewport(portrait);
  await page.waitForFunction(() => document.getElementById("canvas").width === 1170, { timeout: 5000 });
});

test("offline, a reload starts the game from its cache with the progress and the default settings", async () => {
  const keys = await offlineReady();
  assert.equal(keys.length, 1, "one build is cached");
  const back = await offline();
  try {
    consoleLines.length = 0;
    firstFrameFigures("offline", await open());
    const s = await waitForState("the menu offline", (s) => s.screen === "UIMainMenu");
    assert.equal(s.stars, 1, "the progress is kept");
    for (let i = 0; i < 100 && !consoleLines.some((l) => /Remote Config/.test(l)); i++) await new Promise((r) => setTimeout(r, 50));
    assert.ok(!consoleLines.some((l) => l.includes("Remote Config Callback")), "no settings came from a cache");
  } finally {
    await back();
  }
  // The game's own errors about the missing settings are what offline means; they are not faults.
  consoleErrors.splice(0, consoleErrors.length, ...consoleErrors.filter((e) => !/remote-config|Remote Config|ERR_CONNECTION_REFUSED|Failed to load resource|Failed to fetch/i.test(e)));
});

test("the music sleeps while the page is hidden and plays again when it shows", async () => {
  // The sound starts with a touch, as on a phone.
  await page.touchscreen.tap(20, 20);
  await page.waitForFunction(() => window.Module.pimlaroAudio?.context?.state === "running", { timeout: 5000 });
  const other = await browser.newPage();
  try {
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: 5000 });
    await page.waitForFunction(() => window.Module.pimlaroAudio.context.state === "suspended", { timeout: 5000 });
  } finally {
    await other.close();
  }
  await page.bringToFront();
  await page.waitForFunction(() => window.Module.pimlaroAudio.context.state === "running", { timeout: 5000 });
});

test("the page is installable: its manifest, icons and offline start satisfy the browser", async () => {
  const cdp = await page.createCDPSession();
  try {
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { url: manifestUrl, errors } = await cdp.send("Page.getAppManifest");
    assert.ok(manifestUrl.endsWith("manifest.webmanifest"));
    assert.deepEqual(errors, []);
  } finally {
    await cdp.detach();
  }
  const manifest = JSON.parse(readFileSync(join(root, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.display, "standalone");
  const png = (name) => {
    const bytes = readFileSync(join(root, name));
    return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
  };
  for (const icon of manifest.icons) {
    const [w, h] = icon.sizes.split("x").map(Number);
    assert.deepEqual(png(icon.src), { width: w, height: h }, icon.src);
  }
  assert.ok(manifest.icons.some((i) => i.purpose === "maskable"));
  assert.deepEqual(png("apple-touch-icon.png"), { width: 180, height: 180 });
});

test("the loading bar follows the bytes of the program and its data as they arrive", async () => {
  // A new visitor (no cache, no service worker) on a slow line.
  const context = await browser.createBrowserContext();
  const fresh = await context.newPage();
  try {
    await fresh.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                          userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await fresh.emulateNetworkConditions({ download: 1.5e6, upload: 1e5, latency: 20 });
    await fresh.evaluateOnNewDocument(() => {
      window.barSeen = [];
      const look = () => {
        const fill = document.getElementById("fill");
        if (fill) window.barSeen.push(parseInt(fill.style.width, 10) || 0);
        if (!window.pimlaro?.firstFrameMs) requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await fresh.goto(url, { waitUntil: "load" });
    await fresh.waitForFunction(() => window.pimlaro.firstFrameMs !== null, { timeout: 60000 });
    const { seen, loaded, total } = await fresh.evaluate(() => ({ seen: window.barSeen, loaded: window.pimlaro.loaded, total: window.pimlaro.total }));
    assert.equal(loaded, total, "every byte counted, no more");
    assert.ok(seen.every((v, i) => i === 0 || v >= seen[i - 1]), `the bar never goes back: ${seen}`);
    const between = new Set(seen.filter((v) => v > 10 && v < 85));
    assert.ok(between.size >= 5, `the bar moves through the download: ${[...new Set(seen)]}`);
  } finally {
    await context.close();
  }
});

// The win used to be stored after the glow sweep: a page left within half a second of the last drop lost it.
test("a page left right after a level's last drop keeps the win", async () => {
  const level = JSON.parse(readFileSync(resolve(here, "../resources/level/0-0-1.json"), "utf8"));
  for (const [id, screen] of [["UIMainMenu.OnPlay", "UIPackageSelect"], ["UIPackageSelect.pack.0-0", "UILevelSelect"],
                              ["UILevelSelect.level.1", "UIIngame"]]) {
    await waitForState(`${id} on screen`, (s) => s.buttons?.some((b) => b.id === id && b.interactable));
    assert.ok(await tapButton({ page, state, id }), id);
    await waitForState(screen, (s) => s.screen === screen && (screen !== "UIIngame" || s.pieces?.length > 0));
  }
  const pieces = (await state()).pieces.length;
  let lastTouch = 0;
  await playLevel({ page, level, state, waitForState, onDrag: async (i) => { if (i === pieces - 1) lastTouch = Date.now(); } });
  const left = Date.now() - lastTouch;
  await open();
  figure("page left after the last drop", left, "ms");
  const s = await waitForState("the menu after the page was left", (s) => s.screen === "UIMainMenu");
  assert.equal(s.stars, 2, "the second level's star is kept");
});

// A page of its own, with the browser changed before the page's scripts run.
async function withPage(init, use, { fresh = false } = {}) {
  // A fresh browser context is a browser that never saw the game: its storage starts empty.
  const context = fresh ? await browser.createBrowserContext() : null;
  const other = await (context ?? browser).newPage();
  const errors = [];
  other.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  other.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  try {
    await other.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                          userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await other.evaluateOnNewDocument(init);
    await other.goto(url, { waitUntil: "load" });
    return await use(other, errors);
  } finally {
    await other.close();
    await context?.close();
  }
}

// A tab opened straight on the game, as a link opened in a new tab or a launch from the home screen does: the
// game is its first page, with nothing behind it to go back to.
async function firstPageTab() {
  const before = new Set(browser.targets());
  const session = await browser.target().createCDPSession();
  await session.send("Target.createTarget", { url });
  await session.detach();
  const target = await browser.waitForTarget((t) => t.type() === "page" && !before.has(t), { timeout: 10000 });
  const tab = await target.page();
  await tab.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                      userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  await tab.reload({ waitUntil: "load" });  // the phone's screen from the first frame; a reload adds no entry
  return tab;
}

test("Leave in a tab whose first page is the game shows a closing card whose Play again starts it afresh", async () => {
  const tab = await firstPageTab();
  try {
    const tabState = () => tab.evaluate(() => window.pimlaro.state());
    await tab.waitForFunction(() => window.pimlaro.state?.()?.screen === "UIMainMenu", { timeout: 20000 });
    assert.equal(await tab.evaluate(() => history.length), 1, "the game is the tab's first page");
    await tab.touchscreen.tap(20, 20);
    await back(tab);
    await tab.waitForFunction(() => window.pimlaro.state().popups.at(-1) === "ExitPopup", { timeout: 5000 });
    await new Promise((r) => setTimeout(r, 500));  // grown in
    assert.ok(await tapButton({ page: tab, state: tabState, id: "ExitPopup.OnExit" }));
    await tab.waitForSelector("#again", { visible: true, timeout: 5000 });
    await new Promise((r) => setTimeout(r, 300));
    await tab.screenshot({ path: join(shots, "closing-card.png") });
    assert.match(await tab.$eval("#thanks", (e) => e.textContent), /Thanks for playing/);
    await Promise.all([tab.waitForNavigation({ timeout: 10000 }), tab.tap("#again")]);
    await tab.waitForFunction(() => window.pimlaro.state?.()?.screen === "UIMainMenu", { timeout: 20000 });
    assert.equal(await tab.evaluate(() => document.getElementById("cover").classList.contains("ended")), false);
  } finally {
    await tab.close();
  }
});

test("a lost drawing context comes back as a fresh start with the progress kept", async () => {
  const lost = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const gl = canvas.getContext("webgl") || canvas.getContext("webgl2");
    const ext = gl && gl.getExtension("WEBGL_lose_context");
    if (!ext) return false;
    ext.loseContext();
    setTimeout(() => ext.restoreContext(), 100);
    return true;
  });
  assert.ok(lost, "the game's context can be lost");
  await page.waitForNavigation({ timeout: 10000 });
  await page.waitForFunction(() => window.pimlaro.firstFrameMs !== null, { timeout: 20000 });
  const s = await waitForState("the menu after the restart", (s) => s.screen === "UIMainMenu");
  assert.equal(s.stars, 2);
});

test("a browser without WebAssembly or WebGL is told so", async () => {
  const cases = [
    { lacks: "WebAssembly", init: () => { delete window.WebAssembly; } },
    { lacks: "WebGL", init: () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
        };
      } },
  ];
  for (const c of cases) {
    const shown = await withPage(c.init, async (p) => {
      await p.waitForFunction(() => document.getElementById("cover").classList.contains("failed"), { timeout: 5000 });
      // A browser that refuses the drawing context says so only when the game asks for it: the game then
      // stops before it draws anything.
      return p.evaluate(() => ({ text: document.getElementById("message").textContent, drawn: window.pimlaro.firstFrameMs !== null }));
    });
    assert.match(shown.text, new RegExp(`needs ${c.lacks}`), c.lacks);
    assert.equal(shown.drawn, false, `${c.lacks}: the game draws no frame`);
  }
});

test("a browser that prefers German gets the page and the game in German, and a language picked in the game wins", async () => {
  // Without WebGL, the page's own message is in the browser's language.
  const told = await withPage(() => {
    Object.defineProperty(navigator, "languages", { get: () => ["de-AT", "en-US"] });
    HTMLCanvasElement.prototype.getContext = () => null;
  }, async (p) => {
    await p.waitForFunction(() => document.getElementById("cover").classList.contains("failed"), { timeout: 5000 });
    return p.evaluate(() => ({ text: document.getElementById("message").textContent, lang: document.documentElement.lang }));
  }, { fresh: true });
  assert.match(told.text, /braucht WebGL/);
  assert.equal(told.lang, "de");
  // A first visit: the tutorial's card speaks German; a pick kept in the storage (Japanese) beats the browser.
  for (const [stored, tag, showMe] of [[null, "de", "Zeig’s mir"], ["sja", "ja", "やってみせて"]]) {
    const seen = await withPage(`(() => {
      Object.defineProperty(navigator, "languages", { get: () => ["de-AT", "en-US"] });
      if (${JSON.stringify(stored)}) localStorage.setItem("pimlaro/Language", ${JSON.stringify(stored)});
    })()`, async (p) => {
      await p.waitForFunction(() => window.pimlaro.state?.()?.buttons?.some((b) => b.id === "UITutorial.OnClose"),
                              { timeout: 20000 });
      const s = await p.evaluate(() => window.pimlaro.state());
      const faces = await p.evaluate(() => performance.getEntriesByType("resource").map((r) => new URL(r.name).pathname)
        .filter((n) => n.startsWith("/fonts/")));
      return { lang: await p.evaluate(() => document.documentElement.lang), button: s.buttons.find((b) => b.id === "UITutorial.OnClose"), faces };
    }, { fresh: true });
    assert.equal(seen.lang, tag, "the page's language");
    assert.equal(seen.button?.label, showMe, "the game's language");
    // Japanese brings its face along (the game would say it lacks one), German none.
    assert.deepEqual(seen.faces, tag === "ja" ? ["/fonts/NotoSansCJK-Bold-ja.otf"] : [], "the faces fetched");
  }
});

const refusedLine = /Progress can't be saved on this device right now/;

test("refused browser storage still shows the player's progress, and says once that it can't be saved", async () => {
  await withPage(() => {
    Storage.prototype.setItem = () => { throw new DOMException("refused", "SecurityError"); };
  }, async (p, errors) => {
    // What the storage holds is read as ever: this browser's player has won two levels and lands on the menu.
    await p.waitForFunction(() => window.pimlaro.state?.()?.screen === "UIMainMenu", { timeout: 20000 });
    const s = await p.evaluate(() => window.pimlaro.state());
    assert.equal(s.stars, 2, "the player's stars are shown");
    assert.match(s.notice ?? "", refusedLine, "the player is told");
    assert.equal(errors.length, 1, errors.join("\n"));
    assert.match(errors[0], refusedLine);
  });
});

test("a first visit with the storage nearly full plays the first level and keeps its star for the visit", async () => {
  const level = JSON.parse(readFileSync(resolve(here, "../resources/level/0-0-0.json"), "utf8"));
  await withPage(() => {
    // The origin's quota, as a browser counts it (UTF-16 units of keys and values), 120 units from full.
    const used = (store) => {
      let n = 0;
      for (let i = 0; i < store.length; i++) n += store.key(i).length + store.getItem(store.key(i)).length;
      return n;
    };
    const limit = used(localStorage) + 120;
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      const old = this.getItem(key);
      const after = used(this) - (old === null ? 0 : key.length + old.length) + key.length + String(value).length;
      if (after > limit) throw new DOMException("the quota is full", "QuotaExceededError");
      return set.call(this, key, value);
    };
  }, async (p, errors) => {
    const state = () => p.evaluate(() => window.pimlaro.state());
    const waitFor = async (what, predicate, timeout = 15000) => {
      const start = Date.now();
      for (;;) {
        const s = await state().catch(() => null);
        if (s && predicate(s)) return s;
        if (Date.now() - start > timeout) assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(s)}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    const first = await waitFor("the first level", (s) => s.level === "0-0-0" && s.pieces?.length > 0 && s.popups?.includes("UITutorial"), 20000);
    assert.match(first.notice ?? "", refusedLine, "the player is told");
    await new Promise((r) => setTimeout(r, 600));  // the mask opens onto the level
    await p.screenshot({ path: join(shots, "storage-full-notice.png") });
    assert.ok(await tapButton({ page: p, state, id: "UITutorial.OnClose" }), "the tutorial offers its button");
    await waitFor("the tutorial closed", (s) => s.popups.length === 0);
    await playLevel({ page: p, level, state, waitForState: waitFor });
    const result = await waitFor("the result", (s) => s.popups?.at(-1) === "UIPanelResult", 20000);
    assert.equal(result.stars, 1, "the win earned its star");
    assert.equal(errors.length, 1, errors.join("\n"));
    assert.match(errors[0], refusedLine);
  }, { fresh: true });
});

// A browser turns a redirected POST into a GET (301, 302, 303), whose 200 once passed for the batch's
// delivery and deleted it. Events leave the queue only when the POST that carried them is answered 2xx.
test("analytics sent to a collector that redirects stay queued until a POST of them is taken", async () => {
  const collector = await movingCollector();
  const context = await browser.createBrowserContext();
  try {
    const p = await context.newPage();
    const lines = [];
    p.on("console", (m) => lines.push(m.text()));
    await p.evaluateOnNewDocument((address) => {
      // The page's Module is handed the collector's address among its arguments.
      let module;
      Object.defineProperty(window, "Module", { configurable: true, get: () => module, set: (m) => {
        if (Array.isArray(m?.arguments) && !m.arguments.includes("--analytics")) m.arguments.push("--analytics", address);
        module = m;
      } });
    }, collector.batchUrl);
    const queued = () => p.evaluate(() => Object.keys(localStorage).filter((k) => /^pimlaro-events\/\d+$/.test(k))
      .map((k) => localStorage.getItem(k).match(/^[0-9a-f-]{36}/)?.[0]));
    const uuidsOf = (r) => JSON.parse(r.body).batch.map((e) => e.uuid);
    const delivered = () => new Set(collector.requests.filter((r) => r.method === "POST" && r.status === 200).flatMap(uuidsOf));
    const until = async (what, predicate) => {
      for (const start = Date.now(); !(await predicate());) {
        if (Date.now() - start > 15000) assert.fail(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    const held = new Set();  // every event the queue has held
    for (const code of [301, 302, 303, 307, 308]) {
      collector.redirectWith(code);
      const from = collector.requests.length;
      lines.length = 0;
      await p.goto(url, { waitUntil: "load" });
      await until(`a batch posted to the collector answering ${code}`,
                  () => collector.requests.slice(from).some((r) => r.method === "POST" && r.path === "/batch"));
      const post = collector.requests.slice(from).find((r) => r.method === "POST" && r.path === "/batch");
      // The game has taken the answer: it backs off, or the batch is gone from the queue.
      await until(`the answer to the batch after ${code}`, async () => lines.some((l) => /Analytics upload of \d+ events failed/.test(l)) ||
                  !(await queued()).some((u) => uuidsOf(post).includes(u)));
      const waiting = await queued();
      const taken = delivered();
      for (const u of [...uuidsOf(post), ...waiting]) held.add(u);
      for (const u of held) assert.ok(waiting.includes(u) || taken.has(u), `after a ${code}, event ${u} left the queue undelivered`);
    }
    collector.redirectWith(null);
    await p.goto(url, { waitUntil: "load" });
    await until("the queue emptied by a collector that takes the batches", async () => (await queued()).length === 0);
    const taken = delivered();
    assert.deepEqual([...held].filter((u) => !taken.has(u)), [], "every event held arrived in a POST answered 200");
  } finally {
    await context.close();
    await collector.close();
  }
});

// The player's path to a new build: the launch that finds it keeps playing the build it started, the new
// one takes over beside it once it is all in its cache, and the next launch runs it. A second tab caught
// loading at that moment (its data held back here) starts over in the new build instead of mixing the two.
test("a new build served online takes over beside the running game, the next launch runs it, and the old cache is deleted", async () => {
  const [oldKey] = await offlineReady();
  const { stars } = await waitForState("the game", (s) => typeof s.stars === "number");
  const next = mkdtempSync(join(tmpdir(), "pimlaro-next-build-"));
  const loading = await browser.newPage();
  try {
    cpSync(root, next, { recursive: true });
    // The game sets the title itself, so the next build's page is told apart by a mark of its own.
    const nextPage = readFileSync(join(next, "index.html"), "utf8").replace('<html lang="en">', '<html lang="en" data-build="next">');
    writeFileSync(join(next, "index.html"), nextPage);
    const hash = stamp(next, { worker: resolve(here, "sw.js") });
    const build = (p) => p.evaluate(() => document.documentElement.dataset.build ?? "this");

    // The other tab's first load waits for its data until released; a load after that does not.
    await loading.evaluateOnNewDocument(() => {
      if (sessionStorage.getItem("held")) return;
      sessionStorage.setItem("held", "1");
      const fetchNow = window.fetch;
      const gate = new Promise((release) => { window.releaseData = release; });
      window.fetch = (what, options) => (String(what).includes("pimlaro.data") ? gate : Promise.resolve()).then(() => fetchNow(what, options));
    });
    await loading.goto(url, { waitUntil: "load" });
    await loading.waitForFunction(() => typeof window.releaseData === "function" && navigator.serviceWorker.controller !== null);
    await page.bringToFront();  // a page in the background draws no frames

    current = next;
    setRoot(next);
    // This launch finds the new build. It plays the build it has (or, were the new one to take over before
    // its first frame, starts over in that one), and once playing it is not interrupted.
    await open();
    await page.evaluate(() => { window.stayedOnThePage = true; });
    const asked = Date.now();
    const key = `pimlaro-${hash}`;
    const installed = () => page.evaluate(async (key) => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r.installing || r.waiting) || (await caches.keys()).includes(key);
    }, key);
    for (const start = Date.now(); !(await installed());) {
      // The browser may hold an update check made in its first seconds; a launch that finds nothing fails here.
      if (Date.now() - start > 120000) assert.fail("the launch never found the new build");
      await new Promise((r) => setTimeout(r, 200));
    }
    await page.waitForFunction(async (key) => {
      const r = await navigator.serviceWorker.getRegistration();
      return !r.installing && !r.waiting && (await caches.keys()).join() === key;
    }, { timeout: 30000, polling: 100 }, key).catch(() => assert.fail("the new build stays waiting behind the running game, or the old cache stays"));
    figure("the new build found and in charge after", (Date.now() - asked) / 1000, "s");
    assert.notEqual(oldKey, key);
    assert.equal(await page.evaluate(() => window.stayedOnThePage), true, "the running game is not interrupted");
    assert.equal(typeof (await state()).screen, "string", "the running game goes on");

    // The tab that was still loading starts over in the new build (its data, were it let through now, would
    // come from the new build under the old build's page).
    await loading.bringToFront();
    await loading.evaluate(() => window.releaseData?.());
    await loading.waitForFunction(() => window.pimlaro?.firstFrameMs != null, { timeout: 20000 });
    assert.equal(await build(loading), "next", "the tab caught loading starts in the new build");
    await page.bringToFront();

    // The next launch runs the new build, with the progress.
    await open();
    assert.equal(await build(page), "next");
    assert.deepEqual(await offlineReady(), [key]);
    assert.equal((await waitForState("the menu in the new build", (s) => s.screen === "UIMainMenu")).stars, stars, "the progress is kept");
  } finally {
    await loading.close();
    current = root;
    setRoot(root);
    rmSync(next, { recursive: true, force: true });
  }
});

test("nothing was written to the console as an error", () => {
  assert.deepEqual(consoleErrors, []);
  assert.ok(!consoleLines.some((l) => l.includes("UIManager: the scene has no")), "every panel is in the scene");
});
