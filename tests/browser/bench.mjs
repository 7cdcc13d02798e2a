// The browser build's budgets: the bundle's size, the time to the first drawn frame and the
// main-thread cost of a frame while a stroke is dragged, in Debian's headless chromium as a
// 390x844 phone at scale 3 (a 1170x2532 canvas). Prints one line per figure and its budget;
// exits 1 when one is over. Run after scripts/web-build: node tests/browser/bench.mjs.
import {readdir, readFile} from 'node:fs/promises';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {chromium} from 'playwright-core';

import {GamePage, PHONE} from './page_helpers.mjs';
import {serve} from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const bundle = process.env.UNBROKEN_WEB_BUNDLE || path.join(here, '..', '..', 'build', 'web');
const BUDGET = {gzipKB: 250, firstFrameMs: 150, frameMs: 4};
const LOADS = 5;

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  const m = Math.floor(s.length / 2);
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

async function files(folder, prefix = '') {
  const out = [];
  for (const entry of await readdir(folder, {withFileTypes: true})) {
    const name = path.join(prefix, entry.name);
    if (entry.isDirectory()) out.push(...await files(path.join(folder, entry.name), name));
    else out.push(name);
  }
  return out.sort();
}

async function sizes() {
  let raw = 0, gz = 0;
  console.log('file                         raw bytes   gzipped');
  for (const name of await files(bundle)) {
    const body = await readFile(path.join(bundle, name));
    const packed = gzipSync(body, {level: 9}).length;
    raw += body.length;
    gz += packed;
    console.log(`${name.padEnd(28)} ${String(body.length).padStart(9)} ${String(packed).padStart(9)}`);
  }
  console.log(`${'total'.padEnd(28)} ${String(raw).padStart(9)} ${String(gz).padStart(9)}`);
  return gz / 1024;
}

async function firstFrame(browser, url) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.newContext(PHONE);  // a first visit each time: no cache
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.firstFrame, null,
                               {timeout: 20000});
    times.push(Number(await page.evaluate(() => document.documentElement.dataset.firstFrame)));
    await context.close();
  }
  return times;
}

// Drags one finger in slow circles from the level's first dot: each move is a changed frame.
async function frameCost(browser, url) {
  const context = await browser.newContext(PHONE);
  const game = new GamePage(await context.newPage());
  await game.page.goto(url + '#play=30');
  const board = await game.waitFor('the board', (f) => f.scene === 'Play' &&
                                   GamePage.centre(f, '00') && f.commands.length > 20, 20000);
  await game.page.waitForTimeout(1500);  // the entrance is over
  const start = GamePage.centre(board, '00');
  const cdp = await game.cdp();
  const costs = [];
  const frames = () => game.page.evaluate(() => Number(document.documentElement.dataset.frames));
  await cdp.send('Input.dispatchTouchEvent',
                 {type: 'touchStart', touchPoints: [{x: start.x, y: start.y, id: 0}]});
  await game.nextFrames(2);
  for (let i = 1; i <= 120; ++i) {
    const a = (i / 40) * 2 * Math.PI;
    const at = {x: start.x + 90 * Math.sin(a), y: start.y + 90 * (1 - Math.cos(a)), id: 0};
    const before = await frames();
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [at]});
    await game.nextFrames(2);
    if (await frames() > before)
      costs.push(await game.page.evaluate(() => window.Module._unbroken_last_frame_ms()));
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await context.close();
  return costs;
}

const server = await serve(bundle);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
});
let over = false;
const verdict = (name, value, budget, unit) => {
  const ok = value <= budget;
  over ||= !ok;
  console.log(`${name}: ${value.toFixed(1)} ${unit} (budget ${budget} ${unit}) ${ok ? 'ok' : 'OVER'}`);
};
try {
  verdict('bundle, gzipped', await sizes(), BUDGET.gzipKB, 'KB');
  const loads = await firstFrame(browser, server.url);
  console.log(`first frame after navigation, ${LOADS} loads: ${loads.map((t) => t.toFixed(0)).join(' ')} ms`);
  verdict('first frame, median', median(loads), BUDGET.firstFrameMs, 'ms');
  const costs = await frameCost(browser, server.url);
  console.log(`changed frames while dragging: ${costs.length}, slowest ${Math.max(...costs).toFixed(1)} ms`);
  verdict('frame while dragging, median', median(costs), BUDGET.frameMs, 'ms');
} finally {
  await browser.close();
  server.close();
}
process.exit(over ? 1 : 0);
