// What the page costs the machine: the CPU time of Chromium's renderer, GPU
// and browser processes while the title waits and while riding, as shares of
// one core, read from the browser's own process table: three seconds of the
// title as it first shows and again after the table, SECONDS of the ride.
// With --floor instead of a page, SECONDS of what any picture of the game's
// size costs this browser before a game does anything (present_floor/: a
// worker puts a changing picture on its canvas once a display frame). A
// measurement, not a test: it prints figures and passes or fails nothing.
//
//   node present_cost.mjs WEB_DIR|--floor [WIDTH HEIGHT] [SECONDS]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveDirectory } from './static_server.mjs';
import { launchChromium } from './chromium.mjs';

const [webDir, width = '960', height = '720', seconds = '5'] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node present_cost.mjs WEB_DIR|--floor [WIDTH HEIGHT] [SECONDS]');
  process.exit(2);
}
const floor = webDir === '--floor';
const here = path.dirname(fileURLToPath(import.meta.url));
const server = await serveDirectory(floor ? path.join(here, 'present_floor') : webDir);
const browser = await launchChromium();
const cdp = await browser.newBrowserCDPSession();

// Seconds of CPU each process type has spent, and, where the system tells
// (Linux's /proc), each renderer thread: the page's own (main) thread, the
// game's worker (DedicatedWorker), the compositor and the rest by name.
const kTicksPerSecond = 100;
function rendererThreads(pid, into) {
  let tasks = [];
  try {
    tasks = fs.readdirSync(`/proc/${pid}/task`);
  } catch (e) {
    return;
  }
  for (const task of tasks) {
    try {
      const name = fs.readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim();
      const fields = fs.readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8').split(') ')[1].split(' ');
      const key = `renderer ${task === String(pid) ? 'main thread' : name}`;
      into[key] = (into[key] || 0) + (Number(fields[11]) + Number(fields[12])) / kTicksPerSecond;
    } catch (e) {
      // The thread ended meanwhile.
    }
  }
}

async function cpuTimes() {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const byType = {};
  for (const p of processInfo) {
    byType[p.type] = (byType[p.type] || 0) + p.cpuTime;
    if (p.type === 'renderer') rendererThreads(p.id, byType);
  }
  return byType;
}

async function hold(page, key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(100);
  await page.keyboard.up(key);
}

async function measure(page, what, span) {
  const before = await cpuTimes();
  const presented = await page.evaluate(() => window.zepoStats.presented);
  const t0 = Date.now();
  await page.waitForTimeout(span * 1000);
  const after = await cpuTimes();
  const wall = (Date.now() - t0) / 1000;
  const drawn = (await page.evaluate(() => window.zepoStats.presented)) - presented;
  const shares = Object.keys(after)
    .map((type) => [type, 100 * (after[type] - (before[type] || 0)) / wall])
    .filter(([type, share]) => !type.startsWith('renderer ') || share >= 0.5)
    .map(([type, share]) => `${type} ${share.toFixed(1)} %`);
  console.log(`${what} (${width} x ${height}, ${wall.toFixed(1)} s, ${(drawn / wall).toFixed(1)} pictures drawn a second): ${shares.join(', ')}`);
}

// The page's own: the title twice, then the ride.
async function ridePage(page) {
  await page.waitForFunction(() => window.zepoStats && window.zepoStats.screen === 'title');
  // The title gives way to the table after six seconds, and comes back six
  // seconds later, when the browser has long compiled the program's hot parts.
  await page.waitForTimeout(1000);
  await measure(page, 'title waiting, first shown', 3);
  await page.waitForFunction(() => window.zepoStats.screen === 'highscores', null, { timeout: 10000 });
  await page.waitForFunction(() => window.zepoStats.screen === 'title', null, { timeout: 10000 });
  await page.waitForTimeout(1000);
  await measure(page, 'title waiting, shown again', 3);
  await hold(page, 'Enter');
  await page.waitForFunction(() => window.zepoStats.screen === 'instructions0');
  await page.waitForTimeout(800);
  await hold(page, 'Escape');
  await page.waitForFunction(() => window.zepoStats.screen === 'ride');
  await page.waitForTimeout(1500);
  await measure(page, 'riding', Number(seconds));
}

try {
  const context = await browser.newContext({ viewport: { width: Number(width), height: Number(height) } });
  const page = await context.newPage();
  await page.goto(`${server.url}/index.html`);
  if (floor) {
    await page.waitForTimeout(2000);
    await measure(page, 'the floor: a picture put on the canvas once a display frame', Number(seconds));
  } else {
    await ridePage(page);
  }
} finally {
  await browser.close();
  server.close();
}
