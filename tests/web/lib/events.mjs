// Follows the game through the browser console: every line that starts with the web build's
// prefix is one event-log line (JSON), everything else is kept as plain console text.
export const EVENT_PREFIX = "quiver-event ";

export class ConsoleEvents {
  constructor(page) {
    this.events = [];
    this.lines = [];
    this.waiters = [];
    page.on("console", (message) => this.take(message.type(), message.text()));
    page.on("pageerror", (error) => this.take("pageerror", String(error)));
  }

  take(type, text) {
    this.lines.push(`${type}: ${text}`);
    if (text.startsWith(EVENT_PREFIX)) {
      this.events.push(JSON.parse(text.slice(EVENT_PREFIX.length)));
      for (const waiter of [...this.waiters]) waiter();
    }
  }

  // Resolves to the first event (from index `from` on) that matches, or rejects after timeoutMs
  // naming what was awaited and the last console lines.
  waitFor(match, what, { from = 0, timeoutMs = 60000 } = {}) {
    return new Promise((resolve, reject) => {
      const look = () => this.events.slice(from).find(match);
      const found = look();
      if (found) return resolve(found);
      const waiter = () => {
        const event = look();
        if (!event) return;
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== waiter);
        resolve(event);
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no ${what} within ${timeoutMs} ms; last console lines:\n` + this.lines.slice(-25).join("\n")));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  errors() {
    return this.lines.filter((line) => line.startsWith("error:") || line.startsWith("pageerror:"));
  }
}
