// Shared by the browser tests and the web benchmark: a static server for build/web/ on loopback, headless
// Chromium (Debian's, driven by puppeteer-core) with a phone's screen and touch, and the tests' checks.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// Serves `folder` on 127.0.0.1 at a free port; resolves to { url, close }.
export function serveFolder(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

export const phone = {
  portrait: { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false },
  landscape: { width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
};

// Headless Chromium with software WebGL2 (SwiftShader through ANGLE). The sandbox cannot start as root.
// `extraArgs` are further command-line switches (the online test's trust in its own server's key). Everything
// the browser writes (its profile, crash reports, configuration, caches, the sound server's folders) goes into
// `profileDir`, which the caller removes.
export function launchBrowser(profileDir, extraArgs = []) {
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-breakpad',
                '--mute-audio', ...extraArgs];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const home = path.join(profileDir, 'home');
  const runtime = path.join(profileDir, 'run');
  fs.mkdirSync(home, { recursive: true });
  fs.mkdirSync(runtime, { recursive: true, mode: 0o700 });
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(profileDir, 'profile'),
    args,
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'),
           XDG_CACHE_HOME: path.join(home, '.cache'), XDG_RUNTIME_DIR: runtime,
           MESA_SHADER_CACHE_DIR: path.join(home, '.cache', 'mesa'), PULSE_RUNTIME_PATH: path.join(runtime, 'pulse') },
  });
}

// A page on the phone screen that collects console errors and page errors.
export async function openPhonePage(browser, viewport) {
  const page = await browser.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(`${m.type()}: ${text}`);
    // SwiftShader reports its slow read-backs as performance warnings, which say nothing about the game.
    if (m.type() === 'error' && !text.includes('GPU stall')) problems.push(`console error: ${text}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('error', (e) => problems.push(`page crashed: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  await page.emulate({
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 ' +
               'Mobile Safari/537.36',
    viewport,
  });
  return { page, problems, lines };
}

// The game's state dump (see app/web/BrowserProbe), or null before the game runs.
export async function gameState(page) {
  const text = await page.evaluate(() =>
    (typeof Module !== 'undefined' && Module.calledRun && Module.ccall) ? Module.ccall('rubble_state', 'string') : '');
  return text ? JSON.parse(text) : null;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `probe` every 100 ms until it gives something; rejects after `timeoutMs`.
export async function waitFor(what, probe, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// The checks of one test run: each prints its line, and a failed one is kept in `failures`.
export const failures = [];
export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
