// Shared by the browser tests and the budget measurement: the built page served on a free
// loopback port, Debian's Chromium driven by playwright-core (no browser of its own), and a few
// helpers that read the page the way the tests need.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

import { chromium } from 'playwright-core';

import { serve } from '../../scripts/web-serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const dist = process.env.BELTBISTRO_WEB_DIST || path.join(root, 'build-web/dist');

// The browser: BELTBISTRO_CHROMIUM, else the first chromium on PATH.
function chromiumPath() {
  if (process.env.BELTBISTRO_CHROMIUM) {
    return process.env.BELTBISTRO_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH: run scripts/setup.sh (Debian package chromium)');
}

// One browser and one server for a test file.
export async function start() {
  if (!existsSync(path.join(dist, 'index.html'))) {
    throw new Error(`${dist} has no page: build it with scripts/web.sh --build-only`);
  }
  const server = await serve(dist, { host: '127.0.0.1', port: 0 });
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // No calls home from a machine without a network; WebGL on the software renderer.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    url,
    async stop() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A page with its console kept: `lines` (console.log), `errors` (console errors, page errors).
export async function open(browser, url, contextOptions = {}, setUp = null) {
  const context = await browser.newContext({ serviceWorkers: 'block', ...contextOptions });
  if (setUp) {
    await context.addInitScript(setUp);
  }
  const page = await context.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    } else if (message.type() === 'log') {
      lines.push(message.text());
    }
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  return { context, page, lines, errors };
}

export function state(page) {
  return page.evaluate(() => window.beltBistro.state());
}

// Waits until the program has drawn its first frame (or the page failed, which throws).
export async function ready(page, timeout = 30000) {
  await page.waitForFunction(() => window.beltBistro &&
    (window.beltBistro.firstFrameMs !== null || window.beltBistro.failure), null, { timeout });
  const failure = await page.evaluate(() => window.beltBistro.failure);
  if (failure) {
    throw new Error(`the page failed: ${failure}`);
  }
}

// Polls `read` until `check` holds on what it returns; returns that value.
export async function until(read, check, { timeout = 20000, every = 100 } = {}) {
  const end = Date.now() + timeout;
  let value = await read();
  while (!check(value)) {
    if (Date.now() > end) {
      throw new Error(`timed out waiting; last value ${JSON.stringify(value).slice(0, 400)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, every));
    value = await read();
  }
  return value;
}

// A save file as IndexedDB holds it (the copy a reload reads), or null.
export function storedFile(page, folder, name) {
  return page.evaluate(([db, key]) => new Promise((resolve) => {
    const request = indexedDB.open(db);
    request.onerror = () => resolve(null);
    request.onsuccess = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains('FILE_DATA')) {
        resolve(null);
        return;
      }
      const get = database.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }), [folder, `${folder}/${name}`]);
}

// The number of distinct colours of a PNG (8-bit RGB or RGBA, not interlaced), as screenshots are.
export function distinctColours(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const previous = Buffer.alloc(stride);
  const row = Buffer.alloc(stride);
  const colours = new Set();
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0;
      const b = previous[x];
      const c = x >= channels ? previous[x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (line[x] + predicted) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      colours.add(row.readUIntBE(x * channels, 3));
    }
    row.copy(previous);
  }
  return colours.size;
}

export function bundleReport() {
  return JSON.parse(readFileSync(path.join(dist, 'bundle.json'), 'utf8'));
}
