// The page as players get it: no consent question, the main menu by itself; then every other room
// on the selection screen starts and gets through its intro. A screenshot of each goes to
// web-shots/rooms.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { BROWSER_ARGS, CHROMIUM, PHONE, SITE, inspect, openPage, shotsIn, touchTap, untilLog, untilPressable } from './browser.mjs';

// The buttons of the selection screen; the kitchen's (2) is played further in browser_play.
const ROOMS = [1, 3, 4, 5];
const shot = shotsIn('rooms');

async function playIntro(context, url, room) {
  const logs = [];
  const page = await openPage(context, url, logs);
  await touchTap(page, await untilPressable(page, 'Play'));
  const button = `SelButton${room}`;
  await untilPressable(page, button);
  await page.waitForTimeout(2500);
  await touchTap(page, await inspect(page, button));
  await touchTap(page, await untilPressable(page, 'ok', 30));
  await untilLog(logs, 'end of conversation', page, 20);
  await shot(page, `room_${room}`);
  assert.deepEqual(logs.filter((l) => l.startsWith('page error')), []);
  await page.close();
}

test('every room starts in the browser', { timeout: 300000 }, async () => {
  const server = await serve(SITE);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: BROWSER_ARGS });
  try {
    const context = await browser.newContext(PHONE);
    const first = await openPage(context, server.url, []);
    await untilPressable(first, 'Play');
    assert.ok(!(await inspect(first, 'simulated consent')).found, 'no consent question without an ad network');
    await shot(first, 'main_menu');
    await first.close();
    for (const room of ROOMS) await playIntro(context, server.url, room);
  } finally {
    await browser.close();
    await server.close();
  }
});
