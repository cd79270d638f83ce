// Opens chromium through the browser test's driver on a blank page and closes it: proves that the
// test's npm packages, the Node.js they run on and the browser work together, without the page
// build. scripts/check-fresh-install.sh runs it on a freshly installed machine.
//
//   node tests/web/driver-check.mjs
import { launchBrowser, openPhonePage } from "./lib/browser.mjs";

const browser = await launchBrowser();
try {
  const { page } = await openPhonePage(browser);
  await page.goto("about:blank");
  const agent = await page.evaluate(() => navigator.userAgent);
  console.log(`driver-check: chromium ${browser.version()} opened a blank page (${agent})`);
} finally {
  await browser.close();
}
