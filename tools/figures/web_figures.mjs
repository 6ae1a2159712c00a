// The browser build's figures in headless Chromium (tools/figures.sh prints them beside the
// desktop window's): time from navigation to the lobby's first drawn frame (median of RUNS
// fresh profiles), and the time per frame spent in the game's frame loop, for each scene named.
//   node tools/figures/web_figures.mjs PAGE_DIR RUNS SCENE...
// Output lines: "web first_frame_ms=N" and "web frame scene=NAME cpu_ms_per_frame=N".
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launch, serve } from '../../tests/web/browser.mjs';

const [pageDir, runsText, ...scenes] = process.argv.slice(2);
const runs = Number(runsText) || 5;
const server = await serve({ '/': pageDir });
const folders = [];
const profile = () => {
  const dir = mkdtempSync(join(tmpdir(), 'minigames-figures-'));
  folders.push(dir);
  return dir;
};

async function firstFrameMs() {
  const browser = await launch(profile());
  try {
    const tab = await browser.open(`${server.url}/index.html?seed=1`);
    await tab.waitForLine(/^\[web\] first frame$/);
    return await tab.evaluate('minigamesPage.firstFrameAt');
  } finally {
    await browser.close();
  }
}

// A second to settle, then 300 animation frames.
async function frameCost(browser, scene) {
  const tab = await browser.open(`${server.url}/index.html?seed=1&scene=${encodeURIComponent(scene)}`);
  await tab.waitForLine(/^\[web\] first frame$/);
  const cost = await tab.evaluate(`new Promise((ok) => setTimeout(() => {
    Module.ccall('minigames_frame_cost', 'number');
    let left = 300;
    const step = () => (--left > 0 ? requestAnimationFrame(step) : ok(Module.ccall('minigames_frame_cost', 'number')));
    requestAnimationFrame(step);
  }, 1000))`);
  await tab.close();
  return cost;
}

try {
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await firstFrameMs());
  times.sort((a, b) => a - b);
  console.log(`web first_frame_ms=${times[Math.floor((times.length - 1) / 2)].toFixed(0)}`);
  const browser = await launch(profile());
  try {
    for (const scene of scenes) console.log(`web frame scene=${scene} cpu_ms_per_frame=${(await frameCost(browser, scene)).toFixed(3)}`);
  } finally {
    await browser.close();
  }
} finally {
  server.close();
  for (const dir of folders) rmSync(dir, { recursive: true, force: true });
}
