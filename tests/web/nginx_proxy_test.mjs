// The online table behind Debian's nginx over HTTPS, as docs/hosting.md sets
// it up: the shipped site configuration (data/server/nginx-site.conf) with a
// self-signed certificate for 127.0.0.1, in front of the real server. In a
// real Chromium that takes the certificate as valid (its key is allowed by
// its SPKI hash, for this test only) the page is a secure context: its
// service worker registers, an offline reload still starts the game, and a
// ride played in the page is sent to the table through nginx and listed.
// Besides: HTTP/2, compression, the caching headers, the request limit, and
// the client's address as nginx passes it on, whatever the client claims.
//
//   node nginx_proxy_test.mjs WEB_DIR NATIVE_BUILD_DIR OUT_DIR
import { execFileSync, spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import https from 'node:https';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createChecks, testFolders, waitFor } from './checks.mjs';
import { launchChromium } from './chromium.mjs';
import { onScreen, rideIntoTheTable } from './page_ride.mjs';
import { startTableServer } from './table_server.mjs';

const [webDir, nativeBuild, outDir] = testFolders('nginx_proxy_test.mjs');
const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { check, finish } = createChecks();
const serverProgram = path.join(nativeBuild, 'src/server/die-zepo-server');

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-nginx-'));
fs.chmodSync(folder, 0o755);

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A certificate for the address 127.0.0.1, and its key's SPKI hash, the form
// Chromium's allow list takes.
const cert = path.join(folder, 'cert.pem');
const key = path.join(folder, 'key.pem');
execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1',
  '-nodes', '-days', '2', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
  '-keyout', key, '-out', cert], { stdio: 'ignore' });
const spki = crypto.createHash('sha256')
  .update(new crypto.X509Certificate(fs.readFileSync(cert)).publicKey.export({ type: 'spki', format: 'der' }))
  .digest('base64');

// The real server, believing X-Forwarded-For from nginx only.
const { process: server, port: serverPort } =
  await startTableServer(nativeBuild, folder, webDir, ['--trusted-proxy', '127.0.0.1']);

// The shipped site, moved onto this test's ports, certificate and server.
const httpsPort = await freePort();
const httpPort = await freePort();
const site = fs.readFileSync(path.join(sourceDir, 'data/server/nginx-site.conf'), 'utf8')
  .replace(/^\s*listen \[::\]:.*$/gm, '')
  .replace('listen 80;', `listen 127.0.0.1:${httpPort};`)
  .replace('listen 443 ssl http2;', `listen 127.0.0.1:${httpsPort} ssl http2;`)
  .replace(/ssl_certificate .*;/, `ssl_certificate ${cert};`)
  .replace(/ssl_certificate_key .*;/, `ssl_certificate_key ${key};`)
  .replaceAll('server 127.0.0.1:8470;', `server 127.0.0.1:${serverPort};`);
check(!/server 127\.0\.0\.1:8470|listen 443|letsencrypt/.test(site), 'the shipped site configuration is moved onto the test ports');
fs.writeFileSync(path.join(folder, 'site.conf'), site);
for (const temp of ['body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']) {
  fs.mkdirSync(path.join(folder, temp), { mode: 0o777 });
  fs.chmodSync(path.join(folder, temp), 0o777);
}
fs.writeFileSync(path.join(folder, 'nginx.conf'), `
pid ${folder}/nginx.pid;
error_log ${folder}/error.log;
worker_processes 1;
events { worker_connections 256; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${folder}/access.log;
  client_body_temp_path ${folder}/body;
  proxy_temp_path ${folder}/proxy;
  fastcgi_temp_path ${folder}/fastcgi;
  uwsgi_temp_path ${folder}/uwsgi;
  scgi_temp_path ${folder}/scgi;
  include ${folder}/site.conf;
}
`);
const nginxProgram = fs.existsSync('/usr/sbin/nginx') ? '/usr/sbin/nginx' : 'nginx';
execFileSync(nginxProgram, ['-t', '-p', folder, '-c', path.join(folder, 'nginx.conf')], { stdio: 'inherit' });
const nginx = spawn(nginxProgram, ['-p', folder, '-c', path.join(folder, 'nginx.conf'), '-g', 'daemon off;'],
  { stdio: 'inherit' });
const origin = `https://127.0.0.1:${httpsPort}`;

// One request past Chromium, with the certificate this test made.
function request(pathName, { method = 'GET', headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const sent = https.request(`${origin}${pathName}`, { method, headers, ca: fs.readFileSync(cert) }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
    });
    sent.on('error', reject);
    sent.end(body);
  });
}
for (let i = 0; i < 100; i += 1) {
  try {
    await request('/api/build');
    break;
  } catch {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const browser = await launchChromium([`--ignore-certificate-errors-spki-list=${spki}`]);
try {
  // What nginx adds to the server's answers.
  const plain = await request('/', { headers: {} });
  check(plain.status === 200 && plain.headers['strict-transport-security'], 'the page comes over HTTPS with HSTS');
  check(plain.headers['cache-control'] === 'no-cache', `the page itself is looked at anew (${plain.headers['cache-control']})`);
  const program = await request('/die-zepo.js', { headers: { 'Accept-Encoding': 'gzip' } });
  check(program.headers['content-encoding'] === 'gzip', 'the program is sent compressed');
  check(/max-age=3600/.test(program.headers['cache-control'] || ''), `the program may be kept an hour (${program.headers['cache-control']})`);
  const worker = await request('/service-worker.js');
  check(worker.headers['cache-control'] === 'no-cache', 'the service worker is looked at anew');
  const table = await request('/api/table');
  check(table.status === 200 && table.headers['cache-control'] === 'no-cache', 'the API answers through nginx, never from a cache');
  const redirect = await new Promise((resolve) => {
    net.connect(httpPort, '127.0.0.1', function () {
      this.write('GET /index.html HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n');
      let text = '';
      this.on('data', (chunk) => { text += chunk; });
      this.on('end', () => resolve(text));
    });
  });
  check(/^HTTP\/1\.1 301/.test(redirect) && redirect.includes(`Location: https://127.0.0.1/index.html`),
    'plain HTTP is sent on to HTTPS');
  const huge = await request('/api/rides', { method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: Buffer.alloc(5 << 20, 0x20) });
  check(huge.status === 413, `a request over 4 MiB stops at nginx (${huge.status})`);

  const context = await browser.newContext({ viewport: { width: 1560, height: 720 } });
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  check(await waitFor(page, onScreen('title'), 'the title'), 'the page through nginx shows the title');
  check(await page.evaluate(() => window.isSecureContext && location.protocol === 'https:'), 'the page is a secure context over HTTPS');
  check(await page.evaluate(() => performance.getEntriesByType('navigation')[0].nextHopProtocol) === 'h2',
    'the page came over HTTP/2');
  check(await waitFor(page, async () => {
    const names = await caches.keys();
    return names.length === 1 && !!navigator.serviceWorker.controller;
  }, 'the service worker', 30), 'the service worker registers over HTTPS and keeps the offline copy');
  await context.setOffline(true);
  await page.reload();
  check(await waitFor(page, onScreen('title'), 'the title offline', 30), 'offline, a reload still starts the game');
  await context.setOffline(false);
  await page.reload();
  check(await waitFor(page, onScreen('title'), 'the title'), 'online again, the game starts');
  check(await waitFor(page, () => {
    const toggle = document.querySelector('#online-toggle');
    return toggle && toggle.offsetParent !== null;
  }, 'the online table', 10), 'the page offers the online table');

  await rideIntoTheTable(page, check, 'Tls Rider');
  await page.locator('#online-send').click();
  check(await waitFor(page, () => window.zepoOnline.answer !== null, 'the answer', 120), 'the server answers through nginx');
  const answer = await page.evaluate(() => window.zepoOnline.answer);
  check(answer.status === 200 && answer.body.name === 'Tls Rider' && answer.body.place === 1,
    `the ride is listed on place 1 (${JSON.stringify(answer.body)})`);
  check(await waitFor(page, () => (window.zepoOnline.rides || []).length === 1, 'the list'), 'the page lists the table');
  check((await page.locator('#online-rides').innerText()).includes('Tls Rider'), 'the list shows the ride');
  await page.screenshot({ path: path.join(outDir, 'nginx-listed.png') });
  await context.close();

  // A client that claims another address is known by the one nginx saw; the
  // server's log and answer carry nginx's id of the request.
  const recording = await request(`/api/rides/${answer.body.id}/recording`);
  const claimed = await request('/api/rides', { method: 'POST',
    headers: { 'Content-Type': 'application/json', 'X-Forwarded-For': '203.0.113.7' },
    body: JSON.stringify({ name: 'Claimer', recording: recording.body.toString() }) });
  check(claimed.status === 202, `the same ride sent again is stored (${claimed.status} ${claimed.body})`);
  check(/^[0-9a-f]{32}$/.test(claimed.headers['x-request-id'] || ''),
    `the answer carries nginx's request id (${claimed.headers['x-request-id']})`);
  const listed = execFileSync(serverProgram, ['--database', path.join(folder, 'rides.sqlite'), 'admin', 'list'],
    { encoding: 'utf8' });
  console.log(listed);
  const claimer = listed.split('\n').find((line) => line.includes(' Claimer'));
  check(claimer && /127\.0\.0\.1/.test(claimer) && !listed.includes('203.0.113.7'),
    'the server keeps the address nginx passed on, not the one the client claimed');
} finally {
  await browser.close();
  nginx.kill('SIGQUIT');
  server.kill('SIGTERM');
  await new Promise((resolve) => setTimeout(resolve, 500));
  fs.rmSync(folder, { recursive: true, force: true });
}
finish();
