// The page on phones of today's sizes and on a desktop: touches and clicks land where the game
// drew what they aim at. The catch rings' places come from the page's own "webMarkers" events,
// never from fixed numbers, so the test follows the game's layout wherever it puts them.
//
//   scripts/test-web.sh        (builds the page first)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchBrowser } from "./lib/browser.mjs";
import { ConsoleEvents } from "./lib/events.mjs";
import { canvasRect, mousePointer, playCatches, touchPointer } from "./lib/play.mjs";
import { serveFolder } from "./lib/server.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const webFolder = process.env.QUIVER_WEB_DIR ?? join(repo, "build/web");
const results = process.env.QUIVER_WEB_RESULTS ?? mkdtempSync(join(tmpdir(), "quiver-web-"));

const SEED = 7;
const DT = 1 / 60;
// The home screen takes taps once it has faded in: two seconds of game time is ample.
const HOME_SETTLE_FRAMES = 120;

let server;
let browser;

before(async () => {
  assert.ok(existsSync(join(webFolder, "index.html")), `${webFolder}/index.html is missing: run scripts/build-web.sh first`);
  server = await serveFolder(webFolder);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A page of width x height CSS pixels at ratio device pixels each; a phone has a touch screen.
async function openPage({ width, height, ratio, touch }) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch,
  });
  const page = await context.newPage();
  const log = new ConsoleEvents(page);
  return { context, page, log, pointer: touch ? await touchPointer(context, page) : mousePointer(page) };
}

// Loads the page and waits for its home screen to take taps; resolves to the home event.
async function reachHome(page, log, query = "") {
  await page.goto(`${server.url}index.html?seed=${SEED}&dt=${DT}&verbose${query}`);
  const home = await log.waitFor((e) => e.event === "ingameState" && e.state === "Home", "the home screen",
    { timeoutMs: 180000 });
  await page.waitForFunction((frame) => Module._QuiverWebFrameCount() >= frame, home.frame + HOME_SETTLE_FRAMES,
    { timeout: 120000 });
  return home;
}

const inside = ([x, y], [left, bottom, width, height]) =>
  x >= left && x <= left + width && y >= bottom && y <= bottom + height;

const sizeName = ({ width, height, ratio }) => `${width} x ${height} @${ratio}`;

describe("the catch, played as a person plays it", () => {
  const pages = [
    { width: 360, height: 640, ratio: 1.5, touch: true },
    { width: 390, height: 844, ratio: 3, touch: true },
    { width: 412, height: 915, ratio: 2.625, touch: true },
    { width: 1280, height: 800, ratio: 1, touch: false },
  ];
  for (const size of pages) {
    const how = size.touch ? "a finger" : "the mouse";
    test(`${sizeName(size)}: ${how} presses the drawn left ring, drags it onto the arrow and clears the stage`,
      async () => {
        const { context, page, log, pointer } = await openPage(size);
        const name = `${size.width}x${size.height}`;
        try {
          await reachHome(page, log, "&stage=1");
          // Off the middle, where no button is: the home screen is one button as a whole.
          const rect = await canvasRect(page);
          const from = log.events.length;
          await pointer.tap(rect.x + rect.width * 0.2, rect.y + rect.height * 0.3);
          await log.waitFor((e) => e.event === "ingameState" && e.state === "Playing", "the match the tap starts",
            { from, timeoutMs: 30000 });

          const played = await playCatches(page, log, pointer, { from });
          writeFileSync(join(results, `catch-${name}.json`), JSON.stringify(played.presses, null, 1));
          assert.ok(played.presses.length > 0, "no catch window showed its rings");
          const firstPress = played.presses[0];
          if (size.touch) {
            // The game saw the finger inside the ring it drew.
            const began = log.events.slice(firstPress.logIndex).find((e) => e.event === "webTouch" && e.phase === "began");
            assert.ok(began, "the game never saw the press");
            // The ring as drawn in the frame before the one that read the touch.
            const sight = log.events.filter((e) => e.event === "webMarkers" && e.frame < began.frame).pop();
            const ring = sight.markers.find((m) => m.hand === "left").rect;
            assert.ok(inside(began.position, ring), `the press at ${began.position} missed the ring ${ring}`);
          }
          assert.ok(played.catches.length > 0,
            `no arrow caught (first press at ${JSON.stringify(firstPress)}); states: ` +
            log.events.filter((e) => e.event === "ingameState").map((e) => e.state).join(", "));
          assert.equal(played.result, "ClearResult", `the match ended in ${played.result}`);
          console.log(`${sizeName(size)}: ${played.catches.length} catches with ${how}, cleared`);
          assert.deepEqual(log.errors(), [], "the page logged errors");
        } finally {
          await page.screenshot({ path: join(results, `catch-${name}.png`) }).catch(() => {});
          writeFileSync(join(results, `console-catch-${name}.log`), log.lines.join("\n") + "\n");
          await context.close();
        }
      });
  }
});

describe("a tap anywhere on the home screen starts the match", () => {
  const taps = [
    // Far from the middle of a large portrait page.
    { width: 1080, height: 1920, ratio: 1, touch: true, at: [800, 1500] },
    // The middle of a laptop's landscape page.
    { width: 1366, height: 768, ratio: 1, touch: false, at: [683, 384] },
    { width: 360, height: 640, ratio: 2, touch: true, at: [40, 600] },
  ];
  for (const size of taps) {
    test(`${sizeName(size)}: a ${size.touch ? "tap" : "click"} at (${size.at})`, async () => {
      const { context, page, log, pointer } = await openPage(size);
      try {
        await reachHome(page, log);
        const from = log.events.length;
        await pointer.tap(...size.at);
        await log.waitFor((e) => e.event === "ingameState" && e.state === "Playing", "the match the tap starts",
          { from, timeoutMs: 30000 });
      } finally {
        writeFileSync(join(results, `console-tap-${size.width}x${size.height}.log`), log.lines.join("\n") + "\n");
        await context.close();
      }
    });
  }
});

describe("landscape and desktop pages", () => {
  const framesNow = (page) => page.evaluate(() => Module._QuiverWebFrameCount());

  test("a phone held sideways shows the overlay and holds the game until it is upright again", async () => {
    const { context, page, log } = await openPage({ width: 360, height: 640, ratio: 2, touch: true });
    try {
      await reachHome(page, log);
      assert.ok(!(await page.isVisible("#turn")), "the overlay shows on an upright phone");
      const from = log.events.length;
      await page.setViewportSize({ width: 640, height: 360 });
      const held = await log.waitFor((e) => e.event === "webSideways", "webSideways event", { from });
      assert.equal(held.sideways, true);
      assert.ok(await page.isVisible("#turn"), "no overlay on a sideways phone");
      assert.match(await page.textContent("#turn"), /Turn your phone upright/);
      await page.screenshot({ path: join(results, "web-640x360.png") });
      const heldAt = await framesNow(page);
      await page.waitForTimeout(1000);
      assert.equal(await framesNow(page), heldAt, "the game ran on under the overlay");

      await page.setViewportSize({ width: 360, height: 640 });
      const upright = await log.waitFor((e) => e.event === "webSideways" && !e.sideways, "webSideways upright",
        { from });
      assert.ok(upright.frame >= heldAt);
      await page.waitForFunction((frame) => Module._QuiverWebFrameCount() > frame + 10, heldAt, { timeout: 30000 });
      assert.ok(!(await page.isVisible("#turn")), "the overlay stayed on an upright phone");
      const rect = await page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        return [r.width, r.height];
      });
      assert.deepEqual(rect, [360, 640], "the canvas does not fill the upright phone again");
    } finally {
      writeFileSync(join(results, "console-sideways.log"), log.lines.join("\n") + "\n");
      await context.close();
    }
  });

  // Portrait, 9:16, in the middle of a wider page; the whole page on a taller one.
  const layouts = [
    { width: 1366, height: 768, ratio: 1, touch: false, canvas: [432, 768] },
    { width: 1080, height: 1920, ratio: 1, touch: true, canvas: [1080, 1920] },
    { width: 390, height: 844, ratio: 3, touch: true, canvas: [390, 844] },
  ];
  for (const size of layouts) {
    test(`${sizeName(size)}: the canvas is ${size.canvas.join(" x ")} in the middle, the game lays out for it`,
      async () => {
        const { context, page, log } = await openPage(size);
        try {
          await reachHome(page, log);
          const started = log.events.find((e) => e.event === "webStarted");
          assert.deepEqual(started.canvas, size.canvas);
          assert.deepEqual(started.drawable, size.canvas.map((side) => side * size.ratio));
          const rect = await canvasRect(page);
          assert.deepEqual([rect.width, rect.height], size.canvas);
          assert.equal(rect.x, (size.width - size.canvas[0]) / 2, "the canvas is not in the middle");
          assert.ok(!(await page.isVisible("#turn")), "the turn overlay shows");
          await page.screenshot({ path: join(results, `web-${size.width}x${size.height}.png`) });
        } finally {
          await context.close();
        }
      });
  }
});

describe("a bad page option", () => {
  const cases = [
    { query: "stage=0", says: /stage needs a whole number of at least 1/ },
    { query: "headless", says: /headless has no meaning in a web page/ },
    { query: "bogus=1", says: /unknown option 'bogus'/ },
  ];
  for (const { query, says } of cases) {
    test(`?${query} is shown on the page in plain words, and stays shown`, async () => {
      const { context, page, log } = await openPage({ width: 360, height: 640, ratio: 1.5, touch: true });
      try {
        await page.goto(`${server.url}index.html?${query}`);
        await page.waitForFunction(() => /address has an option/.test(document.getElementById("message").textContent),
          null, { timeout: 60000 });
        // The runtime finishes starting after main has returned: the message must outlive it.
        await page.waitForTimeout(1500);
        const text = await page.textContent("#message");
        assert.match(text, says);
        assert.ok(!text.includes("--"), `the message speaks of command-line flags: ${text}`);
        assert.ok(await page.isVisible("#message"), `the message is hidden: ${text}`);
        assert.ok(!log.events.some((e) => e.event === "webStarted"), "the game started anyway");
        if (query === "stage=0") await page.screenshot({ path: join(results, "web-bad-option.png") });
      } finally {
        await context.close();
      }
    });
  }
});
