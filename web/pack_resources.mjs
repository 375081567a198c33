// Packs the files of one resources folder into "<folder>.pack", the form src/platform/io/resource_pack.h
// reads: the browser build downloads the levels as one file instead of hundreds.
// node web/pack_resources.mjs --folder resources/level --out build/web/level.pack
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const arg = (name) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : undefined;
};
const folder = arg("--folder"), out = arg("--out");
if (!folder || !out) {
  console.error("usage: node pack_resources.mjs --folder DIR --out FILE");
  process.exit(2);
}
// A fixed order, so the same files always make the same pack.
const names = readdirSync(folder, { withFileTypes: true }).filter((e) => e.isFile()).map((e) => e.name).sort();
const bodies = names.map((name) => readFileSync(join(folder, name)));
const head = `pimlaro-pack 1\n${names.length}\n` + names.map((n, i) => `${n} ${bodies[i].length}\n`).join("");
writeFileSync(out, Buffer.concat([Buffer.from(head), ...bodies]));
