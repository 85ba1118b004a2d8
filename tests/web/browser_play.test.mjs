// The browser build in Debian's chromium, on a phone held in landscape with a touch screen: start
// with the simulated ads (?ads=simulated), consent (answered "no"), main menu and its exit dialog by
// the back gesture, selection, the kitchen's intro, one waste item dragged into the dustbin by a
// finger; then the same page with the server gone, a lost WebGL context, and the phone held
// upright. Screenshots of each step go to web-shots/play; the download size, the time to the first
// frame, the frame rate in the room while a finger drags and on the resting main menu to
// web-measurements.json beside them.
//
//   node --test tests/web/    (TT_WEB_SITE: the built site, default build-web/site)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { BROWSER_ARGS, answerConsentNo, CHROMIUM, PHONE, SITE, inspect, openPage, shotsIn, touchDrag, touchTap, until, untilActive, untilLog,
         untilPressable } from './browser.mjs';

const DRAG_SECONDS = 1.5;
// A phone's first visit: the page, the module, one size of each picture and one language's voices.
const FIRST_VISIT_BYTES = 8e6;
const shot = shotsIn('play');

// The share of a core the page's main thread is busy over `seconds` (Chromium's own count).
async function mainThreadBusy(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds(), started = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const share = (await taskSeconds() - before) / ((Date.now() - started) / 1000);
  await cdp.detach();
  return share;
}

// Game frames run and pictures drawn per second, and the time the game's own frame takes.
async function measureFrames(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const frame = Module._tt_web_frame;
    const drawer = TidyWeb.page.drawer;
    const drawnBefore = drawer.frame;
    let work = 0, frames = 0;
    Module._tt_web_frame = (dt) => {
      const t = performance.now();
      const resting = frame(dt);
      work += performance.now() - t;
      ++frames;
      return resting;
    };
    const started = performance.now();
    setTimeout(() => {
      Module._tt_web_frame = frame;
      const elapsed = (performance.now() - started) / 1000;
      resolve({ framesPerSecond: frames / elapsed, drawnPerSecond: (drawer.frame - drawnBefore) / elapsed,
                gameFrameMilliseconds: work / frames, itemsPerFrame: drawer.items, drawCallsPerFrame: drawer.drawCalls,
                redrawnShare: drawer.redrawnShare,
                canvas: [drawer.canvas.width, drawer.canvas.height] });
    }, s * 1000);
  }), seconds);
}

// The mean brightness of the 2D canvas's columns at the view's left and right edges, each with the
// column outside and inside it: [[outside, edge, inside], ...].
async function viewEdgeColumns(page) {
  return page.evaluate(() => {
    const drawer = TidyWeb.page.drawer, [, , x, y, w, h] = drawer.last.header;
    const brightness = (column) => {
      const pixels = drawer.context.getImageData(column, Math.round(y), 1, Math.round(h)).data;
      let sum = 0;
      for (let i = 0; i < pixels.length; i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
      return sum / (pixels.length / 4);
    };
    const left = Math.round(x), right = Math.round(x + w) - 1;
    return [[left - 1, left, left + 1], [right + 1, right, right - 1]].map((columns) => columns.map(brightness));
  });
}

// Frames and the main thread's busy share over the same seconds.
async function atRest(page, seconds) {
  const [frames, busy] = await Promise.all([measureFrames(page, seconds), mainThreadBusy(page, seconds)]);
  return { ...frames, mainThreadBusy: busy };
}

function downloadSizes() {
  const sizes = {};
  for (const name of fs.readdirSync(SITE, { recursive: true })) {
    const file = path.join(SITE, name);
    if (!fs.statSync(file).isFile()) continue;
    const kind = name.endsWith('.wasm') ? 'wasm' : name.endsWith('.data') ? 'data' : name.endsWith('.js') ? 'scripts'
      : name.endsWith('.png') ? 'pictures' : name.endsWith('.ogg') ? 'sounds' : 'page, font, manifests';
    const body = fs.readFileSync(file);
    sizes[kind] = sizes[kind] || { files: 0, bytes: 0, gzipBytes: 0 };
    sizes[kind].files += 1;
    sizes[kind].bytes += body.length;
    sizes[kind].gzipBytes += zlib.gzipSync(body, { level: 9 }).length;
  }
  return sizes;
}

test('the game plays in a phone browser, and starts again offline', { timeout: 240000 }, async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site at ${SITE} (build it first)`);
  const server = await serve(SITE);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: BROWSER_ARGS });
  const measurements = { downloads: downloadSizes() };
  try {
    const context = await browser.newContext(PHONE);
    const logs = [];
    const page = await openPage(context, `${server.url}?ads=simulated`, logs);
    await page.waitForFunction(() => TidyWeb.page.drawer.firstWholeFrameAt > 0, null, { timeout: 30000 });
    Object.assign(measurements, await page.evaluate(() => ({
      firstFrameMilliseconds: TidyWeb.page.drawer.firstFrameAt,
      firstWholeFrameMilliseconds: TidyWeb.page.drawer.firstWholeFrameAt,
    })));
    await shot(page, 'start');
    // Installable: the manifest names itself, shows the game and has an icon for round masks; every
    // file it names is there.
    const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
    assert.ok(manifest.id && manifest.screenshots.length > 0 && manifest.icons.some((i) => i.purpose === 'maskable'));
    for (const { src } of [...manifest.icons, ...manifest.screenshots])
      assert.ok(fs.existsSync(path.join(SITE, src)), `the manifest names ${src}, which the site lacks`);
    // What a first visit downloads: what this screen and language use, each file once.
    await page.evaluate(() => TidyWeb.page.keptAhead);
    measurements.firstVisit = server.sent();
    assert.ok(measurements.firstVisit.bytes < FIRST_VISIT_BYTES, `a first visit downloaded ${measurements.firstVisit.bytes} bytes`);
    // The page opened with ?ads=simulated is another address than the "./" the worker keeps, so it
    // alone comes twice here; a player's page has no query.
    assert.deepEqual(measurements.firstVisit.sentTwice.filter((name) => name !== '/index.html'), []);

    // "No": no ads come between the steps below.
    await shot(page, 'consent');
    await answerConsentNo(page);
    await untilLog(logs, 'Consent has been updated', page, 5);
    // Sound runs (headless chromium lets it start without the touch a phone waits for).
    await until(page, 'the sound running', () => page.evaluate(() => TidyWeb.page.audio.context.state === 'running'), 5);

    // The module decodes the game's Ogg (for engines whose Web Audio cannot) as the browser does.
    const decoded = await page.evaluate(async () => {
      const audio = TidyWeb.page.audio;
      const bytes = await (await fetch('assets/sounds/common/awesome.ogg')).arrayBuffer();
      const inModule = audio.moduleDecoder(new Uint8Array(bytes), audio.context);
      const native = await audio.context.decodeAudioData(bytes);
      return { inModule: [inModule.numberOfChannels, inModule.duration], native: [native.numberOfChannels, native.duration] };
    });
    assert.equal(decoded.inModule[0], decoded.native[0]);
    assert.ok(Math.abs(decoded.inModule[1] - decoded.native[1]) < 0.02, JSON.stringify(decoded));

    const play = await untilPressable(page, 'Play');
    await page.waitForTimeout(800);
    await shot(page, 'main_menu');
    // Once its title is in, only the sparkles and the rocking button move: the menu rests at a slower pace.
    await page.waitForTimeout(4000);
    measurements.restingMenu = await measureFrames(page, 2);
    assert.ok(measurements.restingMenu.framesPerSecond < 40, `the resting menu ran ${measurements.restingMenu.framesPerSecond} frames a second`);

    // Escape and the browser's back gesture are the back key: the exit dialog comes each time, and
    // "no" sends it away (clicked with the mouse, then tapped).
    await page.keyboard.press('Escape');
    await untilPressable(page, 'ExitCanvas/ExitDialog/no', 5);
    await page.waitForTimeout(600);
    const no = await inspect(page, 'ExitCanvas/ExitDialog/no');
    await page.mouse.click(no.pageX, no.pageY);
    await untilPressable(page, 'Play', 5);
    await page.waitForTimeout(600);
    await page.evaluate(() => history.back());
    await untilPressable(page, 'ExitCanvas/ExitDialog/no', 5);
    await page.waitForTimeout(600);
    await shot(page, 'exit_dialog');
    await touchTap(page, await inspect(page, 'ExitCanvas/ExitDialog/no'));
    await untilPressable(page, 'Play', 5);
    await page.waitForTimeout(600);
    await touchTap(page, await inspect(page, 'Play'));

    const kitchen = await untilPressable(page, 'SelButton2');
    await page.waitForTimeout(2500);
    await shot(page, 'selection');
    await touchTap(page, await inspect(page, 'SelButton2'));

    const ok = await untilPressable(page, 'ok', 30);
    await shot(page, 'room_intro');
    await touchTap(page, ok);
    await untilLog(logs, 'end of conversation', page, 10);

    const waste = await untilPressable(page, 'waste1');
    await shot(page, 'room');
    // The room's voices were decoded and played.
    assert.ok(await page.evaluate(() => TidyWeb.page.audio.nextVoice > 1 && TidyWeb.page.audio.played > 0));
    // Measured while the finger drags: a room waiting for the child rests at a slower pace.
    const measuring = measureFrames(page, DRAG_SECONDS);
    await touchDrag(page, waste, await inspect(page, 'dustbin'), DRAG_SECONDS);
    measurements.room = await measuring;
    // The room waits for the next waste item: only its glow rings and arrows move until the hint
    // hand shows the next move (6 s after the last one, then every 10 s). Measured before the hand
    // comes, then over a whole round of it.
    await page.waitForTimeout(1200);
    measurements.restingRoom = await atRest(page, 3);
    measurements.restingRoomWithHint = await atRest(page, 10);
    const thrown = await inspect(page, 'waste1');
    await shot(page, 'waste_in_dustbin');
    assert.equal(thrown.parent, 'dustbin', `waste1 should be in the dustbin, is under "${thrown.parent}"`);
    assert.ok(play && kitchen);

    // "Yes" in the exit dialog after a reload goes back to the page the game was opened from.
    const from = `${server.url}fonts/LICENSE-ComicNeue.txt`;
    const leaving = await context.newPage();
    await leaving.goto(from);
    const drawing = () => self.TidyWeb && TidyWeb.page && TidyWeb.page.drawer && TidyWeb.page.drawer.firstFrameAt > 0;
    await leaving.goto(server.url);
    await leaving.waitForFunction(drawing);
    await leaving.reload();
    await leaving.waitForFunction(drawing);
    await untilActive(leaving, 'Play');
    await leaving.waitForTimeout(500);
    await leaving.keyboard.press('Escape');
    await untilPressable(leaving, 'ExitCanvas/ExitDialog/yes', 5);
    await leaving.waitForTimeout(600);
    await touchTap(leaving, await inspect(leaving, 'ExitCanvas/ExitDialog/yes'));
    await until(leaving, 'the page it was opened from', () => leaving.url() === from, 5);
    await leaving.close();

    // Every file is in the worker's cache once it is active; then the server goes away.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
    await server.close();
    const offlineLogs = [];
    const offline = await openPage(context, `${server.url}?ads=simulated`, offlineLogs);
    await shot(offline, 'offline_start');
    await untilPressable(offline, 'Play');
    await offline.waitForTimeout(800);
    await shot(offline, 'offline_main_menu');
    const consent = await inspect(offline, 'simulated consent/no');
    assert.ok(!consent.pressable, 'the consent answer should have been kept');

    // A phone may take the WebGL context away; the pictures come back with it.
    await offline.evaluate(() => {
      const lose = document.getElementById('game').getContext('webgl').getExtension('WEBGL_lose_context');
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 200);
    });
    await offline.waitForTimeout(1500);
    assert.equal(await offline.evaluate(() => TidyWeb.page.drawer.missing), 0);
    await shot(offline, 'context_restored');
    // ... and one that never comes back leaves the drawing to a 2D canvas.
    await offline.evaluate(() => document.getElementById('game').getContext('webgl').getExtension('WEBGL_lose_context').loseContext());
    await until(offline, 'the 2D canvas drawing', () => offline.evaluate(() =>
      TidyWeb.page.drawer.constructor.name === 'CanvasDrawer' && TidyWeb.page.drawer.firstWholeFrameAt > 0), 10);
    await shot(offline, 'context_lost_for_good');
    // The view starts inside a pixel here: its edge columns must not blend in the clear colour.
    for (const [outside, edge, inside] of await viewEdgeColumns(offline))
      assert.ok(edge > 0.97 * Math.min(outside, inside), `a dark line at the view's edge: ${[outside, edge, inside]}`);

    // Held upright, the phone shows the turn-your-phone picture over the game.
    await offline.setViewportSize({ width: 390, height: 844 });
    await offline.waitForTimeout(300);
    assert.equal(await offline.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
    await shot(offline, 'upright');
    // ... and the game rests (its sound with it) until the phone is turned back.
    await until(offline, 'the sound resting', () => offline.evaluate(() => TidyWeb.page.audio.context.state === 'suspended'), 5);
    await offline.setViewportSize(PHONE.viewport);
    await until(offline, 'the sound back', () => offline.evaluate(() => TidyWeb.page.audio.context.state === 'running'), 5);
    const errors = [...logs, ...offlineLogs].filter((l) => l.startsWith('page error'));
    assert.deepEqual(errors, []);
    // The console gets warnings and errors only.
    assert.deepEqual([...logs, ...offlineLogs].filter((l) => l.startsWith('console ')), []);
  } finally {
    await browser.close();
    await server.close().catch(() => {});
    fs.writeFileSync(path.join(shot.dir, '..', 'web-measurements.json'), JSON.stringify(measurements, null, 2) + '\n');
    console.log(JSON.stringify(measurements, null, 2));
  }
});
