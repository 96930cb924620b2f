// The page on a slow phone, as Chromium's CPU throttling makes one of this
// machine: the longest task of the page's main thread from navigation until
// the title runs, and the game frames a second of a test ride (/Radfahrt:
// the rider never crashes) on a phone held sideways. Measurements only.

export const kPhoneSideways = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
  isMobile: true, hasTouch: true };

// Every task of the main thread longer than 50 ms, as the page itself sees
// them (the Long Tasks API), kept from the first script on.
function watchLongTasks() {
  window.zepoLongTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.zepoLongTasks.push(Math.round(entry.duration));
  }).observe({ type: 'longtask', buffered: true });
}

async function throttledPage(browser, rate) {
  const context = await browser.newContext(kPhoneSideways);
  const page = await context.newPage();
  await page.addInitScript(watchLongTasks);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return { context, page };
}

const titleRuns = () => window.zepoStats && window.zepoStats.screen === 'title' &&
    window.zepoStats.presented > 10;

// The longest main-thread task (0 when none took over 50 ms) and how many
// took longer than 50 ms, from navigation until the title has been drawn a
// few times.
export async function longestStartTask(browser, url, rate) {
  const { context, page } = await throttledPage(browser, rate);
  try {
    await page.goto(url);
    await page.waitForFunction(titleRuns, null, { timeout: 120000 });
    await page.waitForTimeout(500);
    const tasks = await page.evaluate(() => window.zepoLongTasks);
    return { longest: Math.max(0, ...tasks), count: tasks.length, tasks };
  } finally {
    await context.close();
  }
}

// Game frames a second over seconds of the test ride, counted by the
// frame numbers the page drew.
export async function throttledRideRate(browser, url, rate, seconds) {
  const { context, page } = await throttledPage(browser, rate);
  try {
    await page.goto(`${url}?args=${encodeURIComponent('/Radfahrt')}`);
    await page.waitForFunction(titleRuns, null, { timeout: 120000 });
    await page.waitForTimeout(800);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zepoStats.screen === 'instructions0', null, { timeout: 30000 });
    await page.waitForTimeout(800);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.zepoStats.screen === 'ride', null, { timeout: 30000 });
    await page.waitForTimeout(1500);
    const before = await page.evaluate(() => [window.zepoStats.frame, performance.now()]);
    await page.waitForTimeout(seconds * 1000);
    const after = await page.evaluate(() => [window.zepoStats.frame, performance.now(), window.zepoStats.screen]);
    return { fps: (after[0] - before[0]) * 1000 / (after[1] - before[1]), screen: after[2] };
  } finally {
    await context.close();
  }
}
