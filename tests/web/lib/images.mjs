// Compares two screenshots of the same frame drawn by different GL implementations (the
// desktop's Mesa and the browser's SwiftShader): edges and blending differ by a few levels, so
// the comparison allows a small difference per pixel and a small share of pixels beyond it.
import { readFileSync, writeFileSync } from "node:fs";
import { PNG } from "pngjs";

export function readPng(path) {
  return PNG.sync.read(readFileSync(path));
}

// { size, meanDifference (per channel, 0-255), outlierShare (pixels with a channel off by more
// than channelTolerance) }; writes a difference image (outliers red) to diffPath when given.
export function comparePngs(actual, expected, { channelTolerance = 24, diffPath } = {}) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    throw new Error(`sizes differ: ${actual.width}x${actual.height} against ${expected.width}x${expected.height}`);
  const diff = new PNG({ width: actual.width, height: actual.height });
  let total = 0;
  let outliers = 0;
  const pixels = actual.width * actual.height;
  for (let i = 0; i < pixels * 4; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(actual.data[i + c] - expected.data[i + c]);
      total += d;
      worst = Math.max(worst, d);
    }
    const outlier = worst > channelTolerance;
    if (outlier) ++outliers;
    const grey = expected.data[i] * 0.3 + expected.data[i + 1] * 0.59 + expected.data[i + 2] * 0.11;
    diff.data[i] = outlier ? 255 : grey / 3;
    diff.data[i + 1] = outlier ? 0 : grey / 3;
    diff.data[i + 2] = outlier ? 0 : grey / 3;
    diff.data[i + 3] = 255;
  }
  if (diffPath) writeFileSync(diffPath, PNG.sync.write(diff));
  return { size: `${actual.width}x${actual.height}`, meanDifference: total / (pixels * 3), outlierShare: outliers / pixels };
}
