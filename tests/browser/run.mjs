// The browser build played in Debian's chromium as a phone: touch, reload, offline, back.
// Run after scripts/web-build: node tests/browser/run.mjs (UNBROKEN_WEB_BUNDLE picks the folder).
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {GamePage, PHONE} from './page_helpers.mjs';
import {serve} from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const bundle = process.env.UNBROKEN_WEB_BUNDLE || path.join(here, '..', '..', 'build', 'web');
const LEVEL_1 = ['00', '01', '02', '00'];  // its dots in the order of one solution

let server, browser, context, game;

before(async () => {
  server = await serve(bundle);
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  context = await browser.newContext(PHONE);
  game = new GamePage(await context.newPage());
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const lockedTiles = (f) => f.commands.filter((c) => c.source === 'LockedTile');
// Every cell draws its tile; a locked one has its lock tile laid over it in the same place.
const openCells = (f) => f.commands.filter((c) => c.source === 'LevelCell' &&
    !lockedTiles(f).some((l) => l.x === c.x && l.y === c.y));
const levelShown = (f) => (f.commands.find((c) => c.source === 'LevelText') || {}).text;
const popupOpen = (f) => f.commands.some((c) => c.source === 'WinPanel');

async function openGrid() {
  await game.waitForScene('Dashboard', 20000);
  await game.tapOn('PlayButton');
  // Counted once the grid stands still: cells still sliding in may lie outside its view.
  let last = null;
  return game.waitFor('the level grid, standing still', (f) => {
    const at = f.commands.some((c) => c.text === 'Choose a level') && GamePage.centre(f, 'LevelCell');
    const still = at && last && at.x === last.x && at.y === last.y;
    last = at;
    return still;
  });
}

test('the page loads and draws its first frame sharp, with no console error', async () => {
  await game.page.goto(server.url);
  const f = await game.waitForScene('Dashboard', 20000);
  assert.equal(f.width, 390 * 3);
  assert.equal(f.height, 844 * 3);
  const canvas = await game.page.evaluate(() => {
    const c = document.getElementById('game');
    return [c.width, c.height];
  });
  assert.deepEqual(canvas, [1170, 2532]);
  game.assertNoErrors();
});

test('every icon the manifest and the page name is an image of its size', async () => {
  const icons = await game.page.evaluate(async () => {
    const size = (src) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve([img.naturalWidth, img.naturalHeight]);
      img.onerror = () => resolve(null);
      img.src = src;
    });
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const out = [];
    for (const icon of manifest.icons) {
      out.push({src: icon.src, type: icon.type, sizes: icon.sizes, got: await size(icon.src)});
    }
    for (const link of document.querySelectorAll('link[rel=icon], link[rel=apple-touch-icon]')) {
      out.push({src: link.getAttribute('href'), rel: link.rel, got: await size(link.href)});
    }
    return out;
  });
  const declared = icons.filter((i) => i.sizes).map((i) => i.sizes).sort();
  assert.deepEqual(declared, ['192x192', '512x512']);
  assert.ok(icons.some((i) => i.rel === 'apple-touch-icon'), 'the page names an apple-touch-icon');
  for (const icon of icons) {
    assert.ok(icon.got, `${icon.src} loads as an image`);
    if (icon.sizes) {
      assert.equal(icon.type, 'image/png');
      assert.equal(`${icon.got[0]}x${icon.got[1]}`, icon.sizes, icon.src);
    } else {
      // The home screen of a phone wants a square of at least 180.
      assert.equal(icon.got[0], icon.got[1], icon.src);
      assert.ok(icon.got[0] >= 180, `${icon.src} is ${icon.got[0]} wide`);
    }
  }
  game.assertNoErrors();
});

test('taps lead through the menu and the grid into level 1', async () => {
  const grid = await openGrid();
  assert.equal(openCells(grid).length, 1, 'a new player has only level 1 open');
  assert.ok(lockedTiles(grid).length > 0, 'a new player sees locked levels');
  const first = openCells(grid)[0];
  await game.page.touchscreen.tap((first.x + first.w / 2) / PHONE.deviceScaleFactor,
                                  (first.y + first.h / 2) / PHONE.deviceScaleFactor);
  const play = await game.waitFor('level 1', (f) => f.scene === 'Play' && levelShown(f));
  assert.equal(levelShown(play), 'Level 1');
  game.assertNoErrors();
});

test('a two-finger touch draws nothing', async () => {
  const before = await game.waitFor('the dots', (f) => GamePage.centre(f, '00'));
  const strokes = before.commands.filter((c) => c.kind === 'polyline').length;
  await game.drag(LEVEL_1.map((d) => GamePage.centre(before, d)), 2);
  await game.page.waitForTimeout(600);
  const afterwards = await game.frame();
  assert.equal(popupOpen(afterwards), false, 'two fingers solved the level');
  assert.deepEqual(afterwards.commands.filter((c) => c.kind === 'polyline').map((c) => c.source), before.commands.filter((c) => c.kind === 'polyline').map((c) => c.source));
});

test('level 1 is solved by a touch drag, and next opens level 2', async () => {
  const board = await game.frame();
  await game.drag(LEVEL_1.map((d) => GamePage.centre(board, d)));
  await game.waitFor('the win popup', popupOpen);
  const next = await game.tapUntil('WinNextButton', 'level 2',
                                   (f) => levelShown(f) === 'Level 2' && !popupOpen(f));
  assert.equal(next.scene, 'Play');
  game.assertNoErrors();
});

test('a reload keeps the progress', async () => {
  await game.page.reload();
  const grid = await openGrid();
  const open = openCells(grid);
  assert.equal(open.length, 2, 'levels 1 and 2 are open after the reload');
  // The local game services keep the leaderboard in the data folder, which lives in IndexedDB.
  const services = await game.page.evaluate(() => {
    try {
      return JSON.parse(window.Module.FS.readFile('/data/game_services.json', {encoding: 'utf8'}));
    } catch (err) {
      return String(err);
    }
  });
  const scores = Object.values(services.profiles || {}).flatMap((p) => Object.values(p.scores));
  assert.ok(scores.some((s) => s >= 1), `the solve's score is kept: ${JSON.stringify(services)}`);
  const second = open[1];
  await game.page.touchscreen.tap((second.x + second.w / 2) / PHONE.deviceScaleFactor,
                                  (second.y + second.h / 2) / PHONE.deviceScaleFactor);
  await game.waitFor('level 2 from the grid', (f) => f.scene === 'Play' && levelShown(f) === 'Level 2');
  // The back gesture does nothing on the board, as the back key; its own button leaves.
  await game.page.evaluate(() => history.back());
  await game.page.waitForTimeout(300);
  assert.equal((await game.frame()).scene, 'Play');
  await game.tapOn('BackButton');
  await game.waitForScene('Dashboard');
  game.assertNoErrors();
});

test('history back on the grid returns to the menu and stays on the page', async () => {
  const address = game.page.url();
  await game.page.evaluate(() => history.back());
  await game.waitFor('the menu', (f) => f.commands.some((c) => c.source === 'PlayButton') &&
                                        !f.commands.some((c) => c.text === 'Choose a level'));
  assert.equal(game.page.url(), address);
  // Re-armed: a second back is the game's again, not the browser's.
  await openGrid();
  await game.page.evaluate(() => history.back());
  await game.waitFor('the menu again', (f) => !f.commands.some((c) => c.text === 'Choose a level'));
  assert.equal(game.page.url(), address);
  game.assertNoErrors();
});

test('a setting changed is stored when the page goes away, and read back', async () => {
  const stored = () => game.page.evaluate(
      () => JSON.parse(window.localStorage.getItem('unbroken.prefs') || '{}'));
  await game.waitForScene('Dashboard');
  await game.tapOn('SettingsButton');
  const before = (await stored()).BG;
  assert.notEqual(before, 1, 'music starts on');
  await game.tapOn('MusicSwitch');
  await game.page.waitForTimeout(300);
  assert.equal((await stored()).BG, before, 'the switch is stored when the game pauses');
  await game.page.reload();  // the page goes away: the game hears the pause and saves
  await game.waitForScene('Dashboard', 20000);
  assert.equal((await stored()).BG, 1, 'music off, stored inverted');
  game.assertNoErrors();
});

test('offline after a first visit, a reload still starts the game', async () => {
  await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
    }
  });
  await context.setOffline(true);
  try {
    await game.page.reload();
    const f = await game.waitFor('the menu offline', (f) => f.scene === 'Dashboard' &&
                                 f.commands.some((c) => c.source === 'PlayButton'), 20000);
    assert.equal(f.scene, 'Dashboard');
  } finally {
    await context.setOffline(false);
  }
  game.assertNoErrors();
});

test('share hands the text and the icon file to the browser share sheet', async () => {
  // A phone's browser has navigator.share; this chromium may not, so the page gets a recorder.
  const phone = await browser.newContext(PHONE);
  try {
    await phone.addInitScript(() => {
      window.shared = [];
      navigator.canShare = () => true;
      navigator.share = (data) => {
        window.shared.push({text: data.text, title: data.title,
                            files: (data.files || []).map((f) => [f.name, f.type, f.size])});
        return Promise.resolve();
      };
    });
    const sharer = new GamePage(await phone.newPage());
    await sharer.page.goto(server.url);
    await sharer.waitForScene('Dashboard', 20000);
    await sharer.tapOn('ShareButton');
    await sharer.page.waitForFunction(() => window.shared.length > 0, null, {timeout: 10000});
    const [sent] = await sharer.page.evaluate(() => window.shared);
    assert.ok(sent.text.length > 0, 'a share text');
    assert.deepEqual(sent.files.map((f) => f.slice(0, 2)), [['Icon.png', 'image/png']]);
    assert.ok(sent.files[0][2] > 1000, 'the icon file has its bytes');
    sharer.assertNoErrors();
  } finally {
    await phone.close();
  }
});

test('the address #play=N opens level N, as unbroken play N does', async () => {
  const fresh = await browser.newContext(PHONE);
  try {
    const player = new GamePage(await fresh.newPage());
    await player.page.goto(server.url + '#play=7');
    const f = await player.waitFor('level 7', (f) => f.scene === 'Play' && levelShown(f), 20000);
    assert.equal(levelShown(f), 'Level 7');
    player.assertNoErrors();
  } finally {
    await fresh.close();
  }
});
