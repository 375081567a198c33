// The browser test's core in WebKit, the engine family of the iPhone's browsers: WebKitGTK's MiniBrowser
// driven through Debian's WebKitWebDriver (under Xvfb), a phone-sized window and the mouse as the finger.
// A first launch lands in the first level, the level is won by the pointer, a reload keeps the progress and
// the browser's back stays in the game. Run by scripts/web --test when the driver is there.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createServer } from "node:net";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "./serve.mjs";
import { playLevel, tapButton } from "./touch_plan.mjs";
import { WebDriverSession } from "./webdriver.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.PIM_WEB_ROOT || resolve(here, "../build/web");
const driver = process.env.PIM_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";

// MiniBrowser ships in the engine's library package, under the machine's own library folder.
function miniBrowser() {
  if (process.env.PIM_MINIBROWSER) return process.env.PIM_MINIBROWSER;
  const files = execFileSync("sh", ["-c", "dpkg -L $(dpkg -S WebKitWebProcess | grep webkit2gtk | head -n 1 | cut -d: -f1-2)"]);
  const found = String(files).split("\n").find((f) => f.endsWith("/MiniBrowser"));
  if (!found) throw new Error("no MiniBrowser beside WebKitGTK's web process");
  return found;
}

function freePort() {
  return new Promise((ok, fail) => {
    const probe = createServer();
    probe.once("error", fail);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => ok(port));
    });
  });
}

let server, url, page;
const figure = (name, value, unit) => console.log(`figure: ${name} ${Number(value.toFixed(3))} ${unit}`);
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function state() {
  return page.evaluate(() => (window.pimlaro ? window.pimlaro.state() : null));
}

async function waitForState(what, predicate, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const s = await state().catch(() => null);
    if (s && predicate(s)) return s;
    if (Date.now() - start > timeout) assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(s)}`);
    await wait(50);
  }
}

// Loads the page and waits for the game's first frame; returns ms from navigation to that frame.
async function open() {
  await page.goto(url);
  await page.waitForFunction(() => window.pimlaro && window.pimlaro.firstFrameMs !== null, { timeout: 30000 });
  return page.evaluate(() => window.pimlaro.firstFrameMs);
}

before(async () => {
  ({ server, url } = await serve(root, 0, { "reference_triangle.html": [resolve(here, "reference_triangle.html"), "text/html; charset=utf-8"] }));
  page = await WebDriverSession.start({
    driver,
    port: await freePort(),
    capabilities: {
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation"] },
    },
  });
  await page.setWindow(390, 844);
});

after(async () => {
  await page?.close();
  server?.close();
});

test("webkit: a first launch shows the first level with the tutorial", async () => {
  await page.goto(new URL("reference_triangle.html", url).href);
  await page.waitForFunction(() => window.firstFrameMs !== null, { timeout: 10000 });
  const triangle = await page.evaluate(() => window.firstFrameMs);
  const game = await open();
  figure("webkit: first frame, first visit", game, "ms");
  figure("webkit: one-triangle WebGL page", triangle, "ms");
  figure("webkit: first frame over the triangle page's, first visit", game / triangle, "x");
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { fills: Math.abs(r.width - innerWidth) < 1 && Math.abs(r.height - innerHeight) < 1, sharp: c.width === Math.round(r.width * devicePixelRatio) };
  });
  assert.deepEqual(canvas, { fills: true, sharp: true }, "the canvas fills the window at the screen's density");
  const s = await waitForState("the first level", (s) => s.level === "0-0-0" && s.pieces?.length > 0 && s.popups?.includes("UITutorial"));
  assert.ok(s.pieces.every((p) => !p.placed), "every piece starts in storage");
});

test("webkit: the first level is won by the pointer and its result shows", async () => {
  const level = JSON.parse(readFileSync(resolve(here, "../resources/level/0-0-0.json"), "utf8"));
  await waitForState("the tutorial's button", (s) => s.buttons?.some((b) => b.id === "UITutorial.OnClose" && !b.covered));
  assert.ok(await tapButton({ page, state, id: "UITutorial.OnClose" }), "the tutorial offers its button");
  await waitForState("the tutorial closed", (s) => s.popups.length === 0);
  await playLevel({ page, level, state, waitForState });
  const result = await waitForState("the result", (s) => s.popups?.at(-1) === "UIPanelResult");
  assert.equal(result.stars, 1, "the win earned its star");
});

test("webkit: a reload opens the menu and keeps the progress", async () => {
  figure("webkit: first frame, returning", await open(), "ms");
  const s = await waitForState("the menu after a reload", (s) => s.screen === "UIMainMenu");
  assert.equal(s.stars, 1, "the won level's star is kept");
  assert.deepEqual(s.popups, [], "the tutorial is for the first visit only");
});

test("webkit: the browser's back stays in the game", async () => {
  // The page keeps a history entry for the back key once it has been touched, as browsers ask.
  await page.pointer([{ type: "pointerMove", x: 195, y: 20, duration: 0 }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]);
  await page.waitForFunction(() => history.length > 1 && history.state && !!history.state.pimlaro, { timeout: 5000 });
  const before = await page.url();
  await page.back();
  // On the menu the back key asks whether to leave.
  await waitForState("the question on the menu", (s) => s.screen === "UIMainMenu" && s.popups.length > 0);
  assert.equal(await page.url(), before, "back is the game's back key, not a way off the page");
});
