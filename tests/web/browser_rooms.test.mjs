// The page as players get it (no ad network, no consent question): every room on the selection
// screen starts and gets through its intro, one after the other in the same page, home through the
// settings menu between them; a screenshot of each goes to web-shots/rooms. The pictures the page
// holds decoded are counted on the menu and in each room (rooms.json beside the screenshots).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';
import { BROWSER_ARGS, CHROMIUM, PHONE, SITE, countTextureBytes, inspect, openPage, shotsIn, touchTap, untilLog,
         untilPressable } from './browser.mjs';

// The buttons of the selection screen, all five rooms.
const ROOMS = [1, 2, 3, 4, 5];
// What the page may hold decoded after all five rooms.
const MOST_TEXTURE_BYTES = 150e6;
const shot = shotsIn('rooms');
const textureBytes = (page) => page.evaluate(() => self.textureBytes());

async function playIntro(page, logs, room) {
  await touchTap(page, await untilPressable(page, 'Play'));
  const button = `SelButton${room}`;
  await untilPressable(page, button);
  await page.waitForTimeout(2500);
  await touchTap(page, await inspect(page, button));
  await touchTap(page, await untilPressable(page, 'ok', 30));
  await untilLog(logs, 'end of conversation', page, 20);
  await shot(page, `room_${room}`);
}

// The settings menu slides open and the popup grows in: each is tapped where it comes to rest.
async function goHome(page) {
  await touchTap(page, await untilPressable(page, 'SettingsCanvas/px/SettingsPanel/menu/settings'));
  await page.waitForTimeout(800);
  await touchTap(page, await inspect(page, 'SettingsCanvas/px/SettingsPanel/menu/home'));
  await untilPressable(page, 'SettingsCanvas/px/HomeConfirmation/popup/yes', 5);
  await page.waitForTimeout(500);
  await touchTap(page, await inspect(page, 'SettingsCanvas/px/HomeConfirmation/popup/yes'));
}

test('every room starts in the browser', { timeout: 300000 }, async () => {
  const server = await serve(SITE);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: BROWSER_ARGS });
  const pictures = { rooms: {} };
  try {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(countTextureBytes);
    const logs = [];
    const page = await openPage(context, server.url, logs);
    await untilPressable(page, 'Play');
    assert.ok(!(await inspect(page, 'simulated consent')).found, 'no consent question without an ad network');
    await shot(page, 'main_menu');
    pictures.menuBytes = await textureBytes(page);
    for (const room of ROOMS) {
      await playIntro(page, logs, room);
      pictures.rooms[room] = await textureBytes(page);
      if (room !== ROOMS[ROOMS.length - 1]) await goHome(page);
    }
    pictures.mostBytes = Math.max(...Object.values(pictures.rooms));
    assert.deepEqual(logs.filter((l) => l.startsWith('page error')), []);
    assert.ok(pictures.mostBytes < MOST_TEXTURE_BYTES, `the page held ${pictures.mostBytes} bytes of pictures`);
  } finally {
    await browser.close();
    await server.close();
    fs.writeFileSync(path.join(shot.dir, 'rooms.json'), JSON.stringify(pictures, null, 2) + '\n');
    console.log(JSON.stringify(pictures, null, 2));
  }
});
