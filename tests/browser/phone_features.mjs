// What a phone's browser gives the game beyond touch: the install prompt, sound after the first
// touch, the clipboard and toast when there is no share sheet, links, the vibration motor.
// Each case has a context of its own, so what one records cannot leak into another.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {GamePage, PHONE} from './page_helpers.mjs';
import {serve} from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const bundle = process.env.UNBROKEN_WEB_BUNDLE || path.join(here, '..', '..', 'build', 'web');
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];

let server, browser;

before(async () => {
  server = await serve(bundle);
  browser = await chromium.launch({executablePath, args});
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A fresh phone context with `record` run in every page before the game's own scripts.
async function withPhone(record, body, options = {}) {
  const context = await browser.newContext({...PHONE, ...options});
  try {
    if (record) await context.addInitScript(record);
    const game = new GamePage(await context.newPage());
    await game.page.goto(server.url);
    await game.waitForScene('Dashboard', 20000);
    await body(game, context);
    game.assertNoErrors();
  } finally {
    await context.close();
  }
}

test('Chrome finds the game installable: a valid manifest and a service worker', async () => {
  // Playwright's usual contexts are incognito, where nothing installs; a profile on disk is not.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'unbroken-install-'));
  const context = await chromium.launchPersistentContext(profile, {...PHONE, executablePath, args});
  try {
    const game = new GamePage(context.pages()[0] || await context.newPage());
    await game.page.goto(server.url);
    await game.waitForScene('Dashboard', 20000);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await game.cdp();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses cleanly');
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    game.assertNoErrors();
  } finally {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
});

test('sound waits for the first touch, then the music plays', async () => {
  const record = () => {
    window.audioLog = {made: 0, resumed: 0, started: 0};
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...a) {
        super(...a);
        window.audioLog.made++;
        window.audioLog.context = this;
      }
      resume() {
        window.audioLog.resumed++;
        return super.resume();
      }
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(...a) {
      window.audioLog.started++;
      return start.apply(this, a);
    };
  };
  await withPhone(record, async (game) => {
    const log = () => game.page.evaluate(() => ({
      made: window.audioLog.made, started: window.audioLog.started,
      state: window.audioLog.context ? window.audioLog.context.state : 'none',
    }));
    const untouched = await log();
    assert.equal(untouched.started, 0, 'nothing sounds before a touch');
    assert.ok(untouched.made === 0 || untouched.state === 'suspended', JSON.stringify(untouched));
    // A touch on the background, away from every button.
    await game.page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height - 10);
    await game.page.waitForFunction(() => window.audioLog.started > 0, null, {timeout: 5000});
    const touched = await log();
    assert.equal(touched.made, 1, 'one audio context for the whole game');
    assert.notEqual(touched.state, 'suspended');
  });
});

test('without a share sheet, share copies the text to the clipboard and says so', async () => {
  const record = () => {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
  };
  await withPhone(record, async (game) => {
    await game.tapOn('ShareButton');
    await game.page.waitForFunction(
        () => document.getElementById('toast').classList.contains('shown'), null, {timeout: 5000});
    const toast = await game.page.evaluate(() => document.getElementById('toast').textContent);
    assert.equal(toast, 'Share text copied to the clipboard');
    const copied = await game.page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /https:\/\/\S+/, 'the share text carries the game\'s address');
  }, {permissions: ['clipboard-read', 'clipboard-write']});
});

test('rate opens the store page in a new tab that cannot reach back', async () => {
  const record = () => {
    window.opened = [];
    window.open = (...a) => {
      window.opened.push(a);
      return null;
    };
  };
  await withPhone(record, async (game) => {
    await game.tapOn('RateButton');
    await game.page.waitForFunction(() => window.opened.length > 0, null, {timeout: 5000});
    const [[url, target, features]] = await game.page.evaluate(() => window.opened);
    assert.match(url, /^https:\/\//);
    assert.equal(target, '_blank');
    assert.equal(features, 'noopener');
  });
});

test('the vibration switch shows where the browser has a motor, and answers with a buzz', async () => {
  const record = () => {
    window.buzzes = [];
    Navigator.prototype.vibrate = (ms) => {
      window.buzzes.push(ms);
      return true;
    };
  };
  await withPhone(record, async (game) => {
    await game.tapOn('SettingsButton');
    await game.tapOn('VibrationSwitch');  // on by default: this turns it off, silently
    await game.page.waitForTimeout(300);
    assert.deepEqual(await game.page.evaluate(() => window.buzzes), [], 'turned off, no buzz');
    await game.tapOn('VibrationSwitch');
    await game.page.waitForFunction(() => window.buzzes.length > 0, null, {timeout: 5000});
    const buzzes = await game.page.evaluate(() => window.buzzes);
    assert.equal(buzzes.length, 1, 'turning it on buzzes once');
    assert.ok(buzzes[0] > 0);
  });
  // A browser without a motor gets no switch.
  await withPhone(() => { delete Navigator.prototype.vibrate; }, async (game) => {
    await game.tapOn('SettingsButton');
    const settings = await game.waitFor('the settings card', (f) =>
        f.commands.some((c) => c.source === 'MusicSwitch'));
    assert.ok(!settings.commands.some((c) => c.source === 'VibrationSwitch'));
  });
});
