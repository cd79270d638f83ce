// The page's static server (scripts/web/static-server.mjs, what scripts/serve-web.sh runs): each
// file in the encoding the request takes, with the original's type, and nothing from outside the
// folder. Needs no browser: a folder of small files made here.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync, brotliCompressSync } from "node:zlib";
import { request } from "node:http";

import { serveStatic } from "../../scripts/web/static-server.mjs";

let server;
let folder;
let port;

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "quiver-serve-"));
  const wasm = Buffer.alloc(4000, 7);
  writeFileSync(join(folder, "index.html"), "<!doctype html><title>t</title>");
  writeFileSync(join(folder, "quiver.wasm"), wasm);
  writeFileSync(join(folder, "quiver.wasm.gz"), gzipSync(wasm));
  writeFileSync(join(folder, "quiver.wasm.br"), brotliCompressSync(wasm));
  writeFileSync(join(folder, "stale.js"), "new();");
  writeFileSync(join(folder, "stale.js.gz"), gzipSync("old();"));
  // The compressed copy is older than the file: a build changed the file after compressing.
  utimesSync(join(folder, "stale.js.gz"), new Date(1000), new Date(1000));
  server = await serveStatic(folder, 0, "127.0.0.1");
  port = server.address().port;
});

after(() => new Promise((resolve) => server.close(resolve)));

describe("the page's static server", () => {
  test("sends each file in the best encoding the request takes, with the original's type", async () => {
    const cases = [
      { accept: "gzip, deflate, br", encoding: "br" },
      { accept: "gzip", encoding: "gzip" },
      { accept: "br;q=0, gzip", encoding: "gzip" },
      { accept: "", encoding: undefined },
    ];
    for (const { accept, encoding } of cases) {
      const response = await get("/quiver.wasm", accept ? { "accept-encoding": accept } : {});
      assert.equal(response.status, 200, accept);
      assert.equal(response.headers["content-type"], "application/wasm", accept);
      assert.equal(response.headers["content-encoding"], encoding, accept);
      assert.equal(response.headers.vary, "Accept-Encoding");
      const plain = encoding === "br" ? (await import("node:zlib")).brotliDecompressSync(response.body)
        : encoding === "gzip" ? (await import("node:zlib")).gunzipSync(response.body) : response.body;
      assert.equal(plain.length, 4000, accept);
    }
  });

  test("a compressed copy older than its file is not sent", async () => {
    const response = await get("/stale.js", { "accept-encoding": "gzip" });
    assert.equal(response.headers["content-encoding"], undefined);
    assert.equal(response.body.toString(), "new();");
  });

  test("the folder's page answers for /, a known copy answers 304, and nothing else is served", async () => {
    const page = await get("/");
    assert.equal(page.status, 200);
    assert.match(page.headers["content-type"], /^text\/html/);
    assert.equal((await get("/", { "if-none-match": page.headers.etag })).status, 304);
    for (const path of ["/missing.js", "/quiver.wasm.br", "/../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/%zz"])
      assert.ok([400, 404].includes((await get(path)).status), path);
  });
});
