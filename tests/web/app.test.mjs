// The page as an app: its manifest and icons, the service worker that keeps it for offline play
// and replaces its cache when a new build is served, the fullscreen and wake-lock requests, and
// what a first visit costs: the bytes sent (compressed) and the time to the home screen on
// emulated phone networks (printed and written to load-times.json, never a failure).
//
//   scripts/test-web.sh        (builds the page first)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchBrowser } from "./lib/browser.mjs";
import { ConsoleEvents } from "./lib/events.mjs";
import { serveFolder } from "./lib/server.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// The commit the page's build names, as build-web.sh reads it: "unknown" in a tree exported
// without git's records (a source archive).
function builtCommit() {
  try {
    return execFileSync("git", ["-C", repo, "rev-parse", "--short=12", "HEAD"], {
      encoding: "utf8",
      stdio: ["ignore", "pipe", "ignore"],
    }).trim();
  } catch {
    return "unknown";
  }
}
const webFolder = process.env.QUIVER_WEB_DIR ?? join(repo, "build/web");
const results = process.env.QUIVER_WEB_RESULTS ?? mkdtempSync(join(tmpdir(), "quiver-web-"));

let browser;

before(async () => {
  assert.ok(existsSync(join(webFolder, "sw.js")), `${webFolder}/sw.js is missing: run scripts/build-web.sh first`);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

async function openPhone() {
  const context = await browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true,
    ignoreHTTPSErrors: true,  // the HTTPS server's certificate is its own
  });
  const page = await context.newPage();
  return { context, page, log: new ConsoleEvents(page) };
}

const isHome = (e) => e.event === "ingameState" && e.state === "Home";
const cacheNames = (page) => page.evaluate(() => caches.keys());

describe("the page as an app", () => {
  test("its manifest names the game, portrait and fullscreen, with icons of 192 and 512 pixels", async () => {
    const server = await serveFolder(webFolder);
    const { context, page } = await openPhone();
    try {
      await page.goto(`${server.url}index.html?bogus`);  // the page, without starting the game
      const href = await page.getAttribute('link[rel="manifest"]', "href");
      const manifest = await page.evaluate(async (url) => (await fetch(url)).json(), href);
      assert.equal(manifest.name, "Quiver");
      assert.equal(manifest.short_name, "Quiver");
      assert.equal(manifest.display, "fullscreen");
      assert.equal(manifest.orientation, "portrait");
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      for (const side of [192, 512]) {
        const icon = manifest.icons.find((i) => i.sizes === `${side}x${side}`);
        assert.ok(icon, `no ${side} px icon`);
        const size = await page.evaluate((src) => new Promise((done, fail) => {
          const image = new Image();
          image.onload = () => done([image.naturalWidth, image.naturalHeight]);
          image.onerror = () => fail(new Error(`${src} does not load`));
          image.src = src;
        }), icon.src);
        assert.deepEqual(size, [side, side], icon.src);
      }
    } finally {
      await context.close();
      await server.close();
    }
  });

  test("it plays offline after one visit, and a new build's cache replaces the old one", async () => {
    // A copy of the page, so a new build can be played here without touching build/web.
    const folder = mkdtempSync(join(tmpdir(), "quiver-web-app-"));
    cpSync(webFolder, folder, { recursive: true, preserveTimestamps: true });
    const server = await serveFolder(folder);
    const { context, page, log } = await openPhone();
    try {
      await page.goto(`${server.url}index.html`);
      await log.waitFor(isHome, "the home screen", { timeoutMs: 180000 });
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      const [first] = await cacheNames(page);
      const build = /const CACHE = "([^"]+)"/.exec(readFileSync(join(folder, "sw.js"), "utf8"))[1];
      assert.equal(first, build);
      assert.match(build, /^quiver-[0-9a-z]+-[0-9a-f]{12}$/, "the cache is not named after the build");
      assert.ok(build.startsWith(`quiver-${builtCommit()}-`), `the cache ${build} does not name the commit built`);
      const kept = await page.evaluate(async (name) =>
        (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname), build);
      for (const file of ["/index.html", "/quiver.js", "/quiver.wasm", "/quiver.data"])
        assert.ok(kept.includes(file), `${file} is not kept for offline play: ${kept}`);

      await context.setOffline(true);
      const from = log.events.length;
      await page.reload();
      const home = await log.waitFor(isHome, "the home screen offline", { from, timeoutMs: 180000 });
      await page.waitForFunction((frame) => Module._QuiverWebFrameCount() >= frame, home.frame + 120,
        { timeout: 120000 });
      await page.touchscreen.tap(180, 400);
      await log.waitFor((e) => e.event === "ingameState" && e.state === "Playing", "a match offline",
        { from, timeoutMs: 30000 });
      assert.deepEqual(log.errors(), [], "the page logged errors offline");

      // A new build served: its service worker differs, installs, and drops the old cache.
      await context.setOffline(false);
      const next = "quiver-000000000000-111111111111";
      writeFileSync(join(folder, "sw.js"), readFileSync(join(folder, "sw.js"), "utf8").replace(build, next));
      const again = log.events.length;
      await page.reload();
      await log.waitFor((e) => e.event === "webStarted", "the page after the new build", { from: again });
      await page.waitForFunction(async (name) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === name;
      }, next, { timeout: 60000, polling: 250 });
    } finally {
      writeFileSync(join(results, "console-offline.log"), log.lines.join("\n") + "\n");
      await context.close();
      await server.close();
    }
  });

  test("the first tap asks for the whole screen, and a match holds the screen on", async () => {
    const server = await serveFolder(webFolder);
    const { context, page, log } = await openPhone();
    try {
      await page.goto(`${server.url}index.html`);
      const home = await log.waitFor(isHome, "the home screen", { timeoutMs: 180000 });
      await page.waitForFunction((frame) => Module._QuiverWebFrameCount() >= frame, home.frame + 120,
        { timeout: 120000 });
      assert.equal(await page.evaluate(() => window.quiverFullscreen), "not asked");
      await page.touchscreen.tap(180, 400);
      await log.waitFor((e) => e.event === "ingameState" && e.state === "Playing", "the match", { timeoutMs: 30000 });
      await page.waitForFunction(() => window.quiverFullscreen !== "not asked", null, { timeout: 10000 });
      await page.waitForFunction(() => !/^not asked$/.test(window.quiverWakeLock), null, { timeout: 10000 });
      const fullscreen = await page.evaluate(() => window.quiverFullscreen);
      const wakeLock = await page.evaluate(() => window.quiverWakeLock);
      console.log(`fullscreen: ${fullscreen}; wake lock: ${wakeLock}`);
      assert.equal(fullscreen, "entered");
      assert.match(wakeLock, /^(held|refused: .+)$/);
    } finally {
      await context.close();
      await server.close();
    }
  });
});

describe("a first visit", () => {
  // Chromium's network emulation: latency in ms, throughput in bytes per second.
  const networks = [
    { name: "loopback", conditions: null },
    { name: "10 Mbit/s, 40 ms", conditions: { latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 } },
    { name: "1.6 Mbit/s, 150 ms", conditions: { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 } },
  ];
  const measured = [];

  after(() => {
    writeFileSync(join(results, "load-times.json"), JSON.stringify(measured, null, 1) + "\n");
  });

  for (const { name, conditions } of networks) {
    test(`${name}: the files come compressed, and the home screen shows`, async () => {
      // Over HTTPS, as the page is hosted: browsers take brotli only there.
      const server = await serveFolder(webFolder, { https: true });
      const { context, page, log } = await openPhone();
      try {
        const cdp = await context.newCDPSession(page);
        await cdp.send("Network.enable");
        if (conditions) await cdp.send("Network.emulateNetworkConditions", { offline: false, ...conditions });
        const sent = new Map();
        cdp.on("Network.responseReceived", ({ requestId, response }) =>
          sent.set(requestId, { url: new URL(response.url).pathname, type: response.headers["Content-Type"] ?? response.headers["content-type"],
            encoding: response.headers["Content-Encoding"] ?? response.headers["content-encoding"], bytes: 0 }));
        cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
          if (sent.has(requestId)) sent.get(requestId).bytes = encodedDataLength;
        });
        const started = Date.now();
        await page.goto(`${server.url}index.html`);
        await log.waitFor(isHome, "the home screen", { timeoutMs: 240000 });
        const seconds = (Date.now() - started) / 1000;
        const files = [...sent.values()];
        const wasm = files.find((f) => f.url === "/quiver.wasm");
        assert.ok(wasm, "the WebAssembly was not fetched");
        assert.equal(wasm.type, "application/wasm");
        assert.equal(wasm.encoding, "br", "the WebAssembly was not sent brotli-compressed");
        for (const file of ["/index.html", "/quiver.js", "/quiver.data"])
          assert.ok(files.find((f) => f.url === file)?.encoding, `${file} was sent uncompressed`);
        const bytes = files.reduce((sum, f) => sum + f.bytes, 0);
        measured.push({ network: name, seconds, bytes, files });
        console.log(`${name}: home screen after ${seconds.toFixed(1)} s, ${(bytes / 1e6).toFixed(3)} MB transferred`);
      } finally {
        await context.close();
        await server.close();
      }
    });
  }
});
