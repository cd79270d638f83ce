// The web page in a real browser: Debian's chromium, headless, as a 360 x 640 phone with touch.
// It serves build/web on a loopback port, follows the game through the console's event lines,
// taps, compares a frame with the desktop's headless run of the same frame, lets the bot clear a
// stage, and checks that a store saved before a reload is read back after it.
//
//   scripts/test-web.sh        (builds the page first; CI runs it from scripts/test.sh)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { PNG } from "pngjs";

import { launchBrowser, openDesktopPage, openPhonePage } from "./lib/browser.mjs";
import { runDesktop } from "./lib/desktop.mjs";
import { ConsoleEvents } from "./lib/events.mjs";
import { comparePngs, readPng } from "./lib/images.mjs";
import { serveFolder } from "./lib/server.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const webFolder = process.env.QUIVER_WEB_DIR ?? join(repo, "build/web");
const desktopBinary = process.env.QUIVER_DESKTOP_BIN ?? join(repo, "build/release/app/quiver");
const results = process.env.QUIVER_WEB_RESULTS ?? mkdtempSync(join(tmpdir(), "quiver-web-"));

// Both runs use the same seed and a fixed frame time, so frame N is the same moment of the game.
const SEED = 7;
const DT = 1 / 60;
// The tap comes this many frames after the in-game scene opened (its home screen then takes
// taps), and the page holds its last frame this many frames later, in the match the tap started.
const FRAMES_BEFORE_TAP = 120;
const FRAMES_AFTER_TAP = 90;
// The phone's CSS pixels -> the desktop window's pixels (540 x 960, bottom-left origin).
const CSS_WIDTH = 360;
const CSS_HEIGHT = 640;
const SCALE = 1.5;

const isIngame = (e) => e.event === "sceneLoaded" && e.scene === "Ingame";

let server;
let browser;

before(async () => {
  for (const file of ["index.html", "quiver.js", "quiver.wasm", "quiver.data"])
    assert.ok(existsSync(join(webFolder, file)), `${webFolder}/${file} is missing: run scripts/build-web.sh first`);
  assert.ok(existsSync(desktopBinary), `${desktopBinary} is missing: build the release preset first`);
  server = await serveFolder(webFolder);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
  console.log(`browser test files (screenshots, logs): ${results}`);
});

// Records, in the page, the frame each touch event reaches the game in: SDL queues it at once,
// and the game reads the queue at the start of the next frame.
async function watchTouchFrames(page) {
  await page.evaluate(() => {
    window.quiverTouchFrames = [];
    for (const type of ["touchstart", "touchmove", "touchend"]) {
      document.getElementById("canvas").addEventListener(type, (event) => {
        for (const touch of event.changedTouches)
          window.quiverTouchFrames.push({
            type, id: touch.identifier, x: touch.clientX, y: touch.clientY,
            frame: Module._QuiverWebFrameCount() + 1,
          });
      }, { capture: true });
    }
  });
}

// The desktop input line of a browser touch: window pixels, origin bottom left.
function desktopInput(touch) {
  const action = { touchstart: "down", touchmove: "move", touchend: "up" }[touch.type];
  return { frame: touch.frame, device: "finger", action, id: 0,
    position: [touch.x * SCALE, (CSS_HEIGHT - touch.y) * SCALE] };
}

describe("the web page in a phone's browser", () => {
  let desktopIngameFrame;
  let lastFrame;

  test("the desktop headless run opens the in-game scene at a known frame", () => {
    const folder = mkdtempSync(join(results, "desktop-probe-"));
    const events = runDesktop(desktopBinary, folder, { frames: 900, dt: DT, seed: SEED });
    const ingame = events.find(isIngame);
    assert.ok(ingame, "the desktop run never loads the in-game scene in 900 frames");
    desktopIngameFrame = ingame.frame;
    lastFrame = desktopIngameFrame + FRAMES_BEFORE_TAP + FRAMES_AFTER_TAP;
  });

  test("loads, reaches the in-game scene, takes a tap and draws what the desktop draws", async () => {
    const { context, page } = await openPhonePage(browser);
    const log = new ConsoleEvents(page);
    try {
      await page.goto(`${server.url}index.html?seed=${SEED}&dt=${DT}&frames=${lastFrame}&verbose`);
      const started = await log.waitFor((e) => e.event === "webStarted", "webStarted event");
      assert.match(started.context, /WebGL 2|OpenGL ES 3/, `context: ${started.context}`);
      assert.deepEqual(started.drawable, [CSS_WIDTH * SCALE, CSS_HEIGHT * SCALE], "device pixel ratio not honoured");
      const ingame = await log.waitFor(isIngame, "in-game scene", { timeoutMs: 120000 });
      assert.equal(ingame.frame, desktopIngameFrame, "the page and the desktop open the in-game scene at different frames");

      // Headless chromium lets pages play sound at once; a phone's browser holds it until the
      // first touch, as it is here after suspending the game's audio.
      const audioBefore = await page.evaluate(async () => {
        await Promise.all(Module.audioContexts.map((c) => c.suspend()));
        return Module.audioContexts.map((c) => c.state);
      });
      assert.ok(audioBefore.length > 0, "the game made no audio context");
      await log.waitForFrame(ingame.frame + FRAMES_BEFORE_TAP, "the frame of the tap");
      await watchTouchFrames(page);
      await page.touchscreen.tap(CSS_WIDTH / 2, CSS_HEIGHT * 0.7);
      const touches = await page.evaluate(() => window.quiverTouchFrames);
      assert.equal(touches.length, 2, `one tap is a touchstart and a touchend: ${JSON.stringify(touches)}`);
      const began = await log.waitFor((e) => e.event === "webTouch" && e.phase === "began", "webTouch began");
      assert.equal(began.frame, touches[0].frame);
      // The game's pixels: the canvas's CSS pixels, origin bottom left.
      assert.deepEqual(began.position, [CSS_WIDTH / 2, CSS_HEIGHT - CSS_HEIGHT * 0.7]);
      await log.waitFor((e) => e.event === "webTouch" && e.phase === "ended", "webTouch ended");
      await log.waitFor((e) => e.event === "ingameState" && e.state === "Playing", "the match the tap starts");
      const running = await page.waitForFunction(() => Module.audioContexts.every((c) => c.state === "running"),
        null, { timeout: 5000 }).then(() => true, () => false);
      const audioAfter = await page.evaluate(() => Module.audioContexts.map((c) => c.state));
      assert.ok(running, `sound did not start with the first touch: ${audioBefore} -> ${audioAfter}`);
      console.log(`audio: ${audioBefore} before the first touch, ${audioAfter} after it`);

      const ended = await log.waitFor((e) => e.event === "runEnded", `frame ${lastFrame}`, { timeoutMs: 120000 });
      assert.equal(ended.frame, lastFrame);
      const webShot = join(results, "web-frame.png");
      await page.screenshot({ path: webShot });

      const folder = mkdtempSync(join(results, "desktop-"));
      const desktopShot = join(results, "desktop-frame.png");
      runDesktop(desktopBinary, folder, { frames: lastFrame, dt: DT, seed: SEED, input: touches.map(desktopInput),
        screenshot: { frame: lastFrame, path: desktopShot } });
      const result = comparePngs(readPng(webShot), readPng(desktopShot), { diffPath: join(results, "frame-diff.png") });
      console.log(`frame ${lastFrame}: web against desktop: ${JSON.stringify(result)}`);
      // Measured here: a mean of 0.24 to 0.58 and 0.4 to 1% of the pixels beyond 24 (edges only).
      assert.ok(result.meanDifference < 1.5, `mean difference ${result.meanDifference.toFixed(2)} (see ${results})`);
      assert.ok(result.outlierShare < 0.02, `${(100 * result.outlierShare).toFixed(2)}% of the pixels differ (see ${results})`);
      assert.deepEqual(log.errors(), [], "the page logged errors");
    } finally {
      writeFileSync(join(results, "console-first.log"), log.lines.join("\n") + "\n");
      await context.close();
    }
  });

  test("the bot plays stage 1 in the page: it catches an arrow and the clear loads stage 2", async () => {
    const { context, page } = await openPhonePage(browser);
    const log = new ConsoleEvents(page);
    try {
      await page.goto(`${server.url}index.html?seed=${SEED}&dt=${DT}&stage=1&bot`);
      const first = await log.waitFor((e) => e.event === "stageLoaded", "stage 1 placed", { timeoutMs: 120000 });
      assert.equal(first.stageId, 1);
      const caught = await log.waitFor((e) => e.event === "arrowCaught", "the bot's first catch", { timeoutMs: 60000 });
      const next = await log.waitFor((e) => e.event === "stageLoaded" && e.stageId === 2, "stage 2 after the clear",
        { timeoutMs: 90000 });
      assert.ok(next.frame > caught.frame, "stage 2 loaded before any catch");
      const states = log.events.filter((e) => e.event === "ingameState").map((e) => e.state);
      assert.ok(states.includes("ClearResult"), `stage 1 was never cleared: ${states.join(", ")}`);
      assert.ok(!states.includes("LoseResult"), `an arrow got through: ${states.join(", ")}`);
      const catches = log.events.filter((e) => e.event === "arrowCaught").length;
      console.log(`bot in the page: ${catches} catches, stage 2 loaded at frame ${next.frame}`);
      assert.deepEqual(log.errors(), [], "the page logged errors");
    } finally {
      writeFileSync(join(results, "console-bot.log"), log.lines.join("\n") + "\n");
      await context.close();
    }
  });

  test("a store saved before a reload is read back after it", async () => {
    const { context, page } = await openPhonePage(browser);
    const log = new ConsoleEvents(page);
    try {
      const url = `${server.url}index.html?seed=${SEED}`;
      await page.goto(url);
      await log.waitFor((e) => e.event === "webStarted", "webStarted event");
      const stage = 3;
      const saved = await page.evaluate((value) =>
        Module.ccall("QuiverWebStoreSetInt", "number", ["string", "number", "number"], ["stageId", value, 1]), stage);
      assert.equal(saved, 1, "the store was not saved");
      const synced = await log.waitFor((e) => e.event === "webStorageSynced", "webStorageSynced event");
      assert.equal(synced.ok, true, `sync failed: ${synced.error}`);

      const before = log.events.length;
      await page.reload();
      await log.waitFor((e) => e.event === "webStarted", "webStarted event after the reload", { from: before });
      const readBack = await page.evaluate(() =>
        Module.ccall("QuiverWebStoreGetInt", "number", ["string", "number"], ["stageId", -1]));
      assert.equal(readBack, stage, "the stage number did not survive the reload");
      assert.ok(!log.lines.some((line) => line.includes("SaveStore Load Error")), "the store file came back damaged");
    } finally {
      writeFileSync(join(results, "console-reload.log"), log.lines.join("\n") + "\n");
      await context.close();
    }
  });

  test("hiding the page pauses the game, which saves a changed store at once", async () => {
    const { context, page } = await openPhonePage(browser);
    const log = new ConsoleEvents(page);
    try {
      await page.goto(`${server.url}index.html?seed=${SEED}`);
      await log.waitFor((e) => e.event === "webStarted", "webStarted event");
      await page.evaluate(() =>
        Module.ccall("QuiverWebStoreSetInt", "number", ["string", "number", "number"], ["stageId", 4, 0]));
      const from = log.events.length;
      // What a phone's browser does when the player switches apps: the page turns hidden.
      await page.evaluate(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      const synced = await log.waitFor((e) => e.event === "webStorageSynced", "a save on pause", { from, timeoutMs: 10000 });
      assert.equal(synced.ok, true, `sync failed: ${synced.error}`);
      await page.reload();
      await log.waitFor((e) => e.event === "webStarted", "webStarted event after the reload", { from });
      const readBack = await page.evaluate(() =>
        Module.ccall("QuiverWebStoreGetInt", "number", ["string", "number"], ["stageId", -1]));
      assert.equal(readBack, 4, "the store saved on pause did not survive the reload");
    } finally {
      writeFileSync(join(results, "console-pause.log"), log.lines.join("\n") + "\n");
      await context.close();
    }
  });

  test("a browser without WebGL 2 gets a plain message instead of the game", async () => {
    const { context, page } = await openPhonePage(browser);
    const log = new ConsoleEvents(page);
    const requested = [];
    page.on("request", (request) => requested.push(new URL(request.url()).pathname));
    try {
      await page.addInitScript(() => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === "webgl2" ? null : original.call(this, type, ...rest);
        };
      });
      await page.goto(`${server.url}index.html`);
      await page.waitForFunction(() => /WebGL 2/.test(document.getElementById("message").textContent));
      assert.ok(await page.isVisible("#message"), "the message is hidden");
      await page.waitForTimeout(1000);
      assert.ok(!log.events.some((e) => e.event === "webStarted"), "the game started without WebGL 2");
      assert.equal(await page.evaluate(() => typeof window.Module), "undefined", "the game was set up anyway");
      // The page and its icon only: none of the game's files.
      assert.deepEqual(requested.filter((path) => path.startsWith("/quiver.")), [], "the game was downloaded anyway");
    } finally {
      await context.close();
    }
  });

  test("on a desktop browser a mouse click acts as the finger: it starts a match", async () => {
    const { context, page } = await openDesktopPage(browser);
    const log = new ConsoleEvents(page);
    try {
      await page.goto(`${server.url}index.html?seed=${SEED}&dt=${DT}`);
      const home = await log.waitFor((e) => e.event === "ingameState" && e.state === "Home", "the home screen",
        { timeoutMs: 120000 });
      // The home screen takes taps once it has faded in: two seconds of game time is ample.
      await log.waitForFrame(home.frame + 120, "the home screen's fade-in");
      await page.mouse.click(CSS_WIDTH / 2, CSS_HEIGHT * 0.7);
      const playing = await log.waitFor((e) => e.event === "ingameState" && e.state === "Playing",
        "a match started by the click", { timeoutMs: 20000 });
      assert.ok(playing.frame > home.frame);
    } finally {
      writeFileSync(join(results, "console-mouse.log"), log.lines.join("\n") + "\n");
      await context.close();
    }
  });

  test("two fingers and a drag arrive as separate fingers, and the game logs what it did", async () => {
    const { context, page } = await openPhonePage(browser);
    const log = new ConsoleEvents(page);
    try {
      await page.goto(`${server.url}index.html?seed=${SEED}&dt=${DT}&verbose`);
      await log.waitFor((e) => e.event === "sceneUnloaded" && e.scene === "Loading", "the loading scene's end",
        { timeoutMs: 120000 });
      const from = log.events.length;
      const cdp = await context.newCDPSession(page);
      const point = (id, x, y) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point(0, 100, 500), point(1, 260, 500)] });
      for (let step = 1; step <= 10; ++step) {
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
          touchPoints: [point(0, 100, 500 - 20 * step), point(1, 260, 500)] });
        await page.waitForTimeout(20);
      }
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await log.waitFor((e, i) => e.event === "webTouch" && e.phase === "ended", "touch end", { from });
      await page.waitForTimeout(300);
      const touches = log.events.slice(from).filter((e) => e.event === "webTouch");
      const fingers = new Set(touches.map((e) => e.finger));
      assert.equal(fingers.size, 2, `two fingers: ${JSON.stringify(touches)}`);
      const moved = touches.filter((e) => e.phase === "moved");
      assert.ok(moved.length > 0, "the drag produced no moves");
      const last = moved[moved.length - 1];
      assert.ok(last.position[1] > CSS_HEIGHT - 500, "a finger moving up the screen increases y");
      const others = log.events.slice(from).filter((e) => e.event !== "webTouch").map((e) => e.event);
      console.log(`during the drag the game logged: ${others.length ? others.join(", ") : "nothing besides the touches"}`);
    } finally {
      writeFileSync(join(results, "console-drag.log"), log.lines.join("\n") + "\n");
      await context.close();
    }
  });
});
