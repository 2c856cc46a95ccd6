// Measures the browser budgets on this machine and prints them (no pass or fail: a figure for the
// README): the bundle's weight from the build, the time from navigation to the first drawn frame
// (median of five fresh loads), and the frame time at 390 x 844, devicePixelRatio 1, over five
// seconds of play in headless Chromium (SwiftShader, no GPU).
//   node tests/browser/measure.mjs
import os from 'node:os';

import { bundleReport, open, ready, start, state, until } from './support.mjs';

const run = await start();
try {
  const bundle = bundleReport();
  const parts = Object.entries(bundle.parts).sort((a, b) => b[1].gzip - a[1].gzip)
    .map(([name, part]) => `${name} ${(part.gzip / 1000).toFixed(1)} KB`).join(', ');
  console.log(`budget: bundle ${(bundle.totalGzip / 1000).toFixed(1)} KB gzip -9 (limit 500 KB): ${parts}`);

  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const { context, page } = await open(run.browser, `${run.url}?fresh=1&seed=1`, { viewport: { width: 390, height: 844 } });
    await ready(page);
    firsts.push(await page.evaluate(() => window.beltBistro.firstFrameMs));
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`budget: first frame ${firsts[2].toFixed(0)} ms after navigation (median of 5, ` +
    `${firsts[0].toFixed(0)}-${firsts[4].toFixed(0)} ms; limit 1500 ms)`);

  const { context, page } = await open(run.browser, `${run.url}?fresh=1&seed=1&autoplay=1&levels=100`, { viewport: { width: 390, height: 844 } });
  await ready(page);
  const start0 = await until(() => state(page), (s) => s.realTime > 1.5);
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const end = await state(page);
  const frames = end.frames.count - start0.frames.count;
  const interval = (end.realTime - start0.realTime) * 1000 / Math.max(frames, 1);
  console.log(`budget: frame time at 390 x 844 x 1 in headless Chromium (SwiftShader): ${interval.toFixed(1)} ms ` +
    `between frames (${(1000 / interval).toFixed(0)} fps), ${end.frames.workMs.toFixed(1)} ms of the program's ` +
    `own work per frame, on ${os.cpus().length} cores`);
  await context.close();
} finally {
  await run.stop();
}
