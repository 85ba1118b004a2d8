// The browser build in the two other engines, kept light: start with the simulated ads, the consent question answered
// "no", the kitchen from the main menu, and its first task (a waste item into the dustbin).
// Firefox ESR through Puppeteer over WebDriver BiDi, by touch, with WebGL off; WebKit (WebKitGTK's MiniBrowser,
// which needs a display: tools/web.sh runs the tests under xvfb-run) through WebKitWebDriver, by
// mouse. Screenshots in web-shots/engines. Either engine missing skips its test.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import { test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { Builder, Origin } from 'selenium-webdriver';
import { serve } from './serve.mjs';
import { SITE, inspect, shotsIn, sleep, until, untilActive, untilLog, untilPressable } from './browser.mjs';

const FIREFOX = process.env.TT_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.TT_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.TT_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const PHONE = { width: 844, height: 390 };
const shot = shotsIn('engines');
const drawing = 'self.TidyWeb && TidyWeb.page && TidyWeb.page.drawer && TidyWeb.page.drawer.firstWholeFrameAt > 0';

// The same steps in each engine; `page` has evaluate, press/move/release at page pixels and shot.
async function playFirstTask(page, engine) {
  await until(page, 'the first whole frame', () => page.evaluate(new Function(`return ${drawing}`)), 30);
  const hold = await untilActive(page, 'simulated consent/gate/hold');
  await page.press(hold);
  await sleep(3.4);
  await page.release(hold);
  await tap(page, await untilPressable(page, 'simulated consent/no'));
  await untilLog([], 'Consent has been updated', page, 5);
  await tap(page, await untilPressable(page, 'Play'));
  await untilPressable(page, 'SelButton2');
  await sleep(2.5);
  await tap(page, await inspect(page, 'SelButton2'));
  await tap(page, await untilPressable(page, 'ok', 30));
  await untilLog([], 'end of conversation', page, 20);
  const waste = await untilPressable(page, 'waste1');
  const dustbin = await inspect(page, 'dustbin');
  await page.press(waste);
  for (let i = 1; i <= 30; ++i) {
    const t = i / 30;
    await page.move({ pageX: waste.pageX + (dustbin.pageX - waste.pageX) * t, pageY: waste.pageY + (dustbin.pageY - waste.pageY) * t });
    await sleep(1 / 30);
  }
  await page.release(dustbin);
  await sleep(0.8);
  await page.shot(`${engine}_waste_in_dustbin`);
  const thrown = await inspect(page, 'waste1');
  assert.equal(thrown.parent, 'dustbin', `${engine}: waste1 should be in the dustbin, is under "${thrown.parent}"`);
  const drawer = await page.evaluate(() => TidyWeb.page.drawer.constructor.name);
  assert.deepEqual(await page.evaluate(() => TidyWeb.page.drawer.missing), 0);
  return drawer;
}

async function tap(page, target) {
  await page.press(target);
  await sleep(0.05);
  await page.release(target);
}

test('the game plays in Firefox ESR', { timeout: 120000, skip: !fs.existsSync(FIREFOX) && `no ${FIREFOX}` }, async () => {
  const server = await serve(SITE);
  // With WebGL switched off, as on the machines that showed only a "cannot draw" message: the 2D
  // canvas draws.
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true,
                                           protocol: 'webDriverBiDi', extraPrefsFirefox: { 'webgl.disabled': true },
                                           args: [`--width=${PHONE.width}`, `--height=${PHONE.height}`] });
  try {
    const tab = await browser.newPage();
    await tab.setViewport({ ...PHONE, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const errors = [];
    tab.on('pageerror', (e) => errors.push(e.message));
    await tab.goto(`${server.url}?ads=simulated`);
    let finger = null;
    const page = {
      evaluate: (fn, arg) => tab.evaluate(fn, arg),
      press: async (at) => { finger = await tab.touchscreen.touchStart(at.pageX, at.pageY); },
      move: (at) => finger.move(at.pageX, at.pageY),
      release: async () => { await finger.end(); finger = null; },
      shot: async (name) => tab.screenshot({ path: `${shot.dir}/${name}.png` }),
    };
    assert.equal(await playFirstTask(page, 'firefox'), 'CanvasDrawer');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

const freePort = () => new Promise((resolve) => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

test('the game plays in WebKit', { timeout: 120000, skip: !fs.existsSync(WEBKIT_DRIVER) && `no ${WEBKIT_DRIVER}` }, async () => {
  assert.ok(process.env.DISPLAY, 'WebKit needs a display: run under xvfb-run (tools/web.sh test does)');
  const server = await serve(SITE);
  const port = await freePort();
  const webDriver = spawn(WEBKIT_DRIVER, [`--port=${port}`], { stdio: 'ignore' });
  let driver = null;
  try {
    await until({}, 'WebKitWebDriver listening', () => new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); }).on('error', () => resolve(false));
    }), 10);
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
    await driver.manage().window().setRect(PHONE);
    await driver.get(`${server.url}?ads=simulated`);
    const at = (p) => ({ x: Math.round(p.pageX), y: Math.round(p.pageY), origin: Origin.VIEWPORT });
    const page = {
      evaluate: (fn, arg) => driver.executeScript(`return (${fn})(arguments[0]);`, arg),
      press: (p) => driver.actions().move(at(p)).press().perform(),
      move: (p) => driver.actions().move({ ...at(p), duration: 0 }).perform(),
      release: (p) => driver.actions().move(at(p)).release().perform(),
      shot: async (name) => fs.writeFileSync(`${shot.dir}/${name}.png`, Buffer.from(await driver.takeScreenshot(), 'base64')),
    };
    assert.equal(await playFirstTask(page, 'webkit'), 'GLDrawer');
  } finally {
    if (driver) await driver.quit().catch(() => {});
    webDriver.kill();
    await server.close();
  }
});
