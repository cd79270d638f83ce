// Plays the page as a person does: finds what the game drew from its own "webMarkers" events
// (the catch rings' rectangles and the arrows in flight, in the game's pixels) and the canvas's
// place on the page, then presses and drags with a finger or the mouse.

// The canvas's rectangle on the page, CSS pixels.
export async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}

// A game pixel (origin bottom left, on a screen of size [w, h]) as a point on the page.
export function toPage(rect, screen, [x, y]) {
  return { x: rect.x + (x * rect.width) / screen[0], y: rect.y + ((screen[1] - y) * rect.height) / screen[1] };
}

// The centre of a marker's rectangle [left, bottom, width, height] in game pixels.
export function centreOf([left, bottom, width, height]) {
  return [left + width / 2, bottom + height / 2];
}

// One finger on a touch screen (the browser's touch events, as a phone sends them) or the left
// mouse button: down(x, y), move(x, y), up(), in the page's CSS pixels.
export async function touchPointer(context, page) {
  const cdp = await context.newCDPSession(page);
  let last = { x: 0, y: 0 };
  const point = ({ x, y }) => ({ x, y, id: 0, radiusX: 4, radiusY: 4, force: 1 });
  return {
    kind: "touch",
    down: async (x, y) => {
      last = { x, y };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point(last)] });
    },
    move: async (x, y) => {
      last = { x, y };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [point(last)] });
    },
    up: async () => cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }),
    tap: async (x, y) => page.touchscreen.tap(x, y),
  };
}

export function mousePointer(page) {
  return {
    kind: "mouse",
    down: async (x, y) => {
      await page.mouse.move(x, y);
      await page.mouse.down();
    },
    move: async (x, y) => page.mouse.move(x, y),
    up: async () => page.mouse.up(),
    tap: async (x, y) => page.mouse.click(x, y),
  };
}

const lastOf = (events, match) => {
  for (let i = events.length - 1; i >= 0; --i) if (match(events[i])) return events[i];
  return undefined;
};

// Plays catch windows until the match ends: in each, presses the left ring where the page says
// it is drawn and drags it so it covers the nearest arrow, as a player's thumb would; lets go
// when the window closes. Resolves to { result: "ClearResult" | "LoseResult", catches, presses }
// where presses lists each press's page point, the ring's page rectangle and the log's length
// when it was made.
export async function playCatches(page, log, pointer, { from = 0, timeoutMs = 240000 } = {}) {
  const started = Date.now();
  const presses = [];
  let down = false;
  let finger = null;
  let seen = from;
  while (Date.now() - started < timeoutMs) {
    const events = log.events.slice(from);
    const end = lastOf(events, (e) => e.event === "ingameState" && (e.state === "ClearResult" || e.state === "LoseResult"));
    if (end) {
      if (down) await pointer.up();
      return { result: end.state, catches: events.filter((e) => e.event === "arrowCaught"), presses };
    }
    const sight = lastOf(events, (e) => e.event === "webMarkers");
    if (!sight || log.events.length === seen) {
      await page.waitForTimeout(15);
      continue;
    }
    seen = log.events.length;
    const ring = sight.markers.find((m) => m.hand === "left");
    if (!ring || sight.arrows.length === 0) {
      if (down) {
        await pointer.up();
        down = false;
      }
      await page.waitForTimeout(15);
      continue;
    }
    const rect = await canvasRect(page);
    const ringCentre = toPage(rect, sight.screen, centreOf(ring.rect));
    if (!down) {
      finger = ringCentre;
      const [left, bottom, width, height] = ring.rect;
      const topLeft = toPage(rect, sight.screen, [left, bottom + height]);
      presses.push({ at: finger, logIndex: log.events.length, ring: { ...topLeft, width: (width * rect.width) / sight.screen[0],
        height: (height * rect.height) / sight.screen[1] } });
      await pointer.down(finger.x, finger.y);
      down = true;
      continue;
    }
    // Towards the arrow nearest the ring, a share of the way each step: the ring follows the
    // hand, which follows the finger at its own pace.
    const arrows = sight.arrows.map((a) => toPage(rect, sight.screen, a));
    const dist = (a) => Math.hypot(a.x - ringCentre.x, a.y - ringCentre.y);
    const target = arrows.reduce((best, a) => (dist(a) < dist(best) ? a : best));
    const step = (d) => Math.max(-12, Math.min(12, d * 0.5));
    finger = {
      x: Math.max(rect.x + 1, Math.min(rect.x + rect.width - 1, finger.x + step(target.x - ringCentre.x))),
      y: Math.max(rect.y + 1, Math.min(rect.y + rect.height - 1, finger.y + step(target.y - ringCentre.y))),
    };
    await pointer.move(finger.x, finger.y);
  }
  throw new Error(`the match did not end within ${timeoutMs} ms; last console lines:\n` + log.lines.slice(-25).join("\n"));
}
