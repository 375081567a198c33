// A small W3C WebDriver client: enough to drive the game in WebKit through Debian's WebKitWebDriver with
// the same plan as in chromium (touch_plan.mjs takes `page` with evaluate and a touchscreen).
import { spawn } from "node:child_process";

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

export class WebDriverSession {
  constructor(base, id, child) {
    this.base = base;
    this.id = id;
    this.child = child;
    // What touch_plan.mjs drives: a finger is the mouse's one button here (the game reads both as the pointer).
    this.touchscreen = {
      touchStart: (x, y) => this.pointer([{ type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 }, { type: "pointerDown", button: 0 }]),
      touchMove: (x, y) => this.pointer([{ type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 }]),
      touchEnd: () => this.pointer([{ type: "pointerUp", button: 0 }]),
    };
  }

  // Starts the driver on a free port and opens a session with those capabilities.
  static async start({ driver, port, capabilities, env }) {
    const child = spawn(driver, [`--port=${port}`], { stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, ...env } });
    let log = "";
    child.stdout.on("data", (d) => (log += d));
    child.stderr.on("data", (d) => (log += d));
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; ; i++) {
      try {
        const status = await (await fetch(`${base}/status`)).json();
        if (status.value?.ready) break;
      } catch {
        // not listening yet
      }
      if (i > 100 || child.exitCode !== null) {
        child.kill();
        throw new Error(`${driver} did not start: ${log}`);
      }
      await wait(100);
    }
    const response = await fetch(`${base}/session`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ capabilities: { alwaysMatch: capabilities } }),
    });
    const body = await response.json();
    if (!response.ok) {
      child.kill();
      throw new Error(`no session: ${JSON.stringify(body.value)} ${log}`);
    }
    return new WebDriverSession(base, body.value.sessionId, child);
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    const value = text ? JSON.parse(text).value : null;
    if (!response.ok) throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }

  goto(url) {
    return this.command("POST", "/url", { url });
  }
  back() {
    return this.command("POST", "/back", {});
  }
  url() {
    return this.command("GET", "/url");
  }
  setWindow(width, height) {
    return this.command("POST", "/window/rect", { width, height });
  }
  async screenshot(path) {
    const { writeFileSync } = await import("node:fs");
    writeFileSync(path, Buffer.from(await this.command("GET", "/screenshot"), "base64"));
  }
  // Runs fn(...args) in the page; a promise it returns is awaited, as the protocol does.
  evaluate(fn, ...args) {
    return this.command("POST", "/execute/sync", { script: `return (${fn}).apply(null, arguments);`, args });
  }
  async waitForFunction(fn, { timeout = 15000 } = {}, ...args) {
    const start = Date.now();
    for (;;) {
      try {
        if (await this.evaluate(fn, ...args)) return;
      } catch {
        // a page between two documents
      }
      if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${fn}`);
      await wait(50);
    }
  }
  pointer(actions) {
    return this.command("POST", "/actions", {
      actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "mouse" }, actions }],
    });
  }
  async close() {
    try {
      await this.command("DELETE", "");
    } finally {
      this.child.kill();
    }
  }
}
