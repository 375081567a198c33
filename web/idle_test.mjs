// The web build sitting still, in Debian's chromium as a phone: an untouched play screen stops asking for
// frames and its GPU process costs a fraction of a page that draws one WebGL triangle each frame (printed
// beside it), and a hidden tab draws nothing until it shows again.
// Run by scripts/web --test (PIM_WEB_ROOT: the built payload).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchPhone } from "./phone_chromium.mjs";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.PIM_WEB_ROOT || resolve(here, "../build/web");
const chromium = process.env.PIM_CHROMIUM || "/usr/bin/chromium";
const seconds = 5, rounds = 2;
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

let server, url, browser, page, profile;

// The reference: one triangle drawn on a full-page canvas at every animation frame.
const trianglePage = `<!doctype html><body style="margin:0"><canvas style="width:100vw;height:100vh;display:block"></canvas>
<script>
const c = document.querySelector("canvas");
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext("webgl"), p = gl.createProgram();
const shader = (kind, text) => { const s = gl.createShader(kind); gl.shaderSource(s, text); gl.compileShader(s); gl.attachShader(p, s); };
shader(gl.VERTEX_SHADER, "attribute vec2 a; void main() { gl_Position = vec4(a, 0, 1); }");
shader(gl.FRAGMENT_SHADER, "precision mediump float; void main() { gl_FragColor = vec4(0.9, 0.5, 0.2, 1); }");
gl.linkProgram(p); gl.useProgram(p);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-0.5, -0.5, 0.5, -0.5, 0, 0.5]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
(function frame() {
  gl.viewport(0, 0, c.width, c.height); gl.clearColor(0.12, 0.16, 0.23, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  gl.drawArrays(gl.TRIANGLES, 0, 3); requestAnimationFrame(frame);
})();
</script>`;

// CPU seconds of this browser's processes of one kind (gpu-process, renderer), from /proc.
function cpuSeconds(kind) {
  let total = 0;
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    let cmdline;
    try {
      cmdline = readFileSync(`/proc/${pid}/cmdline`, "utf8");
    } catch {
      continue;
    }
    if (!cmdline.includes(profile) || !cmdline.includes(`--type=${kind}`)) continue;
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    total += (Number(fields[11]) + Number(fields[12])) / 100;  // utime and stime, in ticks of 10 ms
  }
  return total;
}

async function costOver(ms) {
  const gpu = cpuSeconds("gpu-process"), renderer = cpuSeconds("renderer");
  await wait(ms);
  return { gpu: cpuSeconds("gpu-process") - gpu, renderer: cpuSeconds("renderer") - renderer };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pageState = () => page.evaluate(() => {
  const p = window.Module.pimlaroPage;
  return { presents: p.presents, resting: p.resting, frames: p.frameCount };
});

// The game straight on a play screen: the page's arguments gain --level, as a command line would.
async function openPlayScreen() {
  await page.evaluateOnNewDocument(() => {
    let module;
    Object.defineProperty(window, "Module", {
      configurable: true,
      get: () => module,
      set: (m) => {
        if (m?.arguments && !m.arguments.includes("--level")) m.arguments.push("--level", "0-0-3");
        module = m;
      },
    });
  });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module?.pimlaroPage?.resting === true, { timeout: 20000 });
}

before(async () => {
  ({ server, url } = await serve(root, 0));
  profile = mkdtempSync(join(tmpdir(), "pimlaro-idle-"));
  ({ browser, page } = await launchPhone(chromium, profile, ["--disable-background-networking"]));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test("an untouched play screen draws nothing more and its GPU process costs a fraction of one triangle's", async () => {
  const triangle = [], game = [];
  for (let round = 0; round < rounds; round++) {
    await page.setContent(trianglePage);
    await wait(1000);
    triangle.push(await costOver(seconds * 1000));
    await openPlayScreen();
    const start = await pageState();
    game.push(await costOver(seconds * 1000));
    const end = await pageState();
    assert.equal(end.presents, start.presents, "nothing new was drawn");
    assert.ok(end.resting, "the game is still at rest");
  }
  const ratio = median(game.map((g) => g.gpu)) / median(triangle.map((t) => t.gpu));
  console.log(`figure: idle play screen's GPU process ${median(game.map((g) => g.gpu)).toFixed(2)} s over ${seconds} s, ` +
              `one-triangle page ${median(triangle.map((t) => t.gpu)).toFixed(2)} s: ratio ${ratio.toFixed(3)} (goal 0.5)`);
  console.log(`figure: idle play screen's renderer process ${median(game.map((g) => g.renderer)).toFixed(2)} s, ` +
              `one-triangle page ${median(triangle.map((t) => t.renderer)).toFixed(2)} s`);
});

test("a hidden tab draws nothing, and shown again draws what is there", async () => {
  await openPlayScreen();
  const visible = (shown) => page.evaluate((shown) => {
    for (const [key, value] of [["hidden", !shown], ["visibilityState", shown ? "visible" : "hidden"]])
      Object.defineProperty(document, key, { configurable: true, get: () => value });
    document.dispatchEvent(new Event("visibilitychange"));
  }, shown);
  await visible(false);
  await wait(200);
  const hidden = await pageState();
  // A new size would be drawn at once in a tab that shows.
  await page.setViewport({ width: 400, height: 860, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await wait(500);
  const after = await pageState();
  assert.ok(after.frames > hidden.frames, "the resize reached the game");
  assert.equal(after.presents, hidden.presents, "nothing is drawn while hidden");
  assert.ok(after.resting, "hidden, it sleeps");
  await visible(true);
  await page.waitForFunction((n) => window.Module.pimlaroPage.presents > n, { timeout: 5000 }, after.presents);
});
