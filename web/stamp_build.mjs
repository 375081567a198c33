// Stamps a built web folder: the page learns the sizes of the files its loading bar follows and its own
// words in every language (the "web." texts of resources/text), and the service worker the build's content
// hash (its cache key) and every cached file's hash.
// node web/stamp_build.mjs --root build/web [--page web/index.html] [--worker web/sw.js] [--texts resources/text]
// Without --page the page in the folder is kept as it is (the browser test stamps a changed copy).
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

import { FACES, NOT_CACHED, PAYLOAD } from "./payload.mjs";

const MARK = "/*@BUILD@*/";
const TEXTS_MARK = "/*@TEXTS@*/";

function fill(template, value, what, mark = MARK) {
  const at = template.indexOf(mark);
  if (at < 0) throw new Error(`${what} has no ${mark} mark`);
  // The mark stands before a placeholder object that ends its line.
  const end = template.indexOf("\n", at);
  const tail = template.slice(at + mark.length, end).trimEnd();
  const semicolon = tail.endsWith(";") ? ";" : "";
  return template.slice(0, at) + JSON.stringify(value) + semicolon + template.slice(end);
}

// The page's own texts of each table, by language tag: the lines "web.KEY = text" (see resources/text/en.txt).
export function pageTexts(folder) {
  const texts = {};
  for (const file of readdirSync(folder).filter((name) => name.endsWith(".txt")).sort()) {
    const own = {};
    for (const line of readFileSync(join(folder, file), "utf8").split("\n")) {
      const m = /^\s*(web\.[a-z0-9_.-]+)\s*=\s*(.*?)\s*$/.exec(line);
      if (m) own[m[1].slice(4)] = m[2].replace(/\\(n|s|\\)/g, (_, c) => (c === "n" ? "\n" : c === "s" ? " " : "\\"));
    }
    texts[file.slice(0, -4)] = own;
  }
  if (!texts.en) throw new Error(`${folder} has no en.txt`);
  return texts;
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// Returns the build's hash.
export function stamp(root, { page, worker, texts }) {
  if (page) {
    const sizes = {};
    for (const name of ["pimlaro.wasm", "pimlaro.data", ...Object.values(FACES)]) sizes[name] = readFileSync(join(root, name)).length;
    const here = new URL(".", import.meta.url).pathname;
    const words = pageTexts(texts || join(here, "..", "resources", "text"));
    const stamped = fill(fill(readFileSync(page, "utf8"), { sizes, faces: FACES }, "the page"), words, "the page", TEXTS_MARK);
    writeFileSync(join(root, "index.html"), stamped);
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
    console.error("usage: node stamp_build.mjs --root DIR [--page FILE] --worker FILE [--texts DIR]");
    process.exit(2);
  }
  const here = new URL(".", import.meta.url).pathname;
  const worker = arg("--worker") || join(here, "sw.js");
  console.log(`build ${stamp(root, { page: arg("--page"), worker, texts: arg("--texts") })}`);
}
