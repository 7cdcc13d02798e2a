// Drives the game in a phone-sized page the way fingers would, and reads what it shows from
// the frame the game last drew (who drew what, where).
import assert from 'node:assert/strict';

export const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  async cdp() {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    return this.session;
  }

  async frame() {
    return JSON.parse(await this.page.evaluate(
        () => window.Module.UTF8ToString(window.Module._unbroken_frame_summary())));
  }

  // Waits until the game has drawn a frame, then until `test(frame)` holds.
  async waitFor(what, test, timeout = 15000) {
    await this.page.waitForFunction(() => window.Module && window.Module._unbroken_frame_summary &&
                                        document.documentElement.dataset.frames,
                                    null, {timeout});
    const end = Date.now() + timeout;
    let last = null;
    while (Date.now() < end) {
      last = await this.frame();
      if (test(last)) return last;
      await this.page.waitForTimeout(100);
    }
    assert.fail(`timed out waiting for ${what}; last scene ${last && last.scene}, drawn: ` +
                (last ? [...new Set(last.commands.map((c) => c.source))].join(' ') : 'nothing'));
  }

  async waitForScene(name, timeout) {
    return this.waitFor(`scene ${name}`, (f) => f.scene === name, timeout);
  }

  // Centre of the first command drawn by `source` (optionally of one kind), in page pixels.
  static centre(frame, source, kind) {
    const c = frame.commands.find((c) => c.source === source && (!kind || c.kind === kind));
    if (!c) return null;
    const dpr = PHONE.deviceScaleFactor;
    return {x: (c.x + c.w / 2) / dpr, y: (c.y + c.h / 2) / dpr};
  }

  // Taps `source` once it stands still (an entrance is over): the same box, size included, as
  // a scale-in keeps its centre, over several readings.
  async tapOn(source, timeout = 15000) {
    const box = (f) => {
      const c = f.commands.find((c) => c.source === source);
      return c ? [c.x, c.y, c.w, c.h].join() : null;
    };
    let last = null, same = 0;
    const frame = await this.waitFor(`${source} on screen and still`, (f) => {
      const now = box(f);
      same = now && now === last ? same + 1 : 0;
      last = now;
      return same >= 3;
    }, timeout);
    const at = GamePage.centre(frame, source);
    await this.page.touchscreen.tap(at.x, at.y);
    return at;
  }

  // Taps `source` until `test(frame)` holds: a popup takes no tap until its opening is over,
  // which its picture alone does not show. A tap it did take is never taken twice (a closing
  // popup ignores taps), so tapping again is safe.
  async tapUntil(source, what, test, tries = 5) {
    for (let i = 0; i < tries; ++i) {
      await this.tapOn(source);
      const end = Date.now() + 2000;
      while (Date.now() < end) {
        const f = await this.frame();
        if (test(f)) return f;
        await this.page.waitForTimeout(100);
      }
    }
    return this.waitFor(what, test);
  }

  async nextFrames(n = 2) {
    for (let i = 0; i < n; ++i)
      await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }

  // One finger (or several, moving together) pressed at the first point, through the rest.
  async drag(points, fingers = 1, steps = 4) {
    const cdp = await this.cdp();
    const touch = (p) => Array.from({length: fingers}, (_, i) => ({x: p.x + i * 60, y: p.y, id: i}));
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: touch(points[0])});
    await this.nextFrames();
    for (let i = 1; i < points.length; ++i) {
      const a = points[i - 1], b = points[i];
      for (let s = 1; s <= steps; ++s) {
        const t = s / steps;
        await cdp.send('Input.dispatchTouchEvent', {
          type: 'touchMove',
          touchPoints: touch({x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t}),
        });
        await this.nextFrames(1);
      }
    }
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await this.nextFrames();
  }

  assertNoErrors() {
    assert.deepEqual(this.errors, [], 'the page logged errors');
  }
}
