// A static server for the page, on the loopback address only. A request that
// finds no file is remembered; a file can be served with other content (as a
// new build would bring it).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.txt': 'text/plain' };

export async function serveDirectory(directory) {
  const dir = path.resolve(directory);
  const missing = [];
  const replaced = new Map();
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, path.normalize(name));
    const type = types[path.extname(file)] || 'application/octet-stream';
    if (replaced.has(name)) {
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
      response.end(replaced.get(name));
      return;
    }
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      missing.push(request.url);
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    missing,
    replace: (name, content) => replaced.set(name, content),
    close: () => server.close(),
  };
}
