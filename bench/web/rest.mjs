// The kitchen at rest in Debian's chromium, on the phone-sized screen of the browser tests, three
// ways: composited on SwiftShader standing in for a phone's GPU (as the browser tests run),
// composited in software (a desktop without a GPU), and composited in software drawing on the 2D
// canvas. For each: frames a second, the share of a core the page's main thread is busy (from a
// trace: the time the thread spends in any task, which also counts what Chromium's TaskDuration
// leaves out) and the spans that take most of it.
//
//   tools/web.sh && node bench/web/rest.mjs    (TT_WEB_SITE: the built site, default build-web/site)
import { createRequire } from 'node:module';
import os from 'node:os';
import { serve } from '../../tests/web/serve.mjs';
import { BROWSER_ARGS, CHROMIUM, PHONE, SITE, inspect, openPage, sleep, touchTap, untilLog, untilPressable }
  from '../../tests/web/browser.mjs';

const { chromium } = createRequire(new URL('../../tests/web/package.json', import.meta.url))('playwright-core');
const WAYS = [
  { name: 'composited on the GPU (SwiftShader)', args: BROWSER_ARGS },
  { name: 'composited in software, WebGL', args: ['--no-sandbox'] },
  { name: 'composited in software, 2D canvas', args: ['--no-sandbox', '--disable-webgl'] },
];
const SECONDS = 3;
const TOP_SPANS = 6;
// Spans that only wrap others.
const WRAPPERS = new Set(['RunTask', 'ThreadControllerImpl::RunTask']);

async function restingKitchen(page, logs) {
  await touchTap(page, await untilPressable(page, 'Play'));
  await untilPressable(page, 'SelButton2');
  await sleep(2.5);
  await touchTap(page, await inspect(page, 'SelButton2'));
  await touchTap(page, await untilPressable(page, 'ok', 30));
  await untilLog(logs, 'end of conversation', page, 20);
  await untilPressable(page, 'waste1');
  await sleep(1.5);
}

async function traced(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.start', { categories: 'devtools.timeline,toplevel,blink,cc,gpu', transferMode: 'ReportEvents' });
  const drawn = await page.evaluate(() => TidyWeb.page.drawer.frame);
  await sleep(seconds);
  const frames = (await page.evaluate(() => TidyWeb.page.drawer.frame)) - drawn;
  await cdp.send('Tracing.end');
  await complete;
  await cdp.detach();
  return { events, framesPerSecond: frames / seconds };
}

// The time covered by the main thread's spans (nested ones counted once), and the longest spans by name.
function mainThread(events, seconds) {
  const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  const spans = events.filter((e) => e.ph === 'X' && e.dur && main.has(`${e.pid}:${e.tid}`));
  let busy = 0, end = -Infinity;
  for (const e of [...spans].sort((a, b) => a.ts - b.ts)) {
    busy += Math.max(0, e.ts + e.dur - Math.max(e.ts, end));
    end = Math.max(end, e.ts + e.dur);
  }
  const byName = new Map();
  for (const e of spans) if (!WRAPPERS.has(e.name)) byName.set(e.name, (byName.get(e.name) || 0) + e.dur);
  const top = [...byName].sort((a, b) => b[1] - a[1]).slice(0, TOP_SPANS)
    .map(([name, us]) => `${(us / 1e4 / seconds).toFixed(1).padStart(6)} %  ${name}`);
  return { busyShare: busy / 1e6 / seconds, top };
}

for (const way of WAYS) {
  const server = await serve(SITE);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: way.args });
  try {
    const logs = [];
    const page = await openPage(await browser.newContext(PHONE), server.url, logs);
    await restingKitchen(page, logs);
    const drawer = await page.evaluate(() => TidyWeb.page.drawer.constructor.name);
    const load = os.loadavg()[0];
    const { events, framesPerSecond } = await traced(page, SECONDS);
    const { busyShare, top } = mainThread(events, SECONDS);
    console.log(`${way.name} (${drawer}), load average ${load.toFixed(1)} on ${os.cpus().length} cores:`);
    console.log(`  ${framesPerSecond.toFixed(1)} frames drawn a second, main thread ${(busyShare * 100).toFixed(1)} % of a core`);
    for (const line of top) console.log(`  ${line}`);
  } finally {
    await browser.close();
    await server.close();
  }
}
