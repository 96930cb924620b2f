// Plays the game's web page in a real Chromium: scripted input gives the same
// pictures as the headless host (the version banner's text screen too); a
// player's ride (Enter, Esc, steering straight into the first obstacle,
// typing a name) lands in the highscore table, which is still there after the
// page is reloaded; Playwright's instantaneous key presses work on every
// screen; on a phone, upright and on its side, a whole game is played by touch
// alone (short touches lean alike, Esc asks before it ends a ride, a paused
// ride shows a sign beside the picture, the name entry focuses its field) and
// naive touch play prints how far it gets; the page starts offline, its
// manifest and icons load, Lighthouse scores it, and its weight is the one
// docs/browser.md gives. No request may fail and no error may reach the
// console.
//
//   node browser_test.mjs WEB_DIR NATIVE_BUILD_DIR OUT_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import AxeBuilder from '@axe-core/playwright';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { chromiumArgs, findChromium, launchChromium } from './chromium.mjs';
import { fingersOn } from './fingers.mjs';
import { lighthouseScores } from './lighthouse_scores.mjs';
import { describeRide, naiveTouchRides } from './touch_play.mjs';
import { serveDirectory } from './static_server.mjs';
import { createChecks, testFolders, waitFor } from './checks.mjs';

const [webDir, nativeBuild, outDir] = testFolders('browser_test.mjs');
const { check, finish } = createChecks();

const server = await serveDirectory(webDir);
const base = `${server.url}/index.html`;
const browser = await launchChromium();

// Everything that goes wrong on any page while the network is there: failed
// requests, error responses, console errors and uncaught exceptions.
const troubles = [];
let offline = false;
function watch(context) {
  context.on('requestfailed', (request) => {
    if (!offline) troubles.push(`request failed: ${request.url()} (${request.failure().errorText})`);
  });
  context.on('response', (response) => {
    if (response.status() >= 400) troubles.push(`response ${response.status()}: ${response.url()}`);
  });
  context.on('console', (message) => {
    if (message.type() === 'error' && !offline) troubles.push(`console error: ${message.text()}`);
  });
  context.on('weberror', (error) => troubles.push(`uncaught: ${error.error()}`));
  return context;
}
const phone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

const stats = (page) => page.evaluate(() => window.zepoStats);
const isScreen = (name) => window.zepoStats && window.zepoStats.screen === name;
const onScreen = (page, name, seconds = 60) => waitFor(page, isScreen, `the screen ${name}`, seconds, name);
// A screen takes its input once it has faded in.
const kFadeIn = 800;
const screenshot = (page, name) => page.screenshot({ path: path.join(outDir, `${name}.png`) });

// The headless host on the same input: its pictures of the same frames.
function headlessShots(script, frames, hiBytes, gameArgs) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-web-headless-'));
  fs.cpSync(path.join(nativeBuild, 'DATA'), path.join(dir, 'DATA'), { recursive: true });
  if (hiBytes) fs.writeFileSync(path.join(dir, 'DIE_ZEPO.HI'), Buffer.from(hiBytes));
  fs.writeFileSync(path.join(dir, 'input.txt'), script);
  const args = ['--headless', '--dir', dir, '--input', path.join(dir, 'input.txt'),
    '--clock', '00:00:00.00', '--frames', String(Math.max(...frames) + 2)];
  for (const f of frames) args.push('--shot', `${f}:${path.join(dir, `shot${f}.png`)}`);
  args.push(...gameArgs);
  const run = spawnSync(path.join(nativeBuild, 'src/host/die-zepo'), args);
  if (run.status !== 0) throw new Error(`headless run failed: ${run.stderr}`);
  return Object.fromEntries(frames.map((f) => [f, PNG.sync.read(fs.readFileSync(path.join(dir, `shot${f}.png`)))]));
}

// The pixels that differ; every pixel when the sizes do.
function samePicture(shot, png) {
  if (shot.width !== png.width || shot.height !== png.height) return png.width * png.height;
  const rgba = shot.rgba;
  let differing = 0;
  for (let i = 0; i < png.width * png.height; i += 1) {
    if (rgba[4 * i] !== png.data[4 * i] || rgba[4 * i + 1] !== png.data[4 * i + 1] ||
        rgba[4 * i + 2] !== png.data[4 * i + 2]) differing += 1;
  }
  return differing;
}

async function compareWithHeadless(context, script, frames, hiBytes, label, gameArgs = []) {
  const page = await context.newPage();
  const url = `${base}?clock=00:00:00.00&shots=${frames.join(',')}&input=${encodeURIComponent(script)}` +
      `&args=${encodeURIComponent(gameArgs.join(' '))}`;
  await page.goto(url);
  const last = Math.max(...frames);
  await waitFor(page, (f) => window.zepoStats && window.zepoStats.shots[f] !== undefined,
    `frame ${last} in the browser`, 120, last);
  const shots = (await stats(page)).shots;
  const reference = headlessShots(script, frames, hiBytes, gameArgs);
  for (const f of frames) {
    const differing = shots[f] ? samePicture(shots[f], reference[f]) : -1;
    const size = reference[f] ? `${reference[f].width} x ${reference[f].height}` : '';
    check(differing === 0, `${label}: frame ${f} is the headless host's ${size} picture pixel for pixel (${differing} pixels differ)`);
  }
  await page.close();
}

const savedTable = (page) => page.evaluate(() => window.zepoReadFile('DIE_ZEPO.HI'));
// The table's name fields are zero-terminated: the name exactly as typed.
const holdsName = (bytes, name) => !!bytes && Buffer.from(bytes).includes(Buffer.from(`${name}\0`, 'latin1'));

// 1. Scripted input: the same pictures as the headless host.
async function scriptedPictures(context) {
  await compareWithHeadless(context,
    '100 key down enter\n104 key up enter\n250 key down esc\n254 key up esc\n420 key down left\n',
    [90, 200, 400, 520], null, 'scripted ride');

  // The version banner of /v: the text screen, cursor lit and dark, then the
  // game's first pictures; and the page as a player sees it while it stands.
  await compareWithHeadless(context, '', [1, 12, 230], null, 'the banner', ['/v']);
  const bannerPage = await context.newPage();
  await bannerPage.goto(`${base}?args=${encodeURIComponent('/v')}`);
  check(await waitFor(bannerPage, () => window.zepoStats && window.zepoStats.screen === 'banner' &&
      window.zepoStats.frame >= 40, 'the banner'), 'the banner stands on the text screen');
  await bannerPage.locator('#screen').screenshot({ path: path.join(outDir, '0-banner.png') });
  await bannerPage.close();
}

// 2. A player: keys held in real time, a crash, a name, the table.
async function keyboardPlayer(context) {
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(base);
  await waitFor(page, () => window.zepoStats && window.zepoStats.firstPicture > 0, 'the first picture');
  const startUp = await page.evaluate(() => window.zepoStats.firstPicture);
  console.log(`start-up: first picture ${Math.round(startUp)} ms after navigation began (${Date.now() - started} ms as the test saw it)`);
  const shoot = async (name) => page.locator('#screen').screenshot({ path: path.join(outDir, `${name}.png`) });

  check(await onScreen(page, 'title'), 'the title screen shows');
  await page.waitForTimeout(1200);
  await shoot('1-title');
  await page.keyboard.down('Enter');
  await page.waitForTimeout(150);
  await page.keyboard.up('Enter');
  check(await onScreen(page, 'instructions0'), 'Enter leads to the instructions');
  await page.waitForTimeout(kFadeIn);
  await shoot('2-instructions');
  await page.keyboard.down('Escape');
  await page.waitForTimeout(150);
  await page.keyboard.up('Escape');
  check(await onScreen(page, 'ride'), 'Esc starts the ride');
  await page.waitForTimeout(2500);
  const riding = await stats(page);
  await shoot('3-ride');
  // A figure for the record, not a check: the machine's load decides it.
  console.log(`frames per second while riding: ${riding.fps.toFixed(1)}`);
  check(riding.frame > 0 && riding.presented > 0, 'the ride is drawn on the canvas');
  // Straight on: the first obstacle in the rider's line ends the ride some way
  // up the road, far enough for a score.
  check(await onScreen(page, 'crash', 120), 'riding straight on ends in a crash');
  await page.waitForTimeout(1500);
  await shoot('4-crash');
  check(await onScreen(page, 'result', 30), 'the result screen follows');
  await page.waitForTimeout(1500);
  await shoot('5-result');
  await page.keyboard.press('Space');
  check(await onScreen(page, 'nameEntry', 30), 'the score qualifies for the table');
  await page.waitForTimeout(kFadeIn);
  await page.keyboard.type('Web Rider', { delay: 60 });
  await page.waitForTimeout(300);
  await shoot('6-name');
  await page.keyboard.press('Enter');
  check(await onScreen(page, 'highscores'), 'the table follows the name entry');
  await page.waitForTimeout(1200);
  await shoot('7-table');
  check(await waitFor(page, () => (window.zepoStats.synced || 0) > 0, 'the saved table', 10),
    'the table was handed to the browser storage');
  check(holdsName(await savedTable(page), 'Web Rider'), 'DIE_ZEPO.HI holds the name');
  check(await page.locator('#touch-controls').isHidden(), 'a keyboard player never sees the touch controls');
  await page.close();

  // 3. Reloaded: the table is still there, and shown as the headless host
  //    shows that very file.
  const again = await context.newPage();
  await again.goto(base);
  await waitFor(again, () => window.zepoStats && window.zepoStats.firstPicture > 0, 'the reloaded page');
  const kept = await savedTable(again);
  check(holdsName(kept, 'Web Rider'), 'after a reload the table still holds the name');
  check(await onScreen(again, 'highscores', 30), 'the reloaded game shows its table');
  await again.waitForTimeout(1200);
  await again.locator('#screen').screenshot({ path: path.join(outDir, '8-table-after-reload.png') });
  await again.close();
  await compareWithHeadless(context, '', [600], kept, 'the kept table');
}

// The ride has gone far enough for a score when it counts at least one.
const hasScore = () => (window.zepoStats.score || 0) > 0;

// 4. Playwright's press: down and up at once, shorter than any frame. The
//    page holds such a key for one frame, so every screen still takes it.
async function pressLeadsTo(page, key, next, what) {
  await page.waitForTimeout(kFadeIn);
  await page.keyboard.press(key);
  check(await onScreen(page, next, 10), `press: ${what}`);
}

async function instantPresses(context) {
  const page = await context.newPage();
  await page.goto(base);
  check(await onScreen(page, 'title'), 'press: the title shows');
  for (const next of ['instructions0', 'instructions1', 'instructions2', 'ride']) {
    await pressLeadsTo(page, 'Enter', next, `Enter leads on to ${next}`);
  }
  check(await waitFor(page, hasScore, 'a score', 20), 'press: the ride counts a score');
  const before = (await stats(page)).riderX;
  await page.keyboard.press('ArrowRight');
  check(await waitFor(page, (x) => window.zepoStats.riderX > x, 'the rider to lean right', 3, before),
    'press: one press of cursor right makes the rider drift right');
  await page.keyboard.press('KeyP');
  await page.waitForTimeout(300);
  const pausedAt = (await stats(page)).presented;
  await page.waitForTimeout(700);
  const stillAt = (await stats(page)).presented;
  check(stillAt === pausedAt, `press: P pauses the ride, and a paused picture is not drawn again (${stillAt - pausedAt} drawn)`);
  await page.keyboard.press('Space');
  check(await waitFor(page, (n) => window.zepoStats.presented > n + 10, 'the ride going on', 3, stillAt),
    'press: another key lets the ride go on');
  for (let lean = 0; lean < 40 && !(await page.evaluate(isScreen, 'crash')); lean += 1) {
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(30);
  }
  check(await onScreen(page, 'crash', 10), 'press: leaning right ends the ride at the roadside');
  await pressLeadsTo(page, 'Space', 'result', 'any key leaves the crash for the result');
  await pressLeadsTo(page, 'Space', 'nameEntry', 'any key leads on to the name entry');
  await page.waitForTimeout(kFadeIn);
  for (const key of ['Shift+KeyT', 'KeyA', 'KeyX', 'Backspace', 'KeyP']) await page.keyboard.press(key);
  await page.waitForTimeout(300);
  await page.keyboard.press('Enter');
  check(await onScreen(page, 'highscores', 10), 'press: Enter enters the name');
  check(await waitFor(page, () => (window.zepoStats.synced || 0) > 0, 'the saved table', 10) &&
    holdsName(await savedTable(page), 'Tap'), 'press: the table holds the name typed by presses, Backspace included');
  await pressLeadsTo(page, 'Space', 'title', 'any key leaves the table for the title');
  await pressLeadsTo(page, 'Escape', 'exit', 'Esc on the title says goodbye');
  await page.waitForTimeout(kFadeIn);
  await page.keyboard.press('Space');
  check(await waitFor(page, () => window.zepoStats.ended, 'the end', 10), 'press: any key ends the game');
  await page.close();
}

// 5. A whole game by touch alone on a phone, the controls placed for the
//    orientation; name is typed through the on-screen keyboard's way in.
async function touchPlayer(context, orientation, name) {
  const page = await context.newPage();
  const fingers = await fingersOn(page);
  const label = `touch, ${orientation}`;
  const shoot = (step) => screenshot(page, `phone-${orientation}-${step}`);
  await page.goto(base);
  check(await onScreen(page, 'title'), `${label}: the title shows`);
  check(await page.locator('#touch-controls').isHidden(), `${label}: no controls before the page is touched`);
  // A first touch beside the picture brings the controls.
  await page.touchscreen.tap(4, (await page.viewportSize()).height - 4);
  check(await page.locator('#steer-left').isVisible() && await page.locator('#key-enter').isVisible(),
    `${label}: touching the page brings the controls`);
  const hint = await page.locator('#touch-hint').boundingBox();
  check(await page.locator('#touch-hint').isVisible() && !!hint && hint.y >= 0 &&
      hint.y + hint.height <= (await page.viewportSize()).height &&
      !overlapping(hint, await page.locator('#screen').boundingBox()),
    `${label}: a line beside the picture tells that a lean stays until one steers back`);
  await placedForThumbs(page, orientation, label);
  await page.waitForTimeout(kFadeIn);
  await shoot('1-title');
  const accessibility = await new AxeBuilder({ page }).analyze();
  check(accessibility.violations.length === 0, `${label}: the controls pass axe's accessibility rules` +
    accessibility.violations.map((v) => ` [${v.id}: ${v.nodes.map((n) => n.target).join(', ')}]`).join(''));

  await fingers.tap('#screen');
  check(await onScreen(page, 'instructions0', 10), `${label}: a tap on the picture leaves the title`);
  await page.waitForTimeout(kFadeIn);
  await fingers.tap('#key-enter');
  check(await onScreen(page, 'instructions1', 10), `${label}: the Enter button turns the page`);
  await page.waitForTimeout(kFadeIn);
  await fingers.tap('#screen');
  check(await onScreen(page, 'instructions2', 10), `${label}: a tap on the picture turns the page`);
  await page.waitForTimeout(kFadeIn);
  await fingers.tap('#screen');
  check(await onScreen(page, 'ride', 10), `${label}: a tap on the last page starts the ride`);

  check(await waitFor(page, hasScore, 'a score', 20), `${label}: the ride counts a score`);
  await shoot('2-ride');
  check(await page.locator('#pause-sign').isHidden(), `${label}: no pause sign while riding`);
  await fingers.tap('#key-pause');
  await page.waitForTimeout(300);
  const pausedAt = (await stats(page)).presented;
  await page.waitForTimeout(500);
  check((await stats(page)).presented === pausedAt, `${label}: the P button pauses the ride`);
  const sign = await page.locator('#pause-sign').boundingBox();
  const picture = await page.locator('#screen').boundingBox();
  check(await page.locator('#pause-sign').isVisible() && !!sign && !overlapping(sign, picture) &&
      (await page.title()).endsWith('Pause'),
    `${label}: the page shows a pause sign beside the picture, and the title says so`);
  await shoot('2-paused');
  await fingers.tap('#key-pause');
  check(await waitFor(page, (n) => window.zepoStats.presented > n + 10, 'the ride going on', 3, pausedAt),
    `${label}: and a second tap lets it go on`);
  check(await waitFor(page, () => document.getElementById('pause-sign').hidden, 'the sign to go', 3),
    `${label}: the pause sign goes with the pause`);
  // Esc during a ride asks first: one tap leaves the ride running.
  await fingers.tap('#key-escape');
  await page.waitForTimeout(600);
  check(await page.evaluate(isScreen, 'ride') &&
      await page.locator('#key-escape').evaluate((button) => button.classList.contains('asking')),
    `${label}: one tap of Esc during the ride asks before it ends the ride`);
  check(await waitFor(page, () => !!document.fullscreenElement && window.zepoStats.awake, 'full screen', 3),
    `${label}: the ride goes full screen and keeps the screen awake`);
  // Short touches of different lengths lean alike, by one step each.
  const touchFor = async (zone, ms) => {
    await fingers.press(1, zone);
    await page.waitForTimeout(ms);
    await fingers.lift(1);
    await page.waitForTimeout(150);
    return (await stats(page)).lean;
  };
  const lean0 = (await stats(page)).lean;
  const lean1 = await touchFor('#steer-left', 100);
  const lean2 = await touchFor('#steer-left', 30);
  check(lean1 < lean0 && lean0 - lean1 === lean1 - lean2,
    `${label}: short touches of 100 and 30 ms lean alike (${lean0}, ${lean1}, ${lean2})`);
  await touchFor('#steer-right', 100);
  await touchFor('#steer-right', 100);
  const start = (await stats(page)).riderX;
  await fingers.press(1, '#steer-left');
  await page.waitForTimeout(300);
  await fingers.lift(1);
  const afterLeft = (await stats(page)).riderX;
  check(afterLeft < start, `${label}: holding the left zone moves the rider left (${start} to ${afterLeft})`);
  await fingers.press(2, '#steer-right');
  check(await waitFor(page, () => window.zepoStats.lean > 0, 'the lean to turn right', 5),
    `${label}: holding the right zone turns the rider's lean to the right`);
  // A second finger comes and goes; the first still holds its zone, so the
  // lean keeps growing to the right and the rider comes right.
  await fingers.press(3, '#steer-left');
  await page.waitForTimeout(50);
  await fingers.lift(3);
  const { lean, riderX } = await stats(page);
  check(await waitFor(page, (was) => window.zepoStats.lean > was, 'the lean to grow', 5, lean),
    `${label}: a second finger on the other zone, lifted again, leaves the first one steering`);
  check(await waitFor(page, (x) => window.zepoStats.riderX > x, 'the rider to come right', 5, riderX),
    `${label}: holding the right zone brings the rider right`);
  check(await onScreen(page, 'crash', 10), `${label}: holding right ends the ride at the roadside`);
  await fingers.lift(2);
  await page.waitForTimeout(kFadeIn);
  await shoot('3-crash');
  check(await waitFor(page, () => !window.zepoStats.awake, 'the wake lock released', 3),
    `${label}: after the ride the screen may sleep again`);
  await fingers.tap('#screen');
  check(await onScreen(page, 'result', 10), `${label}: a tap leaves the crash for the result`);
  await page.waitForTimeout(kFadeIn);
  await fingers.tap('#screen');
  check(await onScreen(page, 'nameEntry', 10), `${label}: a tap leads on to the name entry`);
  await page.waitForTimeout(kFadeIn);
  check(await page.evaluate(() => document.activeElement.id === 'typing') &&
      await page.locator('#typing').isVisible(),
    `${label}: the name entry gives the name field the focus, so the on-screen keyboard opens`);

  await fingers.tap('#screen');
  check(await page.evaluate(() => document.activeElement.id === 'typing'),
    `${label}: a tap on the picture keeps the on-screen keyboard's field focused`);
  // What an on-screen keyboard sends: text inserted, no key events.
  await page.keyboard.insertText(`${name}x`);
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(400);
  await shoot('4-name');
  await fingers.tap('#key-enter');
  check(await onScreen(page, 'highscores', 10), `${label}: the Enter button enters the name`);
  check(await waitFor(page, () => (window.zepoStats.synced || 0) > 0, 'the saved table', 10) &&
    holdsName(await savedTable(page), name), `${label}: the table holds "${name}" as typed on the on-screen keyboard`);
  await page.waitForTimeout(kFadeIn);
  await shoot('5-table');
  await fingers.tap('#screen');
  check(await onScreen(page, 'title', 10), `${label}: a tap leaves the table for the title`);
  return page;
}

const overlapping = (a, b) => !(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y);

// The picture at 4:3, as large as the room beside (or above) the controls
// allows; the steering zones under the thumbs, none covering the picture.
async function placedForThumbs(page, orientation, label) {
  const picture = await page.locator('#screen').boundingBox();
  const left = await page.locator('#steer-left').boundingBox();
  const right = await page.locator('#steer-right').boundingBox();
  const view = await page.viewportSize();
  const shape = picture.width / picture.height;
  check(Math.abs(shape - 4 / 3) < 0.01, `${label}: the picture is 4:3 (${picture.width} x ${picture.height})`);
  check(!overlapping(picture, left) && !overlapping(picture, right), `${label}: the steering zones leave the picture free`);
  if (orientation === 'portrait') {
    check(picture.width === view.width && left.y >= picture.y + picture.height,
      `${label}: the picture spans the width, the controls below it`);
  } else {
    check(picture.height === view.height && left.x + left.width <= picture.x && right.x >= picture.x + picture.width,
      `${label}: the picture spans the height, the steering zones beside it`);
  }
  check(left.width >= 100 && left.height >= 100 && right.width >= 100 && right.height >= 100,
    `${label}: the steering zones are large (${Math.round(left.width)} x ${Math.round(left.height)})`);
}

// Esc tapped twice during a ride ends it, as Esc on the keyboard does at once.
async function escapeAskedTwice() {
  const context = watch(await browser.newContext(phone(844, 390)));
  const page = await context.newPage();
  const fingers = await fingersOn(page);
  await page.goto(base);
  await onScreen(page, 'title');
  await page.touchscreen.tap(4, 386);
  for (const next of ['instructions0', 'instructions1', 'instructions2', 'ride']) {
    await page.waitForTimeout(kFadeIn);
    await fingers.tap('#screen');
    await onScreen(page, next, 10);
  }
  await page.waitForTimeout(500);
  await fingers.tap('#key-escape');
  await page.waitForTimeout(200);
  await fingers.tap('#key-escape');
  check(await waitFor(page, () => window.zepoStats.screen !== 'ride', 'the ride to end', 5),
    'touch: Esc tapped twice during a ride ends it');
  await context.close();
}

// Naive touch play on a phone held sideways: how long rides steered only by
// short touches last and how many papers they deliver. Figures, not checks.
async function naivePlay() {
  const rides = await naiveTouchRides(browser, base, phone(844, 390));
  for (const [strategy, ride] of Object.entries(rides)) {
    console.log(`naive touch play, ${strategy}: ${describeRide(ride)}`);
  }
}

// 6. Offline: after the first visit the game starts without the network; a
//    new build's worker replaces the copy.
async function offlineCopy(context, page) {
  check(await waitFor(page, async () => {
    const names = await caches.keys();
    if (names.length !== 1 || !navigator.serviceWorker.controller) return false;
    return (await (await caches.open(names[0])).keys()).length >= 9;
  }, 'the offline copy', 20), 'the service worker keeps the page, program, data and icons');
  offline = true;
  await context.setOffline(true);
  await page.reload();
  check(await onScreen(page, 'title', 20), 'offline, a reload still starts the game');
  await page.waitForTimeout(kFadeIn);
  await screenshot(page, 'phone-portrait-6-offline');
  await context.setOffline(false);
  offline = false;

  const worker = fs.readFileSync(path.join(webDir, 'service-worker.js'), 'utf8');
  const copy = worker.match(/'(die-zepo-[0-9a-f]+)'/)[1];
  check((await page.evaluate(() => caches.keys())).join() === copy, `the copy is named for this build (${copy})`);
  server.replace('service-worker.js', worker.replace(copy, `${copy}-next`));
  await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
  check(await waitFor(page, async (name) => (await caches.keys()).join() === name, 'the new copy', 20, `${copy}-next`),
    'a new build replaces the old copy');
}

// The page's weight as docs/browser.md gives it: the page, its script, the
// WebAssembly and the data, in MB of a million bytes to one decimal.
function pageWeightAsDocumented() {
  const files = ['index.html', 'die-zepo.js', 'die-zepo.wasm', 'die-zepo.data'];
  const bytes = files.reduce((sum, name) => sum + fs.statSync(path.join(webDir, name)).size, 0);
  const doc = fs.readFileSync(new URL('../../docs/browser.md', import.meta.url), 'utf8');
  const quoted = doc.match(/about ([0-9.]+) MB in all/);
  const weight = (bytes / 1e6).toFixed(1);
  check(quoted && quoted[1] === weight,
    `docs/browser.md gives the page's weight: ${bytes} bytes, about ${weight} MB (it says ${quoted ? quoted[1] : 'nothing'})`);
}

// 7. Installable: the manifest parses and its icons load, and so does the
//    favicon; Chromium offers the page for the home screen (which it never
//    does in a private window, so this one has a profile of its own).
async function installable() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-web-profile-'));
  const context = watch(await chromium.launchPersistentContext(profile,
    { executablePath: findChromium(), headless: true, args: chromiumArgs, ...phone(390, 844) }));
  const page = await context.newPage();
  await page.goto(base);
  await onScreen(page, 'title');
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && manifest.data, `the manifest parses (${manifest.errors.map((e) => e.message).join('; ')})`);
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const wanted = manifest.icons.map((icon) => ({ src: new URL(icon.src, document.baseURI).href, sizes: icon.sizes }));
    wanted.push({ src: document.querySelector('link[rel=icon]').href, sizes: document.querySelector('link[rel=icon]').sizes.value });
    const loaded = [];
    for (const icon of wanted) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      loaded.push({ src: icon.src, sizes: icon.sizes, got: `${bitmap.width}x${bitmap.height}` });
    }
    return loaded;
  });
  for (const icon of icons) check(icon.got === icon.sizes, `icon ${path.basename(icon.src)} loads at ${icon.sizes} (${icon.got})`);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `Chromium can install the page to a home screen (${installabilityErrors.map((e) => e.errorId).join(', ')})`);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// The game runs in a worker: the page's thread has no program of its own and
// has handed its canvas over; a program that does not arrive is named on the
// page instead of a page that loads forever.
async function gameInItsWorker(context) {
  const page = await context.newPage();
  await page.goto(base);
  await waitFor(page, () => window.zepoStats && window.zepoStats.firstPicture > 0, 'the first picture');
  check(await page.evaluate(() => {
    let handedOver = false;
    try {
      document.getElementById('screen').getContext('2d');
    } catch (e) {
      handedOver = e.name === 'InvalidStateError';
    }
    return handedOver && typeof window.Module === 'undefined' && typeof window.FS === 'undefined';
  }), 'the game draws from its worker on the canvas the page handed over; the page runs no program');
  await page.close();

  // A browser that cannot hand a canvas over to a worker (Safari before 16.4)
  // gets the worker's pictures and draws them on the page: the version banner
  // stands still, so the canvas must hold the game's newest picture.
  const keeping = watch(await browser.newContext({ viewport: { width: 960, height: 720 } }));
  await keeping.addInitScript(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  const drawnByPage = await keeping.newPage();
  await drawnByPage.goto(`${base}?args=${encodeURIComponent('/v')}`);
  await waitFor(drawnByPage, () => window.zepoStats && window.zepoStats.frame >= 40, 'the banner');
  await drawnByPage.waitForTimeout(300);
  check(await drawnByPage.evaluate(async () => {
    const canvas = document.getElementById('screen');
    const picture = await window.zepoGame.readPicture();
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return picture.width === canvas.width && picture.height === canvas.height &&
      shown.every((value, i) => value === picture.rgba[i]);
  }), 'where the canvas cannot be handed over, the page draws the game\'s picture');
  await keeping.close();

  const broken = await browser.newContext({ viewport: { width: 960, height: 720 } });
  // The context's route, not the page's: it reaches the worker's requests too.
  await broken.route('**/die-zepo.wasm', (route) => route.abort());
  const lost = await broken.newPage();
  await lost.goto(base);
  check(await waitFor(lost, () => !document.getElementById('status').hidden &&
      document.getElementById('status').textContent.includes('konnte nicht laufen'), 'the message', 20),
  'a program that does not arrive is named on the page');
  await broken.close();
}

pageWeightAsDocumented();
try {
  const desktop = watch(await browser.newContext({ viewport: { width: 960, height: 720 } }));
  await scriptedPictures(desktop);
  await keyboardPlayer(desktop);
  await gameInItsWorker(desktop);
  await desktop.close();

  const presses = watch(await browser.newContext({ viewport: { width: 960, height: 720 } }));
  await instantPresses(presses);
  await presses.close();

  const upright = watch(await browser.newContext(phone(390, 844)));
  const uprightPage = await touchPlayer(upright, 'portrait', 'Hochkant');
  await offlineCopy(upright, uprightPage);
  await upright.close();

  const sideways = watch(await browser.newContext(phone(844, 390)));
  await (await touchPlayer(sideways, 'landscape', 'Quer')).close();
  await sideways.close();
  await escapeAskedTwice();
  await naivePlay();
  await installable();

  check(troubles.length === 0, `no request failed and the console stayed free of errors${troubles.map((t) => `\n  ${t}`).join('')}`);
  check(server.missing.length === 0, `the server was asked for no missing file (${server.missing.join(', ')})`);
} finally {
  await browser.close();
}

// 8. Lighthouse, phone and desktop: accessibility, best practices and SEO
// checked; performance printed as a measurement (one run each here; the
// measurement of the page's speed takes the best of three).
try {
  const lighthouse = await lighthouseScores(base, outDir, 1);
  for (const [profile, { scores, losing }] of Object.entries(lighthouse)) {
    console.log(`lighthouse ${profile}: ${Object.entries(scores).map(([k, v]) => `${k} ${v}`).join(', ')}` +
      ' (performance is a figure of this machine at this moment, not a check)');
    for (const audit of losing) console.log(`  points lost: ${audit}`);
    for (const category of ['accessibility', 'best-practices', 'seo']) {
      check(scores[category] === 100, `lighthouse ${profile}: ${category} scores 100`);
    }
  }
} finally {
  server.close();
}
finish();
