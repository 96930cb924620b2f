// The online table in a real Chromium: a ride played in the page served by
// die-zepo-server, sent to the table from the page, listed there, and
// watched: the page plays the listed ride's recording screen for screen as
// it was played.
//
//   node online_table_test.mjs WEB_DIR NATIVE_BUILD_DIR OUT_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createChecks, testFolders, waitFor } from './checks.mjs';
import { launchChromium } from './chromium.mjs';
import { onScreen, rideIntoTheTable } from './page_ride.mjs';
import { startTableServer } from './table_server.mjs';

const [webDir, nativeBuild, outDir] = testFolders('online_table_test.mjs');
const { check, finish } = createChecks();

// The real server on the loopback address, on a fresh SQLite file.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-online-'));
const { process: server, port } = await startTableServer(nativeBuild, folder, webDir);
const base = `http://127.0.0.1:${port}/index.html`;

const browser = await launchChromium();

// The screens shown, each with the frame it opened at, up to the first table after a ride.
const screensOfTheRide = (page) => page.evaluate(() => {
  const screens = window.zepoStats.screens;
  const result = screens.findIndex((entry) => entry[0] === 'result');
  const table = screens.findIndex((entry, i) => i > result && entry[0] === 'highscores');
  return JSON.stringify(screens.slice(0, table + 1));
});

try {
  const context = await browser.newContext({ viewport: { width: 1560, height: 720 } });
  const page = await context.newPage();
  await page.goto(base);
  check(await waitFor(page, onScreen('title'), 'the title'), 'the page from die-zepo-server shows the title');
  check(await page.locator('#online-toggle').isVisible(), 'the page offers the online table');
  await rideIntoTheTable(page, check, 'Web Rider');
  const played = await screensOfTheRide(page);

  check(await page.locator('#online-send').isVisible(), 'after the ride the page offers to send it');
  await page.locator('#online-send').click();
  check(await waitFor(page, () => window.zepoOnline.answer !== null, 'the answer', 60), 'the server answers');
  const answer = await page.evaluate(() => window.zepoOnline.answer);
  check(answer.status === 200, `the ride is listed (${JSON.stringify(answer.body)})`);
  check(answer.body.name === 'Web Rider', 'under the name typed in the game');
  check(answer.body.place === 1 && answer.body.score > 0, `on place 1 with ${answer.body.score} points`);
  check(await waitFor(page, () => (window.zepoOnline.rides || []).length === 1, 'the list'),
    'the page lists the table');
  check((await page.locator('#online-rides').innerText()).includes('Web Rider'), 'the list shows the ride');
  await page.screenshot({ path: path.join(outDir, 'online-1-listed.png') });

  await page.locator('#online-rides a.online-watch').first().click();
  await page.waitForURL(/watch=/);
  check(await waitFor(page, () => {
    const screens = (window.zepoStats && window.zepoStats.screens) || [];
    const result = screens.findIndex((entry) => entry[0] === 'result');
    return result >= 0 && screens.slice(result).some((entry) => entry[0] === 'highscores');
  }, 'the watched ride to its table', 180), 'the watched ride plays to its end');
  const watched = await screensOfTheRide(page);
  check(watched === played, `watching shows the ride screen for screen at the same frames (${watched})`);
  check((await page.locator('#online-watching').innerText()).includes('Web Rider'), 'the page says whose ride it shows');
  await page.screenshot({ path: path.join(outDir, 'online-2-watched.png') });
  await context.close();
} finally {
  await browser.close();
  server.kill('SIGTERM');
  fs.rmSync(folder, { recursive: true, force: true });
}
finish();
