// How fast the page is in Lighthouse's eyes: the performance score of its
// phone and its desktop profile, best of three runs each, with the audits
// that cost points. A measurement, not a test: performance is simulated from
// the tasks the page ran, which a busy machine draws out, so it prints
// figures and passes or fails nothing.
//
//   node page_speed.mjs WEB_DIR [OUT_DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { lighthouseScores } from './lighthouse_scores.mjs';
import { serveDirectory } from './static_server.mjs';

const [webDir, outDir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-speed-'))] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node page_speed.mjs WEB_DIR [OUT_DIR]');
  process.exit(2);
}
const server = await serveDirectory(webDir);
try {
  const lighthouse = await lighthouseScores(`${server.url}/index.html`, outDir, 3);
  for (const [profile, { scores, losing, performanceRuns }] of Object.entries(lighthouse)) {
    console.log(`lighthouse ${profile}: performance ${scores.performance} (runs: ${performanceRuns.join(', ')})`);
    for (const audit of losing.filter((a) => a.startsWith('performance'))) console.log(`  points lost: ${audit}`);
  }
  console.log(`reports in ${outDir}`);
} finally {
  server.close();
}
