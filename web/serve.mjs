// Serves the web build's payload (and nothing else from its folder) on 127.0.0.1.
// node web/serve.mjs --root build/web [--port 8080]   (port 0 picks a free one; the URL is printed)
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { PAYLOAD } from "./payload.mjs";

// Resolves with { server, url, setRoot } once listening. `extra` maps more names to [file, type] (the
// browser test's reference page). setRoot serves another build from then on, at the same address.
export function serve(root, port = 0, extra = {}) {
  let folder = resolve(root);
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, "http://127.0.0.1").pathname;
    const name = path === "/" ? "index.html" : path.slice(1);
    const file = Object.hasOwn(PAYLOAD, name) ? [join(folder, name), PAYLOAD[name]]
               : Object.hasOwn(extra, name) ? extra[name] : null;
    if (!file || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    try {
      const body = await readFile(file[0]);
      // As a static host does: a tag of the content, so a revalidation of an unchanged file costs no body.
      const etag = `"${createHash("sha1").update(body).digest("base64url")}"`;
      const headers = {
        "Content-Type": file[1],
        "Cache-Control": "no-cache",
        ETag: etag,
        // Isolation gives the page's clock its fine resolution, which the frame figures need.
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
      };
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      res.writeHead(200, { ...headers, "Content-Length": body.length });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not built\n");
    }
  });
  const setRoot = (other) => {
    folder = resolve(other);
  };
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok({ server, url: `http://127.0.0.1:${server.address().port}/`, setRoot }));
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
