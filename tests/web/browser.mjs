// What the browser tests share: the built site, Debian's chromium as a phone held in landscape with
// a touch screen, screenshots, and the game's objects as the page sees them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const SITE = path.resolve(process.env.TT_WEB_SITE || path.join(ROOT, 'build-web/site'));
const SHOTS = path.resolve(process.env.TT_WEB_SHOTS || path.join(SITE, '../web-shots'));
export const CHROMIUM = process.env.TT_CHROMIUM || '/usr/bin/chromium';
// A phone composites on its GPU, which takes the WebGL canvas as it is; here SwiftShader stands in
// for that GPU. Without these switches the browser composites in software and reads the whole canvas
// back from WebGL on the page's thread for every frame drawn, which no phone does.
export const BROWSER_ARGS = ['--no-sandbox', '--ignore-gpu-blocklist', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
// A phone held in landscape (CSS pixels), drawing two canvas pixels per CSS pixel unless told.
export const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: Number(process.env.TT_WEB_PIXEL_RATIO || 2),
                       isMobile: true, hasTouch: true };

// Screenshots numbered in the order taken, in a folder of their own per test file.
export function shotsIn(folder) {
  const dir = path.join(SHOTS, folder);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  let number = 0;
  const shot = async (page, name) => {
    const file = path.join(dir, `${String(++number).padStart(2, '0')}_${name}.png`);
    await page.screenshot({ path: file });
    return file;
  };
  shot.dir = dir;
  return shot;
}

// What the game says about an object (see the web main's inspect hook), with its point in page pixels.
export async function inspect(page, name) {
  return page.evaluate((objectName) => {
    const found = JSON.parse(Module.ccall('tt_web_inspect', 'string', ['string'], [objectName]));
    if (!found.found) return found;
    const canvas = document.getElementById('game'), rect = canvas.getBoundingClientRect();
    found.pageX = rect.left + found.x * (rect.width / canvas.width);
    found.pageY = rect.top + found.y * (rect.height / canvas.height);
    return found;
  }, name);
}

export const sleep = (seconds) => new Promise((done) => setTimeout(done, seconds * 1000));

// `page` is anything with evaluate(fn, arg): a Playwright or Puppeteer page, or the WebDriver one
// of browser_engines.
export async function until(page, what, condition, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await condition();
    if (answer) return answer;
    if (Date.now() > deadline) assert.fail(`expected ${what} within ${seconds} s`);
    await sleep(0.1);
  }
}

export const untilPressable = (page, name, seconds = 20) =>
  until(page, `"${name}" pressable`, async () => { const o = await inspect(page, name); return o.pressable && o; }, seconds);

// Shown, though nothing of its own takes the touch (the gate's hold button is watched by the gate).
export const untilActive = (page, name, seconds = 20) =>
  until(page, `"${name}" shown`, async () => { const o = await inspect(page, name); return o.active && o; }, seconds);

// The game's progress lines are kept in the page; its warnings and errors reach the console (`logs`).
export const untilLog = (logs, text, page, seconds = 20) =>
  until(page, `a log line containing "${text}"`, async () => logs.some((l) => l.includes(text)) ||
        page.evaluate((t) => (TidyWeb.page.log || []).some((l) => l.includes(t)), text), seconds);

export async function touchTap(page, target) {
  await page.touchscreen.tap(target.pageX, target.pageY);
}

// A finger held still on the target for `seconds` (the grown-up gate wants 3), then lifted.
export async function touchHold(page, target, seconds) {
  const cdp = await page.context().newCDPSession(page);
  const point = { touchPoints: [{ x: target.pageX, y: target.pageY, id: 1, radiusX: 4, radiusY: 4, force: 1 }] };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...point });
  await page.waitForTimeout(seconds * 1000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The consent question sits behind the grown-up gate: hold its button, then answer "no".
export async function answerConsentNo(page) {
  await touchHold(page, await untilActive(page, 'simulated consent/gate/hold'), 3.4);
  await touchTap(page, await untilPressable(page, 'simulated consent/no'));
}

// A finger pressed on `from`, glided to `to` over `seconds`, lifted.
export async function touchDrag(page, from, to, seconds = 0.6) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => ({ touchPoints: [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...point(from.pageX, from.pageY) });
  const steps = Math.round(seconds * 60);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent',
                   { type: 'touchMove', ...point(from.pageX + (to.pageX - from.pageX) * t, from.pageY + (to.pageY - from.pageY) * t) });
    await page.waitForTimeout(1000 / 60);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Counts the bytes of the WebGL textures the page holds (four a pixel), whatever makes them: added
// to a page before it loads, read with textureBytes().
export function countTextureBytes() {
  const gl = WebGLRenderingContext.prototype;
  const bound = new WeakMap(), sizes = new Map();
  let bytes = 0;
  const { bindTexture, texImage2D, deleteTexture } = gl;
  gl.bindTexture = function (target, texture) {
    bound.set(this, texture);
    return bindTexture.call(this, target, texture);
  };
  gl.texImage2D = function (...args) {
    const texture = bound.get(this);
    const [w, h] = args.length >= 9 ? [args[3], args[4]] : [args[5].width, args[5].height];
    if (texture) {
      bytes += w * h * 4 - (sizes.get(texture) || 0);
      sizes.set(texture, w * h * 4);
    }
    return texImage2D.apply(this, args);
  };
  gl.deleteTexture = function (texture) {
    bytes -= sizes.get(texture) || 0;
    sizes.delete(texture);
    return deleteTexture.call(this, texture);
  };
  self.textureBytes = () => bytes;
}

export async function openPage(context, url, logs) {
  const page = await context.newPage();
  page.on('console', (m) => logs.push(['warning', 'error'].includes(m.type()) ? m.text() : `console ${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => self.TidyWeb && TidyWeb.page && TidyWeb.page.drawer && TidyWeb.page.drawer.firstFrameAt > 0,
                             null, { timeout: 30000 });
  return page;
}
