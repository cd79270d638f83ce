// Serves the built page (build/web/) as any static host with compression should: each file in
// the encoding the browser asks for, from the .br and .gz files build-web.sh writes beside it,
// with the original's type (application/wasm for the WebAssembly, which browsers compile while
// it downloads only with that type), "Vary: Accept-Encoding", and an ETag, so a reload and the
// service worker's copy ask again cheaply. Nothing outside the folder is served. No packages.
//
//   node scripts/web/static-server.mjs build/web 8080 0.0.0.0     (scripts/serve-web.sh does this)
import { createServer } from "node:http";
import { createServer as createTlsServer } from "node:https";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// Encodings tried in this order when the request accepts them: the smallest first.
const ENCODINGS = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

function accepts(header, name) {
  return (header ?? "").split(",").some((part) => {
    const [token, ...params] = part.trim().split(";");
    const q = params.find((p) => p.trim().startsWith("q="));
    return token.trim() === name && !(q && Number(q.trim().slice(2)) === 0);
  });
}

async function statOrNull(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// The request handler for folder: (request, response) => Promise. log(line) hears each request.
export function staticHandler(folder, { log = () => {} } = {}) {
  const root = normalize(folder) + sep;
  return async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(root) || file.endsWith(".gz") || file.endsWith(".br")) {
      response.writeHead(404).end();
      return;
    }
    const original = await statOrNull(file);
    if (!original) {
      response.writeHead(404).end();
      log(`404 ${path}`);
      return;
    }
    let sent = file;
    let encoding = null;
    for (const { name, suffix } of ENCODINGS) {
      if (!accepts(request.headers["accept-encoding"], name)) continue;
      const info = await statOrNull(file + suffix);
      // Whole seconds: brotli keeps its input's time only to the second.
      if (info && Math.floor(info.mtimeMs / 1000) >= Math.floor(original.mtimeMs / 1000)) {
        sent = file + suffix;
        encoding = name;
        break;
      }
    }
    const tag = `"${original.size.toString(36)}-${Math.floor(original.mtimeMs).toString(36)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
      // The page's files keep their names from build to build: always ask whether they changed.
      "Cache-Control": "no-cache",
      "Vary": "Accept-Encoding",
      "ETag": tag,
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      log(`304 ${path}`);
      return;
    }
    const body = await readFile(sent);
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
    log(`200 ${path} ${encoding ?? "identity"} ${body.length}`);
  };
}

// Starts serving folder on host at port (0: a free one); resolves to the server. With options.tls
// ({ key, cert }, PEM) it speaks HTTPS, as a real host does (browsers take brotli only so).
export async function serveStatic(folder, port, host, options = {}) {
  const handler = staticHandler(folder, options);
  const server = options.tls ? createTlsServer(options.tls, handler) : createServer(handler);
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, resolve);
  });
  return server;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === normalize(process.argv[1])) {
  const [folder = "build/web", port = "8080", host = "0.0.0.0"] = process.argv.slice(2);
  const portNumber = Number(port);
  if (!Number.isInteger(portNumber) || portNumber < 0 || portNumber > 65535) {
    console.error(`static-server: the port '${port}' is not a number from 0 to 65535`);
    process.exit(2);
  }
  serveStatic(folder, portNumber, host, { log: (line) => console.log(line) }).catch((error) => {
    console.error(`static-server: cannot serve ${folder} on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
}
