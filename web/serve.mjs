// Serves the web build's payload (and nothing else from its folder) on 127.0.0.1.
// node web/serve.mjs --root build/web [--port 8080]   (port 0 picks a free one; the URL is printed)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

export const PAYLOAD = {
  "index.html": "text/html; charset=utf-8",
  "manifest.webmanifest": "application/manifest+json",
  "icon.svg": "image/svg+xml",
  "pimlaro.js": "text/javascript",
  "pimlaro.wasm": "application/wasm",
  "pimlaro.data": "application/octet-stream",
  "remote-config.json": "application/json",
};

// Resolves with { server, url } once listening.
export function serve(root, port = 0) {
  const folder = resolve(root);
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, "http://127.0.0.1").pathname;
    const name = path === "/" ? "index.html" : path.slice(1);
    const type = Object.hasOwn(PAYLOAD, name) ? PAYLOAD[name] : null;
    if (!type || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    try {
      const body = await readFile(join(folder, name));
      res.writeHead(200, {
        "Content-Type": type,
        "Content-Length": body.length,
        "Cache-Control": "no-cache",
        // Isolation gives the page's clock its fine resolution, which the frame figures need.
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
      });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not built\n");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const arg = (name, fallback) => {
    const i = process.argv.indexOf(name);
    return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
  };
  const port = Number(arg("--port", "8080"));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("serve.mjs: --port takes 0 to 65535");
    process.exit(2);
  }
  const { url } = await serve(arg("--root", "build/web"), port);
  console.log(`Serving the web build at ${url} (Ctrl+C stops)`);
}
