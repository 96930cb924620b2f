// Riding against a ghost in a real Chromium: with the player's best kept
// ride in the browser's storage, the page offers "Gegen diese Fahrt
// fahren"; ?ghost=best rides against it, and the page's pictures are the
// headless host's with the same ghost pixel for pixel. On the page served by
// die-zepo-server, each row of the online table offers the same, and its
// link rides against that ride's recording. Then the cost: frames
// a second while riding, with and without the ghost, at a throttled processor
// (a figure printed, not a check).
//
//   node ghost_ride_test.mjs WEB_DIR NATIVE_BUILD_DIR OUT_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { launchChromium } from './chromium.mjs';
import { createChecks, testFolders, waitFor } from './checks.mjs';
import { serveDirectory } from './static_server.mjs';
import { startTableServer } from './table_server.mjs';

const [webDir, nativeBuild, outDir] = testFolders('ghost_ride_test.mjs');
const { check, finish } = createChecks();
const perfectRide = fs.readFileSync(new URL('../../assets/replays/perfect-ride.rec', import.meta.url), 'utf8');

// The shipped ride, the player pausing at frame 300 for ten frames: the
// ghost (the shipped ride itself) rides some twenty lines ahead.
function pausedRide() {
  const events = [];
  for (const line of perfectRide.split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const at = line.indexOf(' ');
    let frame = Number(line.slice(0, at));
    if (frame >= 300) frame += 10;
    events.push([frame, line.slice(at)]);
  }
  events.push([300, ' key tap p'], [310, ' key tap p']);
  events.sort((a, b) => a[0] - b[0]);
  return events.map(([frame, rest]) => `${frame}${rest}\n`).join('');
}

// The shipped ride recorded anew by this build: a recording that names its build.
function recordedRide() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-web-ghost-record-'));
  fs.cpSync(path.join(nativeBuild, 'DATA'), path.join(dir, 'DATA'), { recursive: true });
  fs.writeFileSync(path.join(dir, 'ride.rec'), perfectRide);
  const run = spawnSync(path.join(nativeBuild, 'src/host/die-zepo'), ['--headless', '--dir', dir,
    '--replay', path.join(dir, 'ride.rec'), '--record', path.join(dir, 'again.rec'), '--frames', '12000']);
  if (run.status !== 0) throw new Error(`recording the ride failed: ${run.stderr}`);
  return fs.readFileSync(path.join(dir, 'again.rec'), 'utf8');
}

function headlessShots(script, frames) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-web-ghost-'));
  fs.cpSync(path.join(nativeBuild, 'DATA'), path.join(dir, 'DATA'), { recursive: true });
  fs.writeFileSync(path.join(dir, 'input.txt'), script);
  fs.writeFileSync(path.join(dir, 'ghost.rec'), perfectRide);
  const args = ['--headless', '--dir', dir, '--input', path.join(dir, 'input.txt'), '--clock', '00:00:00.00',
    '--ghost', path.join(dir, 'ghost.rec'), '--frames', String(Math.max(...frames) + 2)];
  for (const f of frames) args.push('--shot', `${f}:${path.join(dir, `shot${f}.png`)}`);
  const run = spawnSync(path.join(nativeBuild, 'src/host/die-zepo'), args);
  if (run.status !== 0) throw new Error(`headless run failed: ${run.stderr}`);
  return Object.fromEntries(frames.map((f) => [f, PNG.sync.read(fs.readFileSync(path.join(dir, `shot${f}.png`)))]));
}

function differingPixels(shot, png) {
  if (!shot || shot.width !== png.width || shot.height !== png.height) return png.width * png.height;
  let differing = 0;
  for (let i = 0; i < png.width * png.height; i += 1) {
    for (let c = 0; c < 3; c += 1) {
      if (shot.rgba[4 * i + c] !== png.data[4 * i + c]) { differing += 1; break; }
    }
  }
  return differing;
}

const server = await serveDirectory(webDir);
const base = `${server.url}/index.html`;
const browser = await launchChromium();
const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
const troubles = [];
context.on('console', (message) => { if (message.type() === 'error') troubles.push(message.text()); });
context.on('weberror', (error) => troubles.push(`uncaught: ${error.error()}`));

// The player's best, kept as the page keeps a ride that entered the table.
const setup = await context.newPage();
await setup.goto(base);
await waitFor(setup, () => window.zepoStats && window.zepoStats.firstPicture > 0, 'the first picture');
await setup.evaluate(async (recording) => {
  const game = window.zepoGame;
  await game.writeFile('/persist/FAHRTEN/00155-0000011500.rec', recording);
  await game.writeFile('/persist/FAHRTEN/00155-0000011500.hi', new Uint8Array(0));
  game.syncFiles();
}, perfectRide);
check(await waitFor(setup, () => (window.zepoStats.synced || 0) > 0, 'the storage', 10), 'the kept ride is stored');
check(await waitFor(setup, () => {
  const best = document.getElementById('ghost-best');
  return best && !best.hidden && best.textContent.includes('155 Punkte') &&
    best.querySelector('a').textContent === 'Gegen diese Fahrt fahren';
}, 'the own best', 5), 'the page offers "Gegen diese Fahrt fahren" on the player\'s own best');
await setup.screenshot({ path: path.join(outDir, 'ghost-0-own-best.png') });
check(await setup.evaluate(() => new URLSearchParams(document.querySelector('#ghost-best a').search).get('ghost')) === 'best',
  'the link rides against the best');
await setup.close();

// ?ghost=best: the headless host's pictures with the same ghost.
const frames = [480, 760, 1200];
const script = pausedRide();
const page = await context.newPage();
await page.goto(`${base}?ghost=best&clock=00:00:00.00&shots=${frames.join(',')}&input=${encodeURIComponent(script)}`);
const last = Math.max(...frames);
check(await waitFor(page, (f) => window.zepoStats && window.zepoStats.shots[f] !== undefined, `frame ${last}`, 180, last),
  'the page rode on to the last frame');
const shots = (await page.evaluate(() => window.zepoStats)).shots;
const reference = headlessShots(script, frames);
for (const f of frames) {
  const differing = differingPixels(shots[f], reference[f]);
  check(differing === 0, `frame ${f} with the ghost is the headless host's picture pixel for pixel (${differing} differ)`);
}
await page.locator('#screen').screenshot({ path: path.join(outDir, 'ghost-1-page-riding.png') });
await page.close();

// A row of the online table: "Gegen diese Fahrt fahren" rides against it.
async function onlineRow() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-ghost-online-'));
  const { process: tableServer, port } = await startTableServer(nativeBuild, folder, webDir);
  try {
    const origin = `http://127.0.0.1:${port}`;
    // The server answers at once (202) and is asked for the verdict until it has one.
    let sent = await fetch(`${origin}/api/rides`, { method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ name: 'Autopilot', recording: recordedRide(), highscores: '' }) });
    const { id } = await sent.json();
    for (let asked = 0; sent.status === 202 && asked < 180; asked++) {
      await new Promise((resolve) => setTimeout(resolve, 250));
      sent = await fetch(`${origin}/api/rides/${id}`);
    }
    check(sent.status === 200, `the ride is listed online (${sent.status})`);
    const online = await context.newPage();
    await online.goto(`${origin}/index.html`);
    await waitFor(online, () => window.zepoStats && window.zepoStats.firstPicture > 0, 'the online page');
    await online.locator('#online-toggle').click();
    const link = online.locator('#online-rides li a.online-ghost');
    check(await waitFor(online, () => !!document.querySelector('#online-rides li a.online-ghost'), 'the row link', 10) &&
      await link.first().innerText() === 'Gegen diese Fahrt fahren', 'each row of the online table offers "Gegen diese Fahrt fahren"');
    await online.screenshot({ path: path.join(outDir, 'ghost-2-online-row.png') });
    await link.first().click();
    await online.waitForURL(/ghost=/);
    check(await waitFor(online, () => document.getElementById('ghost-note').textContent.includes('Geist: Autopilot'),
      'the ghost named', 20), 'the page names the ghost it rides against');
    check(await waitFor(online, () => window.zepoStats && window.zepoStats.screen === 'title', 'the title', 30),
      'the game starts beside the ghost');
    await online.close();
  } finally {
    tableServer.kill('SIGTERM');
    fs.rmSync(folder, { recursive: true, force: true });
  }
}
await onlineRow();

// The cost: frames a second while riding, and how long the page takes to its
// first picture, at this machine's speed and at a processor four times slower.
async function ridingRate(ghost, rate) {
  const rider = await context.newPage();
  const cdp = await context.newCDPSession(rider);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await rider.goto(`${base}?clock=00:00:00.00${ghost ? '&ghost=best' : ''}&input=${encodeURIComponent(perfectRide)}`);
  await waitFor(rider, () => window.zepoStats && window.zepoStats.screen === 'ride', 'the ride', 120);
  await rider.waitForTimeout(6000);
  const { fps, firstPicture } = await rider.evaluate(() => window.zepoStats);
  await rider.close();
  return { fps, firstPicture };
}
for (const rate of [1, 4]) {
  const without = await ridingRate(false, rate);
  const withGhost = await ridingRate(true, rate);
  console.log(`riding at ${rate}x throttling: ${without.fps.toFixed(1)} frames a second without a ghost, ` +
    `${withGhost.fps.toFixed(1)} with; the first picture ${Math.round(without.firstPicture)} ms and ` +
    `${Math.round(withGhost.firstPicture)} ms after navigation (the ghost's ride is played first)`);
}

check(troubles.length === 0, `no errors on the console${troubles.map((t) => `\n  ${t}`).join('')}`);
await browser.close();
server.close();
finish();
