// Shared by the browser tests and the web benchmark: a static server for build/web/ on loopback, headless
// Chromium (Debian's, driven by puppeteer-core) with a phone's screen and touch, and the tests' checks.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const serverScript = fileURLToPath(new URL('../../scripts/web-server.py', import.meta.url));

// Serves `folder` on 127.0.0.1 at a free port with the server that `scripts/web --serve` runs (compressed
// copies to browsers that take them); resolves to { url, close, sentBytes }, where sentBytes() is what the
// server has sent so far (headers and bodies).
export function serveFolder(folder) {
  let sent = 0;
  const server = spawn('python3', [serverScript, path.resolve(folder), '--port', '0', '--log-sent'],
                       { env: { ...process.env, RUBBLE_WEB_SERVER_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((done) => server.once('exit', done));
  return new Promise((resolve, reject) => {
    let text = '';
    server.on('error', reject);
    exited.then((code) => reject(new Error(`the web server stopped (exit status ${code})`)));
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const url = text.match(/ at (http:\/\/127\.0\.0\.1:\d+\/)/)?.[1];
      if (!url) return;
      server.stdout.removeAllListeners('data');
      let rest = '';
      server.stdout.on('data', (more) => {
        const lines = (rest + more).split('\n');
        rest = lines.pop();
        for (const line of lines) sent += Number(line.match(/^sent (\d+) /)?.[1] ?? 0);
      });
      resolve({
        url,
        sentBytes: () => sent,
        close: () => {
          if (server.exitCode === null && server.signalCode === null) server.kill();
          return exited;
        },
      });
    });
  });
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

// Makes the page's fullscreen request fail, as where a browser refuses it. Headless Chromium's phone grants
// it, and once the page has been in fullscreen it keeps touches within about 30 px of the bottom edge for a
// scroll of its own (uncancelable; the turn joystick sits there), so tests that play by touch go without it;
// the page test checks the request itself.
export async function withoutFullscreen(page) {
  await page.evaluateOnNewDocument(() => {
    Element.prototype.requestFullscreen = () => Promise.reject(new Error('fullscreen is off in this test'));
  });
}

// The game's state dump (see app/web/BrowserProbe), or null before the game runs.
export async function gameState(page) {
  const text = await page.evaluate(() =>
    (typeof Module !== 'undefined' && Module.calledRun && Module.ccall) ? Module.ccall('rubble_state', 'string') : '');
  return text ? JSON.parse(text) : null;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A finger that rests a moment, as a real tap does (SDL sees the press and the release in different frames).
export async function tap(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await sleep(120);
  await page.touchscreen.touchEnd();
}

// Where the active object `name` (or "Parent/child") is on the page, in CSS pixels from the top left; null
// when there is none.
export async function screenRect(page, name) {
  const text = await page.evaluate((n) => Module.ccall('rubble_screen_rect', 'string', ['string', 'number'],
                                                       [n, devicePixelRatio]), name);
  return text ? JSON.parse(text) : null;
}

// Taps the middle of `name`; false when it is not on the screen.
export async function tapObject(page, name) {
  const r = await screenRect(page, name);
  if (!r || r.width <= 0 || r.height <= 0) return false;
  await tap(page, r.x + r.width / 2, r.y + r.height / 2);
  return true;
}

// A function that writes a page's screenshot into `folder` under a name and prints where it went.
export function screenshots(folder) {
  return async (page, name) => {
    const file = path.join(folder, `${name}.png`);
    await page.screenshot({ path: file });
    console.log(`     screenshot ${file}`);
  };
}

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
