// How fast the page is, for one build or for a baseline and a build side by
// side in the same run (each figure taken from both in turn, so both meet
// the same machine): the game's frame as WebAssembly (the browser build's
// test ride run by node, build-web/bench/web_ride_bench.js) beside the native
// frame of ride_bench; the longest main-thread task from navigation to the
// running title at 4x CPU throttling; the game frames a second of the test
// ride at 4x, 6x and 10x on a phone held sideways (844 x 390, touch); what
// Chromium's processes spend on the waiting title and on a ride
// (present_cost.mjs), and beside them what a picture of the game's size
// costs the browser with no game at all (its --floor); how far naive touch
// play gets (touch_play.mjs); Lighthouse's phone and desktop performance,
// best of three. A measurement, not a test: it prints figures and passes or
// fails nothing.
//
//   node page_speed.mjs WEB_DIR [OUT_DIR] [--baseline BASELINE_WEB_DIR] [--native NATIVE_BUILD_DIR]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { lighthouseScores } from './lighthouse_scores.mjs';
import { serveDirectory } from './static_server.mjs';
import { launchChromium } from './chromium.mjs';
import { kPhoneSideways, longestStartTask, throttledRideRate } from './throttled_page.mjs';
import { describeRide, naiveTouchRides } from './touch_play.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kThrottlings = [4, 6, 10];
const kRideSeconds = 10;
const kRuns = 3;

function parseArguments(argv) {
  const options = { positional: [] };
  for (let i = 0; i < argv.length; i += 1) {
    if (argv[i] === '--baseline' || argv[i] === '--native') options[argv[i].slice(2)] = argv[++i];
    else options.positional.push(argv[i]);
  }
  return options;
}
const options = parseArguments(process.argv.slice(2));
const [webDir, outDir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-speed-'))] = options.positional;
if (!webDir) {
  console.error('usage: node page_speed.mjs WEB_DIR [OUT_DIR] [--baseline BASELINE_WEB_DIR] [--native NATIVE_BUILD_DIR]');
  process.exit(2);
}
const builds = options.baseline ? [['baseline', options.baseline], ['build', webDir]] : [['build', webDir]];
const label = (name) => name.padEnd(8);

// node's best of kRuns whole test rides; null when the build has no benchmark.
function webFrame(dir) {
  const bench = path.join(dir, '..', 'bench', 'web_ride_bench.js');
  if (!fs.existsSync(bench) || !options.native) return null;
  let best = null;
  for (let run = 0; run < kRuns; run += 1) {
    const result = spawnSync(process.execPath, [bench, options.native], { encoding: 'utf8' });
    const found = /per_frame=([\d.]+)us yield_per_frame=([\d.]+)us/.exec(result.stdout);
    if (found && (!best || Number(found[1]) < best.frame)) best = { frame: Number(found[1]), yield: Number(found[2]) };
  }
  return best;
}

function nativeFrame() {
  const bench = options.native && path.join(options.native, 'bench', 'ride_bench');
  if (!bench || !fs.existsSync(bench)) return null;
  const result = spawnSync(bench, ['--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true'],
    { encoding: 'utf8' });
  const found = /_median\b.*per_frame=([\d.]+)us/.exec(result.stdout);
  return found ? Number(found[1]) : null;
}

const servers = Object.fromEntries(await Promise.all(builds.map(async ([name, dir]) => [name, await serveDirectory(dir)])));
const urlOf = (name) => `${servers[name].url}/index.html`;
try {
  console.log('== the game\'s frame: the test ride, WebAssembly in node against native');
  const native = nativeFrame();
  console.log(native === null ? 'native    no ride_bench (--native NATIVE_BUILD_DIR)' : `native    ${native.toFixed(2)} us a frame (median of 3)`);
  for (const [name, dir] of builds) {
    const web = webFrame(dir);
    console.log(web === null ? `${label(name)}  no web_ride_bench beside the page` :
      `${label(name)}  ${web.frame.toFixed(2)} us a frame${native ? ` (${(web.frame / native).toFixed(2)} x native)` : ''}, ` +
      `${web.yield.toFixed(2)} us a yield to the event loop (best of ${kRuns})`);
  }

  const browser = await launchChromium();
  try {
    console.log('== the longest main-thread task from navigation to the running title, 4x CPU throttling, 844 x 390 touch');
    for (let run = 0; run < kRuns; run += 1) {
      for (const [name] of builds) {
        const { longest, count, tasks } = await longestStartTask(browser, urlOf(name), 4);
        console.log(`${label(name)}  ${longest} ms (${count} over 50 ms: ${tasks.join(', ') || 'none'})`);
      }
    }
    console.log(`== game frames a second over ${kRideSeconds} s of the test ride, 844 x 390 touch (the game's own pace: 70)`);
    for (const rate of kThrottlings) {
      for (const [name] of builds) {
        const { fps, screen } = await throttledRideRate(browser, urlOf(name), rate, kRideSeconds);
        console.log(`${label(name)}  ${rate}x: ${fps.toFixed(1)}${screen === 'ride' ? '' : ` (ended on ${screen})`}`);
      }
    }
    console.log('== naive touch play, 844 x 390 touch, unthrottled: short touches only (touch_play.mjs)');
    for (const [name] of builds) {
      const rides = await naiveTouchRides(browser, urlOf(name), kPhoneSideways);
      for (const [strategy, ride] of Object.entries(rides)) console.log(`${label(name)}  ${strategy}: ${describeRide(ride)}`);
    }
  } finally {
    await browser.close();
  }

  console.log('== what Chromium spends (shares of one core, 960 x 720, unthrottled)');
  for (const [name, dir] of builds) {
    const cost = spawnSync(process.execPath, [path.join(here, 'present_cost.mjs'), dir], { encoding: 'utf8' });
    for (const line of cost.stdout.trim().split('\n')) console.log(`${label(name)}  ${line}`);
  }
  // Beside them, what the same picture costs with no game at all.
  const floor = spawnSync(process.execPath, [path.join(here, 'present_cost.mjs'), '--floor'], { encoding: 'utf8' });
  console.log(`${label('floor')}  ${floor.stdout.trim()}`);

  console.log(`== Lighthouse performance, best of ${kRuns}`);
  for (const [name] of builds) {
    const reports = path.join(outDir, name);
    fs.mkdirSync(reports, { recursive: true });
    const lighthouse = await lighthouseScores(urlOf(name), reports, kRuns);
    for (const [profile, { scores, losing, performanceRuns }] of Object.entries(lighthouse)) {
      console.log(`${label(name)}  ${profile}: ${scores.performance} (runs: ${performanceRuns.join(', ')})`);
      for (const audit of losing.filter((a) => a.startsWith('performance'))) console.log(`            points lost: ${audit}`);
    }
  }
  console.log(`reports in ${outDir}`);
} finally {
  for (const server of Object.values(servers)) server.close();
}
