// Plays the game's web page in a real Chromium: scripted input gives the same
// pictures as the headless host (the version banner's text screen too), and a player's ride (Enter, Esc, steering
// straight into the first obstacle, typing a name) lands in the highscore table, which is still
// there after the page is reloaded.
//
//   node browser_test.mjs WEB_DIR NATIVE_BUILD_DIR OUT_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const [webDir, nativeBuild, outDir] = process.argv.slice(2);
if (!webDir || !nativeBuild || !outDir) {
  console.error('usage: node browser_test.mjs WEB_DIR NATIVE_BUILD_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes += 1;
    console.log(`ok: ${what}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${what}`);
  }
}

// A static server for the page, on the loopback address only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
const server = http.createServer((request, response) => {
  const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname) || 'index.html';
  const file = path.join(webDir, name);
  if (!fs.existsSync(file)) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
});

const stats = (page) => page.evaluate(() => window.zepoStats);
async function waitFor(page, test, what, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await page.evaluate(test)) return true;
    await page.waitForTimeout(50);
  }
  console.log(`timed out waiting for ${what}`);
  return false;
}
const onScreen = (name) => new Function(`return window.zepoStats && window.zepoStats.screen === ${JSON.stringify(name)};`);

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
  await waitFor(page, new Function(`return window.zepoStats && window.zepoStats.shots[${last}] !== undefined;`),
    `frame ${last} in the browser`, 120);
  const shots = (await stats(page)).shots;
  const reference = headlessShots(script, frames, hiBytes, gameArgs);
  for (const f of frames) {
    const differing = shots[f] ? samePicture(shots[f], reference[f]) : -1;
    const size = reference[f] ? `${reference[f].width} x ${reference[f].height}` : '';
    check(differing === 0, `${label}: frame ${f} is the headless host's ${size} picture pixel for pixel (${differing} pixels differ)`);
  }
  await page.close();
}

try {
  // 1. Scripted input: the same pictures as the headless host.
  const context = await browser.newContext({ viewport: { width: 960, height: 720 } });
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

  // 2. A player: keys in real time, a crash, a name, the table.
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(base);
  await waitFor(page, () => window.zepoStats && window.zepoStats.firstPicture > 0, 'the first picture');
  const startUp = await page.evaluate(() => window.zepoStats.firstPicture);
  console.log(`start-up: first picture ${Math.round(startUp)} ms after navigation began (${Date.now() - started} ms as the test saw it)`);
  const shoot = async (name) => page.locator('#screen').screenshot({ path: path.join(outDir, `${name}.png`) });

  check(await waitFor(page, onScreen('title'), 'the title'), 'the title screen shows');
  await page.waitForTimeout(1200);
  await shoot('1-title');
  await page.keyboard.down('Enter');
  await page.waitForTimeout(150);
  await page.keyboard.up('Enter');
  check(await waitFor(page, onScreen('instructions0'), 'the first page'), 'Enter leads to the instructions');
  await page.waitForTimeout(800);
  await shoot('2-instructions');
  await page.keyboard.down('Escape');
  await page.waitForTimeout(150);
  await page.keyboard.up('Escape');
  check(await waitFor(page, onScreen('ride'), 'the ride'), 'Esc starts the ride');
  await page.waitForTimeout(2500);
  const riding = await stats(page);
  await shoot('3-ride');
  // A figure for the record, not a check: the machine's load decides it.
  console.log(`frames per second while riding: ${riding.fps.toFixed(1)}`);
  check(riding.frame > 0 && riding.presented > 0, 'the ride is drawn on the canvas');
  // Straight on: the first obstacle in the rider's line ends the ride some way
  // up the road, far enough for a score.
  check(await waitFor(page, onScreen('crash'), 'the crash', 120), 'riding straight on ends in a crash');
  await page.waitForTimeout(1500);
  await shoot('4-crash');
  check(await waitFor(page, onScreen('result'), 'the result', 30), 'the result screen follows');
  await page.waitForTimeout(1500);
  await shoot('5-result');
  await page.keyboard.press('Space');
  check(await waitFor(page, onScreen('nameEntry'), 'the name entry', 30), 'the score qualifies for the table');
  await page.waitForTimeout(800);
  await page.keyboard.type('Web Rider', { delay: 60 });
  await page.waitForTimeout(300);
  await shoot('6-name');
  await page.keyboard.press('Enter');
  check(await waitFor(page, onScreen('highscores'), 'the table'), 'the table follows the name entry');
  await page.waitForTimeout(1200);
  await shoot('7-table');
  check(await waitFor(page, () => (window.zepoStats.synced || 0) > 0, 'the saved table', 10),
    'the table was handed to the browser storage');
  const saved = await page.evaluate(() => window.zepoReadFile('DIE_ZEPO.HI'));
  check(saved && Buffer.from(saved).includes('Web Rider'), 'DIE_ZEPO.HI holds the name');
  await page.close();

  // 3. Reloaded: the table is still there, and shown as the headless host
  //    shows that very file.
  const again = await context.newPage();
  await again.goto(base);
  await waitFor(again, () => window.zepoStats && window.zepoStats.firstPicture > 0, 'the reloaded page');
  const kept = await again.evaluate(() => window.zepoReadFile('DIE_ZEPO.HI'));
  check(kept && Buffer.from(kept).includes('Web Rider'), 'after a reload the table still holds the name');
  check(await waitFor(again, onScreen('highscores'), 'the table after the title', 30), 'the reloaded game shows its table');
  await again.waitForTimeout(1200);
  await again.locator('#screen').screenshot({ path: path.join(outDir, '8-table-after-reload.png') });
  await again.close();
  await compareWithHeadless(context, '', [600], kept, 'the kept table');
  await context.close();
} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
