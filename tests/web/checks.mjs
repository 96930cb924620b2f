// What every browser test shares: its three folders from the command line,
// and its tally — each check prints "ok" or "FAILED", and the run ends with
// the plain "N passed, M failed" line and the exit code that goes with it.
import fs from 'node:fs';

export function testFolders(script) {
  const [webDir, nativeBuild, outDir] = process.argv.slice(2);
  if (!webDir || !nativeBuild || !outDir) {
    console.error(`usage: node ${script} WEB_DIR NATIVE_BUILD_DIR OUT_DIR`);
    process.exit(2);
  }
  fs.mkdirSync(outDir, { recursive: true });
  return [webDir, nativeBuild, outDir];
}

export function createChecks() {
  let passes = 0;
  let failures = 0;
  return {
    check(ok, what) {
      if (ok) {
        passes += 1;
        console.log(`ok: ${what}`);
      } else {
        failures += 1;
        console.log(`FAILED: ${what}`);
      }
    },
    finish() {
      console.log(`${passes} passed, ${failures} failed`);
      process.exit(failures === 0 ? 0 : 1);
    },
  };
}

// Polls test(arg) in the page until it holds; false (said on the log) after seconds.
export async function waitFor(page, test, what, seconds = 60, arg = undefined) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await page.evaluate(test, arg)) return true;
    await page.waitForTimeout(50);
  }
  console.log(`timed out waiting for ${what}`);
  return false;
}
