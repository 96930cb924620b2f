// The real online table for a test: die-zepo-server of the native build on a
// free port of the loopback address, with a fresh SQLite file in folder and
// the page of webDir; more server options may follow. Resolves once the
// server says where it listens.
import { spawn } from 'node:child_process';
import path from 'node:path';

export async function startTableServer(nativeBuild, folder, webDir, moreOptions = []) {
  const process = spawn(path.join(nativeBuild, 'src/server/die-zepo-server'),
    ['--port', '0', '--database', path.join(folder, 'rides.sqlite'), '--web', webDir, ...moreOptions],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let out = '';
    process.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /listening on http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (match) resolve(Number(match[1]));
    });
    process.on('exit', () => reject(new Error(`die-zepo-server ended: ${out}`)));
  });
  return { process, port };
}
