// Follows the game through the browser console: every line that starts with the web build's
// prefix is one event-log line (JSON), everything else is kept as plain console text.
//
// Waits measure the page's own progress, not the clock: a page on a loaded machine draws its
// frames more slowly but draws the same frames. A wait gives up only when the page has shown no
// sign of life (no new frame, no console line) for a while, or after a generous overall limit.
export const EVENT_PREFIX = "quiver-event ";

// How often the page's frame count is read while something is awaited.
const POLL_MS = 500;
// The overall limit of one wait, however steadily the page runs.
const OVERALL_LIMIT_MS = 10 * 60 * 1000;

export class ConsoleEvents {
  constructor(page) {
    this.page = page;
    this.events = [];
    this.lines = [];
    this.waiters = [];
    // The page's frame count when last read (null before the game runs), and when the page last
    // drew a frame or logged a line.
    this.frame = null;
    this.lastProgressAt = Date.now();
    this.poller = null;
    page.on("console", (message) => this.take(message.type(), message.text()));
    page.on("pageerror", (error) => this.take("pageerror", String(error)));
  }

  take(type, text) {
    this.lines.push(`${type}: ${text}`);
    this.lastProgressAt = Date.now();
    if (text.startsWith(EVENT_PREFIX)) {
      this.events.push(JSON.parse(text.slice(EVENT_PREFIX.length)));
      this.checkWaiters();
    }
  }

  // Resolves to the first event (from index `from` on) that matches. Rejects when the page shows
  // no progress for timeoutMs, or after overallMs in all, naming what was awaited, the page's
  // frame and the last console lines.
  waitFor(match, what, { from = 0, timeoutMs = 60000, overallMs = OVERALL_LIMIT_MS } = {}) {
    return this.waitUntil(() => this.events.slice(from).find(match), what, { timeoutMs, overallMs });
  }

  // Resolves once the page has drawn `frame` frames (its own count), with waitFor's limits.
  waitForFrame(frame, what, { timeoutMs = 60000, overallMs = OVERALL_LIMIT_MS } = {}) {
    return this.waitUntil(() => (this.frame !== null && this.frame >= frame ? this.frame : undefined), what,
      { timeoutMs, overallMs });
  }

  errors() {
    return this.lines.filter((line) => line.startsWith("error:") || line.startsWith("pageerror:"));
  }

  // Resolves to look()'s first result other than undefined; looks again after each event line
  // and each read of the frame count.
  waitUntil(look, what, { timeoutMs, overallMs }) {
    return new Promise((resolve, reject) => {
      const found = look();
      if (found !== undefined) return resolve(found);
      const started = Date.now();
      // Progress before this wait began does not count towards it.
      this.lastProgressAt = Math.max(this.lastProgressAt, started);
      const waiter = {
        check: () => {
          const result = look();
          if (result !== undefined) {
            this.dropWaiter(waiter);
            resolve(result);
            return;
          }
          const now = Date.now();
          const quiet = now - this.lastProgressAt;
          if (quiet >= timeoutMs || now - started >= overallMs) {
            this.dropWaiter(waiter);
            const why = quiet >= timeoutMs ? `the page showed no progress for ${timeoutMs} ms`
              : `the page kept running but ${overallMs} ms passed`;
            reject(new Error(`no ${what}: ${why} (last frame ${this.frame ?? "none"}); the page last logged:\n` +
              this.lines.slice(-25).join("\n")));
          }
        },
      };
      this.waiters.push(waiter);
      this.startPolling();
    });
  }

  checkWaiters() {
    for (const waiter of [...this.waiters]) waiter.check();
  }

  dropWaiter(waiter) {
    this.waiters = this.waiters.filter((w) => w !== waiter);
    if (this.waiters.length === 0) this.stopPolling();
  }

  // Reads the page's frame count every POLL_MS while someone waits; one read at a time, so a
  // slow page is never asked twice at once.
  startPolling() {
    if (this.poller) return;
    let reading = false;
    this.poller = setInterval(async () => {
      if (reading) return;
      reading = true;
      try {
        const frame = await this.page.evaluate(() =>
          typeof Module !== "undefined" && typeof Module._QuiverWebFrameCount === "function"
            ? Module._QuiverWebFrameCount() : null);
        if (frame !== null && frame !== this.frame) this.lastProgressAt = Date.now();
        this.frame = frame;
      } catch {
        // The page is navigating or closing: the next read tells.
      } finally {
        reading = false;
      }
      this.checkWaiters();
    }, POLL_MS);
  }

  stopPolling() {
    clearInterval(this.poller);
    this.poller = null;
  }
}
