// The browser build in a real browser (Debian's Chromium, headless): it loads and draws, plays
// with a finger, keeps progress in IndexedDB, vibrates, pauses while hidden, fits phone screens
// and plays offline. Build first: scripts/web.sh --build-only.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { bundleReport, dist, distinctColours, open, ready, start, state, storedFile, until } from './support.mjs';

let run;
before(async () => {
  run = await start();
});
after(async () => {
  await run?.stop();
});

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const pictures = path.join(dist, '..', 'screenshots');

// Counts navigator.vibrate calls (Chromium's own would need a touch and a motor).
function countVibrations() {
  window.vibrations = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    value: (pattern) => { window.vibrations.push(pattern); return true; },
  });
}

test('the page loads without errors, fills its loading bar and draws a first frame on WebGL 2', async () => {
  const { context, page, errors } = await open(run.browser, run.url, { viewport: { width: 390, height: 844 } });
  await ready(page);
  const view = await page.evaluate(() => ({
    progress: window.beltBistro.progress,
    bar: document.querySelector('#bar').getAttribute('aria-valuenow'),
    state: document.body.dataset.state,
    webgl2: document.querySelector('#canvas').getContext('webgl2') !== null,
    buffer: [document.querySelector('#canvas').width, document.querySelector('#canvas').height],
  }));
  assert.deepEqual(view, { progress: 1, bar: '100', state: 'running', webgl2: true, buffer: [390, 844] });
  const colours = distinctColours(await page.locator('#canvas').screenshot());
  assert.ok(colours > 200, `the first frame has ${colours} colours`);
  assert.deepEqual(errors, []);
  await context.close();

  const bundle = bundleReport();
  assert.ok(bundle.totalGzip <= bundle.budgetGzip, `bundle ${bundle.totalGzip} bytes gzip -9`);
});

test('on a phone a tap uses a joker and a tap takes a belt item into the bar, with a pulse', async () => {
  const { context, page, errors } = await open(run.browser, `${run.url}?fresh=1&seed=1`, phone, countVibrations);
  await ready(page);
  let now = await until(() => state(page), (s) => s.realTime > 1.5 && s.pending === false);
  assert.equal(now.storage, '/demo');
  assert.deepEqual(now.screen, [1170, 2532], 'the drawing buffer is CSS size x devicePixelRatio');

  const back = now.jokers.find((joker) => joker.name === 'BackJoker');
  const saved = () => storedFile(page, '/demo', 'BackJokerDataSO.txt');
  assert.match(await saved(), new RegExp(`"jokerCount":${back.stock},`));
  await page.touchscreen.tap(back.x + back.width / 2, back.y + back.height / 2);
  await until(saved, (text) => text !== null && text.includes(`"jokerCount":${back.stock - 1},`));
  now = await state(page);
  assert.equal(now.jokers.find((joker) => joker.name === 'BackJoker').stock, back.stock - 1);
  assert.equal(now.pulses, 0, 'a joker plays no haptic pulse');

  // The time stop holds the belt still for three seconds, so the item is where the look saw it
  // even when a software-drawn frame at this size takes a while.
  const time = now.jokers.find((joker) => joker.name === 'TimeJoker');
  await page.touchscreen.tap(time.x + time.width / 2, time.y + time.height / 2);
  await until(() => state(page), (s) => s.jokers.find((joker) => joker.name === 'TimeJoker').stock === time.stock - 1);
  let taken = false;
  for (let attempt = 0; attempt < 4 && !taken; ++attempt) {
    const before = await state(page);
    const item = before.beltItems[Math.floor(before.beltItems.length / 2)];
    await page.touchscreen.tap(item.x, item.y);
    taken = await until(() => state(page), (s) => s.barItems > before.barItems, { timeout: 3000 })
      .then(() => true, () => false);
  }
  assert.ok(taken, 'a tapped item reached the bar');
  now = await state(page);
  assert.ok(now.pulses >= 1);
  assert.deepEqual(await page.evaluate(() => window.vibrations.slice(0, 1)), [10]);
  assert.equal(await page.evaluate(() => window.vibrations.length), now.pulses);
  assert.deepEqual(errors, []);
  await context.close();
});

test('autoplay prints the level lines, and a reload continues from the saved level and balance', async () => {
  const address = `${run.url}?fresh=1&autoplay=1&levels=3&seed=1`;
  const { context, page, lines, errors } = await open(run.browser, address, { viewport: { width: 390, height: 844 } });
  await ready(page);
  await until(async () => lines, (all) => all.some((line) => line.startsWith('autoplay:')), { timeout: 150000, every: 500 });
  const played = lines.filter((line) => /^(level \d+|autoplay):/.test(line));
  assert.equal(played.length, 4, played.join('\n'));
  played.slice(0, 3).forEach((line) =>
    assert.match(line, /^level \d+: (won|lost) after \d+\.\d\d s, \d+ taps, \d+ jokers$/));
  assert.match(played[3], /^autoplay: 3 played, \d+ won, \d+ lost$/);
  const won = Number(played[3].match(/(\d+) won/)[1]);

  const end = await until(() => state(page), (s) => s.autoplayDone && !s.pending);
  assert.equal(end.level, 1 + won, 'each won level moved the saved level on');
  assert.match(await storedFile(page, '/demo', 'GameData.txt'), new RegExp(`"levelCount":${end.level},`));

  await page.reload();
  await ready(page);
  const again = await until(() => state(page), (s) => s.realTime > 0.2);
  assert.equal(again.level, end.level);
  assert.equal(again.money, end.money);
  assert.ok(again.money > 0 || won === 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a won level\'s reward and advance survive a reload one second after next is pressed', async () => {
  // The bot wins level 1 and presses next; the press moves the level on and pays the reward in
  // memory at once, so the first state with level 2 is the moment of the press.
  const { context, page, errors } = await open(run.browser, `${run.url}?fresh=1&autoplay=1&levels=1&seed=1`,
    { viewport: { width: 390, height: 844 } });
  await ready(page);
  const pressed = await until(() => state(page), (s) => s.level === 2, { timeout: 150000, every: 50 });
  assert.ok(pressed.money > 0, 'level 1 pays a reward');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.reload();
  await ready(page);
  const again = await until(() => state(page), (s) => s.realTime > 0.2);
  assert.equal(again.level, 2);
  assert.equal(again.money, pressed.money);
  assert.deepEqual(errors, []);
  await context.close();
});

test('while the page is hidden no game or real time passes; back, the pause panel waits for Resume', async () => {
  const { context, page } = await open(run.browser, `${run.url}?fresh=1`, { viewport: { width: 390, height: 844 } });
  await ready(page);
  await until(() => state(page), (s) => s.realTime > 1.2);
  const visibility = (value) => page.evaluate((shown) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => shown });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => shown === 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, value);
  await visibility('hidden');
  const hidden = await state(page);
  assert.equal(hidden.paused, true);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const later = await state(page);
  assert.equal(later.gameTime, hidden.gameTime);
  assert.equal(later.realTime, hidden.realTime);
  assert.equal(later.frame, hidden.frame, 'no frame ran');

  await visibility('visible');
  const back = await until(() => state(page), (s) => s.frame > hidden.frame + 5);
  assert.equal(back.paused, true, 'coming back shows the pause panel, still paused');
  assert.equal(back.pausePanel, true);
  assert.equal(back.realTime, hidden.realTime);

  const resume = back.resumeButton;
  await page.mouse.click(resume.x + resume.width / 2, resume.y + resume.height / 2);
  const playing = await until(() => state(page), (s) => !s.paused && s.realTime > hidden.realTime);
  assert.equal(playing.pausePanel, false);
  assert.ok(playing.realTime - hidden.realTime < 1.0, `the time away did not count (${playing.realTime - hidden.realTime} s)`);
  await context.close();
});

test('the interface fits phone screens upright and sideways, and is drawn at their resolution', async () => {
  mkdirSync(pictures, { recursive: true });
  const screens = [
    { width: 360, height: 640, scale: 1 }, { width: 390, height: 844, scale: 3 },
    { width: 844, height: 390, scale: 1 }, { width: 1080, height: 1920, scale: 1 },
  ];
  for (const screen of screens) {
    const { context, page } = await open(run.browser, `${run.url}?fresh=1&seed=1`, {
      viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.scale, hasTouch: true,
    });
    await ready(page);
    const now = await until(() => state(page), (s) => s.realTime > 1.2);
    const name = `${screen.width}x${screen.height}`;
    assert.deepEqual(now.screen, [screen.width * screen.scale, screen.height * screen.scale], name);
    const jokers = now.jokers.sort((a, b) => a.x - b.x);
    assert.equal(jokers.length, 4, name);
    jokers.forEach((joker, i) => {
      assert.ok(joker.x >= 0 && joker.y >= 0 && joker.x + joker.width <= screen.width &&
        joker.y + joker.height <= screen.height, `${name}: ${joker.name} is on screen`);
      if (i > 0) {
        assert.ok(jokers[i - 1].x + jokers[i - 1].width < joker.x, `${name}: ${joker.name} overlaps`);
      }
    });
    await page.screenshot({ path: path.join(pictures, `${name}@${screen.scale}x.png`) });
    await context.close();
  }
});

test('after the first visit the game starts and plays offline', async () => {
  const { context, page, errors } = await open(run.browser, run.url, { viewport: { width: 390, height: 844 }, serviceWorkers: 'allow' });
  await ready(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(() => page.evaluate(() => navigator.serviceWorker.controller !== null || caches.keys().then((k) => k.length > 0)), Boolean);
  await context.setOffline(true);
  await page.reload();
  await ready(page);
  const now = await until(() => state(page), (s) => s.frame > 10);
  assert.ok(now.gameTime > 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('without WebGL 2 the page says so instead of staying blank', async () => {
  const refuse = () => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  };
  const { context, page } = await open(run.browser, run.url, { viewport: { width: 390, height: 844 } }, refuse);
  await page.waitForFunction(() => document.body.dataset.state === 'failed', null, { timeout: 30000 });
  const text = await page.locator('#message').innerText();
  assert.match(text, /WebGL 2 is not available/);
  assert.equal(await page.locator('#message').isVisible(), true);
  await context.close();
});
