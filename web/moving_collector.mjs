// A loopback analytics collector for the browser test that can answer its batch address with a redirect
// to a landing page, which greets any request, a GET included, with 200 (as a collector's web page would).
// Every request is recorded; it speaks CORS to any page, as a collector on another origin must.
import { createServer } from "node:http";

// Resolves with { batchUrl, requests, redirectWith(code | null), close() } once listening. With a code set,
// POSTs to /batch get that redirect to /landing; with null they are taken with 200.
export function movingCollector() {
  let redirect = null;
  const requests = [];  // { method, path, body, status }
  const cors = {
    "Access-Control-Allow-Origin": "*",
    "Access-Control-Allow-Methods": "POST, GET",
    "Access-Control-Allow-Headers": "Content-Type",
    // The page is cross-origin isolated: what it reads from elsewhere must say it may be embedded.
    "Cross-Origin-Resource-Policy": "cross-origin",
  };
  const server = createServer((req, res) => {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      const path = new URL(req.url, "http://127.0.0.1").pathname;
      const body = Buffer.concat(chunks).toString("utf8");
      let status = 200;
      const headers = { ...cors };
      if (req.method === "OPTIONS") {
        status = 204;
      } else if (path === "/batch" && req.method === "POST" && redirect !== null) {
        status = redirect;
        headers.Location = "/landing";
      } else if (path !== "/batch" && path !== "/landing") {
        status = 404;
      }
      if (req.method !== "OPTIONS") requests.push({ method: req.method, path, body, status });
      res.writeHead(status, { ...headers, "Content-Type": "text/html" }).end(status === 200 ? "<html>collector</html>" : "");
    });
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => ok({
      batchUrl: `http://127.0.0.1:${server.address().port}/batch`,
      requests,
      redirectWith: (code) => { redirect = code; },
      close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
    }));
  });
}
