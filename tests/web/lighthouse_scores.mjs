// Lighthouse on the page, in the machine's own Chromium (headless), with its
// phone and its desktop profile: the category scores (0..100) and, for every
// category short of 100, the audits that cost it points. Each profile is run
// runCount times and the run with the best performance kept: performance is
// simulated from the tasks the page ran, which a busy machine draws out, so
// it is a figure to print, never a verdict (Lighthouse's own advice on
// variance is the best of several runs). The other categories read the page
// itself and do not depend on the machine's load.
import fs from 'node:fs';
import path from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse, { desktopConfig } from 'lighthouse';
import { chromiumArgs, findChromium } from './chromium.mjs';

const kProfiles = [['phone', undefined], ['desktop', desktopConfig]];
function scoresOf(lhr) {
  const scores = {};
  const losing = [];
  for (const [id, category] of Object.entries(lhr.categories)) {
    scores[id] = Math.round(category.score * 100);
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1) losing.push(`${id}: ${ref.id} (${audit.score})`);
    }
  }
  return { scores, losing };
}

export async function lighthouseScores(url, outDir, runCount) {
  // Chromium refuses its sandbox to root (as Playwright knows, and CI is root).
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const chrome = await chromeLauncher.launch({ chromePath: findChromium(),
    chromeFlags: ['--headless=new', ...sandbox, ...chromiumArgs] });
  const results = {};
  try {
    for (const [profile, config] of kProfiles) {
      const runs = [];
      while (runs.length < runCount) {
        const run = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
        runs.push({ report: run.report, ...scoresOf(run.lhr) });
      }
      const best = runs.reduce((a, b) => (b.scores.performance > a.scores.performance ? b : a));
      fs.writeFileSync(path.join(outDir, `lighthouse-${profile}.json`), best.report);
      results[profile] = { scores: best.scores, losing: best.losing,
        performanceRuns: runs.map((run) => run.scores.performance) };
    }
  } finally {
    await chrome.kill();
  }
  return results;
}
