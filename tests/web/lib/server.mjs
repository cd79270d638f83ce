// The built page served on a loopback port by the server scripts/serve-web.sh runs, so the test
// sees the page as a phone does: compressed, with the types a browser needs for WebAssembly.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { serveStatic } from "../../../scripts/web/static-server.mjs";

// A certificate of its own for 127.0.0.1, made with the openssl tool in a temporary folder (the
// browser context is told to take it: ignoreHTTPSErrors).
function selfSignedCertificate() {
  const folder = mkdtempSync(join(tmpdir(), "quiver-tls-"));
  const key = join(folder, "key.pem");
  const cert = join(folder, "cert.pem");
  execFileSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
    "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
  { stdio: "ignore" });
  return { key: readFileSync(key), cert: readFileSync(cert) };
}

// Starts serving folder on 127.0.0.1 at a free port, over HTTPS with { https: true }; resolves to
// { url, close() }.
export async function serveFolder(folder, { https = false } = {}) {
  const server = await serveStatic(folder, 0, "127.0.0.1", https ? { tls: selfSignedCertificate() } : {});
  const { port } = server.address();
  return {
    url: `${https ? "https" : "http"}://127.0.0.1:${port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
