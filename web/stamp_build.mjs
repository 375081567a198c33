// Stamps a built web folder: the page learns the sizes of the files its loading bar follows, and the
// service worker the build's content hash (its cache key) and every cached file's hash.
// node web/stamp_build.mjs --root build/web [--page web/index.html] [--worker web/sw.js]
// Without --page the page in the folder is kept as it is (the browser test stamps a changed copy).
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

import { NOT_CACHED, PAYLOAD } from "./payload.mjs";

const MARK = "/*@BUILD@*/";

function fill(template, value, what) {
  const at = template.indexOf(MARK);
  if (at < 0) throw new Error(`${what} has no ${MARK} mark`);
  // The mark stands before a placeholder object that ends its line.
  const end = template.indexOf("\n", at);
  const tail = template.slice(at + MARK.length, end).trimEnd();
  const semicolon = tail.endsWith(";") ? ";" : "";
  return template.slice(0, at) + JSON.stringify(value) + semicolon + template.slice(end);
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// Returns the build's hash.
export function stamp(root, { page, worker }) {
  if (page) {
    const sizes = {};
    for (const name of ["pimlaro.wasm", "pimlaro.data"]) sizes[name] = readFileSync(join(root, name)).length;
    writeFileSync(join(root, "index.html"), fill(readFileSync(page, "utf8"), { sizes }, "the page"));
  }
  const files = {};
  for (const name of Object.keys(PAYLOAD)) {
    if (!NOT_CACHED.has(name)) files[name] = sha256(readFileSync(join(root, name)));
  }
  const hash = sha256(Object.entries(files).map(([n, h]) => `${n} ${h}\n`).join("")).slice(0, 16);
  writeFileSync(join(root, "sw.js"), fill(readFileSync(worker, "utf8"), { hash, files }, "the service worker"));
  return hash;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const arg = (name) => {
    const i = process.argv.indexOf(name);
    return i > 0 ? process.argv[i + 1] : undefined;
  };
  const root = arg("--root");
  if (!root) {
    console.error("usage: node stamp_build.mjs --root DIR [--page FILE] --worker FILE");
    process.exit(2);
  }
  const here = new URL(".", import.meta.url).pathname;
  console.log(`build ${stamp(root, { page: arg("--page"), worker: arg("--worker") || join(here, "sw.js") })}`);
}
