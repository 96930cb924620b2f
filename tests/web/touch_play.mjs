// Naive touch play on a phone: rides steered only by short touches of the
// steering zones, as a newcomer's thumbs give them, to see how far such play
// gets. "arrows" touches toward the nearest arrow it sees ahead on the
// picture, "alternating" touches left and right by turns. Each ride is
// played until it ends (or kMaxSeconds) and gives its time and papers.
// Figures to print, never a check: how far a ride gets is the game's and the
// player's business.
import { fingersOn } from './fingers.mjs';

export const kStrategies = ['arrows', 'alternating'];
const kShortTouch = 150;   // ms a finger rests on the glass for a short touch
const kMaxSeconds = 60;
const kPixelShift = 6;     // the rider's x in the game's fixed point
const kArrow = [0xff, 0xe8, 0x38];  // the arrows' yellow (the DAC's six bits round it)
// The rows the naive player looks at: the road ahead of the rider.
const kAheadRows = [40, 150];

// The centre column of the nearest arrow ahead (the lowest on the picture),
// or null when none is in sight. The picture is the game's (a page before
// the game ran in a worker drew it on its own canvas).
async function nearestArrow([[top, bottom], arrow]) {
  let picture;
  if (window.zepoGame) {
    picture = await window.zepoGame.readPicture();
  } else {
    const canvas = document.getElementById('screen');
    picture = { rgba: canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data,
      width: canvas.width };
  }
  if (!picture) return null;
  const { rgba: data, width } = picture;
  for (let y = bottom - 1; y >= top; y -= 1) {
    let sum = 0, count = 0;
    for (let x = 0; x < width; x += 1) {
      const i = 4 * (y * width + x);
      if (Math.abs(data[i] - arrow[0]) < 8 && Math.abs(data[i + 1] - arrow[1]) < 8 &&
          Math.abs(data[i + 2] - arrow[2]) < 8) {
        sum += x;
        count += 1;
      }
    }
    if (count >= 3) return sum / count;
  }
  return null;
}

async function shortTouch(page, fingers, zone) {
  await fingers.press(9, zone);
  await page.waitForTimeout(kShortTouch);
  await fingers.lift(9);
}

const riding = (page) => page.evaluate(() => window.zepoStats.screen === 'ride');

// Plays one ride on a page that shows the title with the touch controls up.
export async function playNaively(page, strategy) {
  const fingers = await fingersOn(page);
  for (const next of ['instructions0', 'instructions1', 'instructions2', 'ride']) {
    await page.waitForTimeout(800);
    await fingers.tap('#screen');
    await page.waitForFunction((name) => window.zepoStats.screen === name, next, { timeout: 10000 });
  }
  const started = Date.now();
  let turn = 0;
  while (await riding(page) && Date.now() - started < kMaxSeconds * 1000) {
    if (strategy === 'alternating') {
      await shortTouch(page, fingers, turn % 2 === 0 ? '#steer-left' : '#steer-right');
      turn += 1;
      await page.waitForTimeout(700);
    } else {
      const arrowX = await page.evaluate(nearestArrow, [kAheadRows, kArrow]);
      const riderX = ((await page.evaluate(() => window.zepoStats.riderX)) || 0) >> kPixelShift;
      if (arrowX !== null && Math.abs(arrowX - riderX) > 6) {
        await shortTouch(page, fingers, arrowX < riderX ? '#steer-left' : '#steer-right');
        await page.waitForTimeout(400);
      } else {
        await page.waitForTimeout(100);
      }
    }
  }
  const seconds = (Date.now() - started) / 1000;
  const { deliveries, score } = await page.evaluate(() => window.zepoStats);
  return { seconds, papers: deliveries, score };
}

// Every strategy, each on a fresh page of its own on a phone held sideways.
export async function naiveTouchRides(browser, url, phone) {
  const results = {};
  for (const strategy of kStrategies) {
    const context = await browser.newContext(phone);
    try {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.zepoStats && window.zepoStats.screen === 'title', null, { timeout: 60000 });
      await page.touchscreen.tap(4, phone.viewport.height - 4);
      results[strategy] = await playNaively(page, strategy);
    } finally {
      await context.close();
    }
  }
  return results;
}

export function describeRide({ seconds, papers, score }) {
  return `${seconds.toFixed(1)} s, ${papers === undefined ? `papers not told (score ${score})` : `${papers} papers`}`;
}
