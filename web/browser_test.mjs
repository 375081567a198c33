// The web build in Debian's chromium as a phone: it loads, the first level is won by touch, the next
// level shows, a reload keeps the progress, and nothing is written to the console as an error.
// Run by scripts/web --test (PIM_WEB_ROOT: the built payload; PIM_WEB_SHOTS: where screenshots go).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

import { serve } from "./serve.mjs";
import { planFirstLevel } from "./touch_plan.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.PIM_WEB_ROOT || resolve(here, "../build/web");
const shots = process.env.PIM_WEB_SHOTS || resolve(here, "../build/web-test");
const chromium = process.env.PIM_CHROMIUM || "/usr/bin/chromium";
const budgets = { firstFrameMs: 1000, dragEngineMs: 0.1 };

let server, url, browser, page, profile;
const consoleErrors = [];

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

// Loads the page and waits for the game's first frame; returns ms from navigation to that frame.
async function open() {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.pimlaro.firstFrameMs !== null, { timeout: 20000 });
  return page.evaluate(() => window.pimlaro.firstFrameMs);
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  ({ server, url } = await serve(root, 0));
  profile = mkdtempSync(join(tmpdir(), "pimlaro-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    // Without a GPU, WebGL runs on chromium's software rasteriser only when asked to.
    "--enable-unsafe-swiftshader",
    // A test page makes no sound a person hears; the audio path still runs.
    "--autoplay-policy=user-gesture-required", "--mute-audio",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
  page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
  });
  page.on("console", (m) => {
    if (m.type() === "error") consoleErrors.push(m.text());
  });
  page.on("pageerror", (e) => consoleErrors.push(`page error: ${e.message}`));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test("the page loads as a phone screen and shows the first level", async () => {
  const firstFrame = await open();
  figure("first frame after navigation", firstFrame, "ms", budgets.firstFrameMs);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
  });
  assert.deepEqual(canvas, { width: 1170, height: 2532, cssWidth: 390, cssHeight: 844 }, "the canvas fills the window at 3 pixels per CSS pixel");
  assert.equal(await page.evaluate(() => document.getElementById("cover").classList.contains("gone")), true);
  const s = await waitForState("the first level", (s) => s.level === "0-0-0" && s.pieces?.length > 0);
  assert.ok(s.pieces.every((p) => !p.placed), "every piece starts in storage");
});

test("the first level is won by touch and the next level follows", async () => {
  const level = JSON.parse(readFileSync(resolve(root, "resources/level/0-0-0.json"), "utf8"));
  await planFirstLevel({ page, level, state, waitForState, shots, figure, budgets });
  const next = await waitForState("the next level", (s) => s.level === "0-0-1" && s.pieces?.some((p) => !p.placed), 20000);
  assert.ok(next.pieces.every((p) => !p.placed));
  await page.screenshot({ path: join(shots, "after-win.png") });
});

test("the browser's back gesture stays in the game and the sound runs after a touch", async () => {
  const before = page.url();
  await page.goBack({ timeout: 5000 }).catch(() => null);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(page.url(), before, "back is the game's back key, not a way off the page");
  assert.equal(typeof (await state()).level, "string", "the game still runs");
  assert.equal(await page.evaluate(() => window.Module.SDL2?.audioContext?.state), "running");
});

test("a reload keeps the progress", async () => {
  await open();
  const s = await waitForState("the level after a reload", (s) => typeof s.level === "string");
  assert.equal(s.level, "0-0-1", "the game opens where the player left off");
});

test("nothing was written to the console as an error", () => {
  assert.deepEqual(consoleErrors, []);
});
