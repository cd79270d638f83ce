// The desktop game run headless for reference: the same options as the page, an input script,
// the event log and a screenshot of one frame.
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// Runs the desktop binary in folder (its data folder and files go there); returns the events.
export function runDesktop(binary, folder, { frames, dt, seed, input = [], screenshot }) {
  const inputPath = join(folder, "input.jsonl");
  const eventsPath = join(folder, "events.jsonl");
  writeFileSync(inputPath, input.map((line) => JSON.stringify(line)).join("\n") + "\n");
  const args = ["--headless", "--frames", String(frames), "--dt", String(dt), "--seed", String(seed),
    "--data-dir", join(folder, "data"), "--events", eventsPath];
  if (input.length > 0) args.push("--input", inputPath);
  if (screenshot) args.push("--screenshot", `${screenshot.frame}:${screenshot.path}`);
  execFileSync(binary, args, {
    stdio: ["ignore", "inherit", "inherit"],
    env: { ...process.env, MESA_GLES_VERSION_OVERRIDE: "3.0", ALSOFT_DRIVERS: "null" },
    timeout: 120000,
  });
  return readFileSync(eventsPath, "utf8").split("\n").filter(Boolean).map((line) => JSON.parse(line));
}
