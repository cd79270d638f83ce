// Debian's chromium driven by playwright-core: headless, WebGL 2 through SwiftShader, no
// background connections (this machine reaches only its package registries).
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { chromium } from "playwright-core";

// The browser to drive: $QUIVER_CHROMIUM, else chromium on PATH; throws a clear error if none.
export function findChromium() {
  const named = process.env.QUIVER_CHROMIUM;
  if (named) {
    if (!existsSync(named)) throw new Error(`QUIVER_CHROMIUM names ${named}, which does not exist`);
    return named;
  }
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (run scripts/install-web-deps.sh, or set QUIVER_CHROMIUM)");
}

export async function launchBrowser() {
  const args = [
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--no-first-run", "--disable-default-apps",
  ];
  // Chromium refuses to start as root with its sandbox; users of the project are not root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// The limit of the driver's own waits (a navigation, an element, a page function), far above what
// they take: a loaded machine slows the browser down, and the game's own progress is awaited
// through ConsoleEvents (events.mjs) instead.
const DRIVER_TIMEOUT_MS = 180000;

async function openPage(browser, options) {
  const context = await browser.newContext(options);
  context.setDefaultTimeout(DRIVER_TIMEOUT_MS);
  return { context, page: await context.newPage() };
}

// A phone: 360 x 640 CSS pixels at 1.5 device pixels each (540 x 960, the desktop window),
// touch screen, mobile viewport.
export async function openPhonePage(browser) {
  return openPage(browser, { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true });
}

// A desktop browser: the same window size, a mouse and no touch screen.
export async function openDesktopPage(browser) {
  return openPage(browser, { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5 });
}
