// A long play of the web page against the native build: the bot plays STAGES stages in headless
// chromium (a 360 x 640 phone), and the page's main-thread time per frame is taken for every
// frame, from the browser's animation-frame callback the game runs in. Reported: the time per
// frame over the first and the last eight stages (the same eight stage templates, so a growth is
// the page's, not the layout's), the wasm heap and JS heap at the start and the end, the page's
// wasm size and start-up time; then the native game headless with GL over the same frames, seed
// and frame time, and the ratio of the two. It reports and never fails on a figure.
//
//   scripts/bench-web.sh [--stages N]     (node tests/web/bench-web.mjs underneath)
//
// Nothing listens to the page's console while it plays (a listener costs the page time each
// line): the page's own wrappers note the frame each stage starts in.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { launchBrowser, openPhonePage } from "./lib/browser.mjs";
import { serveFolder } from "./lib/server.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const webFolder = process.env.QUIVER_WEB_DIR ?? join(repo, "build/web");
const desktopBinary = process.env.QUIVER_DESKTOP_BIN ?? join(repo, "build/release/app/quiver");

const SEED = 7;
const DT = 1 / 30;
const STAGE_TEMPLATES = 8;  // stage N plays template (N - 1) % 8 + 1
const flag = process.argv.indexOf("--stages");
const STAGES = flag > 0 ? Number(process.argv[flag + 1]) : 50;
if (!Number.isInteger(STAGES) || STAGES < 2 * STAGE_TEMPLATES)
  throw new Error(`--stages needs a whole number of at least ${2 * STAGE_TEMPLATES}, not '${process.argv[flag + 1]}'`);
// A stage the bot cannot clear in this many frames means the play is stuck.
const MAX_FRAMES_PER_STAGE = 6000;

// Runs in the page before its scripts: times each animation-frame callback, and notes the
// callback count at which each stage is placed (from the game's own event lines).
function instrumentPage() {
  const times = [];
  const stageStarts = [];  // [stageId, index of the first frame of the stage]
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((timestamp) => {
      const start = performance.now();
      try {
        callback(timestamp);
      } finally {
        times.push(performance.now() - start);
      }
    });
  const log = console.log.bind(console);
  console.log = (...args) => {
    const text = String(args[0] ?? "");
    const at = text.indexOf('"event":"stageLoaded"');
    if (at >= 0) {
      const match = /"stageId":(\d+)/.exec(text);
      if (match) stageStarts.push([Number(match[1]), times.length]);
    }
    log(...args);
  };
  window.__quiverBench = {
    times,
    stageStarts,
    // The wasm memory's size (it only ever grows, so a growth shows here for good).
    wasmHeap: () => (typeof Module !== "undefined" && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0),
  };
}

const mean = (values) => (values.length ? values.reduce((a, b) => a + b, 0) / values.length : 0);
const median = (values) => {
  if (!values.length) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const mb = (bytes) => (bytes / (1 << 20)).toFixed(1);
const ms = (value) => value.toFixed(2);

// Frames [first, end) of each stage, by the stage's id, from the page's notes.
function stageSpans(stageStarts, frameCount) {
  const spans = [];
  for (let i = 0; i < stageStarts.length; ++i) {
    const [stageId, first] = stageStarts[i];
    const end = i + 1 < stageStarts.length ? stageStarts[i + 1][1] : frameCount;
    spans.push({ stageId, first, end });
  }
  return spans;
}

async function playPage() {
  const server = await serveFolder(webFolder);
  const browser = await launchBrowser();
  try {
    const { context, page } = await openPhonePage(browser);
    await page.addInitScript(instrumentPage);
    // The JS heap in use, from the browser's own account (collected first, so it is what lives).
    const cdp = await context.newCDPSession(page);
    const heaps = async () => {
      await cdp.send("HeapProfiler.collectGarbage");
      const { usedSize } = await cdp.send("Runtime.getHeapUsage");
      return { wasm: await page.evaluate(() => window.__quiverBench.wasmHeap()), js: usedSize };
    };
    const started = Date.now();
    await page.goto(`${server.url}index.html?seed=${SEED}&dt=${DT}&stage=1&bot`);
    // The first stage placed: the start-up figure, and the heaps' sizes at the start of play.
    const startup = await waitInPage(page, () => window.__quiverBench.stageStarts.length >= 1, 180000, "stage 1");
    const startHeaps = await heaps();
    const firstFrameMs = await page.evaluate(() => {
      const entry = performance.getEntriesByType("navigation")[0];
      return performance.now() - (entry ? entry.startTime : 0);
    });
    const last = STAGES + 1;
    await waitInPage(page, (stage) => window.__quiverBench.stageStarts.some(([id]) => id >= stage),
                     MAX_FRAMES_PER_STAGE * STAGES * 20, `stage ${last} (${STAGES} stages cleared)`, last);
    const endHeaps = await heaps();
    const result = await page.evaluate(() => ({
      times: window.__quiverBench.times.slice(),
      stageStarts: window.__quiverBench.stageStarts.slice(),
    }));
    result.heaps = endHeaps;
    return { ...result, startHeaps, startupMs: startup, firstStageMs: firstFrameMs, wallMs: Date.now() - started };
  } finally {
    await browser.close();
    await server.close();
  }
}

// Polls the page (never through its console) until test(arg) holds; resolves to the time taken.
// Says every minute how far the play is.
async function waitInPage(page, test, timeoutMs, what, arg) {
  const started = Date.now();
  let told = started;
  for (;;) {
    if (await page.evaluate(test, arg)) return Date.now() - started;
    if (Date.now() - started > timeoutMs) throw new Error(`bench-web: no ${what} within ${timeoutMs / 1000} s`);
    if (Date.now() - told >= 60000) {
      told = Date.now();
      const [frames, stage] = await page.evaluate(() => {
        const starts = window.__quiverBench.stageStarts;
        return [window.__quiverBench.times.length, starts.length ? starts[starts.length - 1][0] : 0];
      });
      console.log(`  ... ${Math.round((told - started) / 1000)} s: frame ${frames}, stage ${stage}`);
    }
    await new Promise((r) => setTimeout(r, 1000));
  }
}

// The native game headless with GL over the same frames. Two figures: its wall time per frame
// (headless runs are not paced, and each offscreen frame is finished before the next, so that
// includes waiting for the software driver's threads to draw), and its main thread's own CPU
// time per frame, read from /proc while it runs: the counterpart of the page's callback time,
// which does not wait for the browser's GPU process either.
async function playNative(frames) {
  const folder = mkdtempSync(join(tmpdir(), "quiver-bench-web-"));
  try {
    const args = ["--headless", "--gl", "--bot", "--frames", String(frames), "--dt", String(DT), "--seed", String(SEED),
      "--stage", "1", "--data-dir", join(folder, "data"), "--events", join(folder, "events.jsonl")];
    const started = process.hrtime.bigint();
    const child = spawn(desktopBinary, args, {
      stdio: ["ignore", "ignore", "inherit"],
      env: { ...process.env, MESA_GLES_VERSION_OVERRIDE: "3.0", ALSOFT_DRIVERS: "null" },
    });
    const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim()) || 100;
    let mainThreadSeconds = 0;
    const sample = () => {
      try {
        // Fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
        const stat = readFileSync(`/proc/${child.pid}/task/${child.pid}/stat`, "utf8");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        mainThreadSeconds = (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
      } catch {}
    };
    const poll = setInterval(sample, 100);
    const code = await new Promise((resolve) => child.on("exit", resolve));
    clearInterval(poll);
    if (code !== 0) throw new Error(`bench-web: the native run ended with status ${code}`);
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    const events = readFileSync(join(folder, "events.jsonl"), "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l));
    const stages = events.filter((e) => e.event === "stageLoaded").length;
    return { msPerFrame: (seconds * 1000) / frames, mainThreadMsPerFrame: (mainThreadSeconds * 1000) / frames, stages };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  for (const file of ["index.html", "quiver.js", "quiver.wasm", "quiver.data"])
    if (!existsSync(join(webFolder, file))) throw new Error(`${webFolder}/${file} is missing: run scripts/build-web.sh`);
  if (!existsSync(desktopBinary)) throw new Error(`${desktopBinary} is missing: build the release preset`);
  const wasm = join(webFolder, "quiver.wasm");
  const wasmBytes = statSync(wasm).size;
  const wasmGzip = gzipSync(readFileSync(wasm), { level: 9 }).length;

  console.log(`bench-web: the bot plays ${STAGES} stages in the page (seed ${SEED}, dt ${DT.toFixed(6)})`);
  const page = await playPage();
  const frames = page.times.length;
  const spans = stageSpans(page.stageStarts, frames).filter((s) => s.stageId <= STAGES);
  const framesOf = (chosen) => chosen.flatMap((s) => page.times.slice(s.first, s.end));
  const firstEight = spans.filter((s) => s.stageId <= STAGE_TEMPLATES);
  const lastEight = spans.filter((s) => s.stageId > STAGES - STAGE_TEMPLATES);
  const first = framesOf(firstEight);
  const lastFrames = framesOf(lastEight);
  const played = spans.length ? spans[spans.length - 1].end : frames;

  console.log(`page: ${frames} frames in ${(page.wallMs / 1000).toFixed(0)} s; ${spans.length} stage loads ` +
              `(a stage lost is loaded again)`);
  console.log(`page: wasm ${mb(wasmBytes)} MB (${mb(wasmGzip)} MB gzipped); stage 1 placed ` +
              `${(page.firstStageMs / 1000).toFixed(2)} s after the page was opened`);
  console.log(`page: main-thread ms per frame, stages 1-${STAGE_TEMPLATES}: mean ${ms(mean(first))}, ` +
              `median ${ms(median(first))} (${first.length} frames)`);
  console.log(`page: main-thread ms per frame, stages ${STAGES - STAGE_TEMPLATES + 1}-${STAGES}: ` +
              `mean ${ms(mean(lastFrames))}, median ${ms(median(lastFrames))} (${lastFrames.length} frames)`);
  const growth = mean(first) > 0 ? mean(lastFrames) / mean(first) : 0;
  console.log(`page: last eight / first eight = ${growth.toFixed(3)} (goal: within 10%)`);
  console.log(`page: wasm heap ${mb(page.startHeaps.wasm)} MB at stage 1, ${mb(page.heaps.wasm)} MB at the end; ` +
              `JS heap ${mb(page.startHeaps.js)} MB, ${mb(page.heaps.js)} MB (goal: flat)`);
  for (const s of spans)
    if (s.stageId <= STAGE_TEMPLATES || s.stageId > STAGES - STAGE_TEMPLATES)
      console.log(`  stage ${s.stageId}: ${s.end - s.first} frames, mean ${ms(mean(page.times.slice(s.first, s.end)))} ms`);

  const native = await playNative(played);
  const pageMean = mean(page.times.slice(0, played));
  console.log(`native (--headless --gl): ${played} frames, ${native.stages} stage loads; per frame ` +
              `${ms(native.mainThreadMsPerFrame)} ms of the main thread's CPU, ${ms(native.msPerFrame)} ms of wall time`);
  console.log(`page / native main thread = ${(pageMean / native.mainThreadMsPerFrame).toFixed(3)} ` +
              `(page ${ms(pageMean)} ms per frame; goal: at most 1.2); page / native wall = ` +
              `${(pageMean / native.msPerFrame).toFixed(3)}`);
}

main().catch((error) => {
  console.error(String(error?.stack ?? error));
  process.exit(1);
});
