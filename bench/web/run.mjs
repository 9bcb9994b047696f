// The web benchmark in headless Chromium: the stress scene's frame (median and 99th percentile) in the browser
// against the native build, run before and after it in the same run; the gzipped download (wasm_gzip_kb on the
// last line: the page, its loader, the wasm and the data together); the time from page load to the game's
// first frame on a phone screen, with an empty cache, and what the server (scripts/web-server.py, as
// `scripts/web --serve` runs it) sent for that first visit (wire_kb); and the main thread's work for each
// 1/60 s of play on the real game page at pixel ratio 3, level 8 in the earthquake's first 4 s
// (main_thread_ms: all its animation callbacks, over the game time their fixed steps covered), against the
// native frame of 1/60 s over the same 4 s of the same level (native_quake_ms, bench/web/QuakeWorkload) in the
// same run. The line before gives the
// browser's median frame as it ran (quake_frame_ms) with its fixed steps a frame, and the engine's frame
// and the drawing (quake_game_ms, quake_draw_ms, per 1/60 s too).
// usage: node run.mjs BUILD_WEB_DIR NATIVE_BENCH_WEB_EXE
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { serveFolder, launchBrowser, openPhonePage, withoutFullscreen, phone } from '../../tests/web/harness.mjs';

const [webDir, nativeExe] = process.argv.slice(2);
const gzipKb = (file) => zlib.gzipSync(fs.readFileSync(path.join(webDir, file)), { level: 9 }).length / 1024;

function native() {
  const line = execFileSync(nativeExe, { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } }).toString().trim();
  const figures = Object.fromEntries(line.split(/\s+/).map((kv) => kv.split('=')).map(([k, v]) => [k, Number(v)]));
  return figures;
}

// Times every animation callback from before the page's first script: the main thread's work in each frame
// is the sum of the callbacks of that frame (the game's frame, and the page's own small ones).
function timeAnimationFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.frameWork = [];
  let current = null;
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      callback(time);
    } finally {
      const ms = performance.now() - start;
      if (current && current.time === time) current.ms += ms;
      else frameWork.push(current = { time, ms });
    }
  });
}

// Level 8 with the earthquake on, at pixel ratio 3: the main thread's milliseconds for each 1/60 s of the
// quake's first `steps` physics steps.
async function quakeMainThreadMs(browser, url, steps) {
  const { page, problems } = await openPhonePage(browser, { ...phone.portrait, deviceScaleFactor: 3 });
  await withoutFullscreen(page);  // which would keep the bottom edge's touches from the game (tests/web/harness)
  await page.evaluateOnNewDocument(timeAnimationFrames);
  await page.goto(url + '?arg=--level&arg=8', { waitUntil: 'load' });
  const state = () => page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun && Module.ccall)
    ? JSON.parse(Module.ccall('rubble_state', 'string')) : null);
  const rect = (name) => page.evaluate((n) => JSON.parse(Module.ccall('rubble_screen_rect', 'string',
                                                                       ['string', 'number'], [n, devicePixelRatio]) || 'null'), name);
  const tap = async (name) => {
    const r = await rect(name);
    if (!r) throw new Error(`${name} is not on the screen`);
    await page.touchscreen.touchStart(r.x + r.width / 2, r.y + r.height / 2);
    await new Promise((done) => setTimeout(done, 120));
    await page.touchscreen.touchEnd();
    await new Promise((done) => setTimeout(done, 300));
  };
  const until = async (what, probe) => {
    for (let i = 0; i < 600; ++i) {
      const s = await state();
      if (s && probe(s)) return s;
      await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error(`the quake page: timed out waiting for ${what}`);
  };
  await until('level 8', (s) => s.scene === 'PlayScene' && s.objects.some((o) => o.tag === 'element'));
  // Along the weapon bar to the earthquake, one tap at a time (each waits for the bar to move: a busy machine
  // draws few frames), then its switch.
  const kEarthquake = 11;
  const weapon = async () => (await state()).statics['Weapon.selectedWeapon'];
  for (let i = 0; i < 30 && await weapon() !== kEarthquake; ++i) {
    const was = await weapon();
    await tap('arrowRight');
    for (let w = 0; w < 30 && await weapon() === was; ++w) await new Promise((done) => setTimeout(done, 100));
  }
  await until('the earthquake switch', (s) => s.objects.some((o) => o.name === 'buttonDeclencher' && o.active));
  await tap('buttonDeclencher');
  await until('the quake', (s) => s.objects.some((o) => o.name === 'buttonDeclencher' &&
                                                       o.widgets.some((w) => w.type === 'Toggle' && w.isOn)));
  // From the quake's start, the frames that ran its first `steps` fixed steps: the same stretch of game time
  // as the native run (whose 240 frames of 1/60 s are 200 steps from the switch on).
  const start = await page.evaluate(() => ({ callbacks: frameWork.length,
                                             frame: Module.ccall('rubble_frame_count', 'number') }));
  const partsSince = () => page.evaluate((from) => {
    const n = Module.ccall('rubble_frame_count', 'number') - from;
    return JSON.parse(Module.ccall('rubble_frame_parts', 'string', ['number'], [n]));
  }, start.frame);
  let parts;
  for (let t = 0; ; ++t) {
    parts = await partsSince();
    if (parts.steps.reduce((a, b) => a + b, 0) >= steps) break;
    if (t > 3000) throw new Error('the quake page: too few physics steps');
    await new Promise((done) => setTimeout(done, 100));
  }
  let frames = 0;
  for (let sum = 0; sum < steps; ++frames) sum += parts.steps[frames];
  const pick = (values) => values.slice(0, frames);
  parts = { game: pick(parts.game), draw: pick(parts.draw), steps: pick(parts.steps) };
  // Each animation callback's work in those frames (the game's frame and the page's own small callbacks).
  const work = await page.evaluate((from, n) => frameWork.slice(from, from + n).map((f) => f.ms),
                                   start.callbacks, frames);
  if (problems.length) throw new Error(problems.join('\n'));
  await page.close();
  // A slow frame runs more fixed steps (a step for each 0.02 s of game time that passed), so a frame's
  // milliseconds alone compare unequal work: the main thread's work is taken per 1/60 s of game time, as the
  // native frame is timed.
  const sum = (values) => values.reduce((a, b) => a + b, 0);
  const per60th = (ms) => ms / (sum(parts.steps) * 0.02 * 60);
  return { ms: per60th(sum(work)), frameMs: median(work), gameMs: per60th(sum(parts.game)),
           drawMs: per60th(sum(parts.draw)), stepsPerFrame: sum(parts.steps) / frames };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Waits until the server has sent nothing more for `quietMs`; what it sent in all.
async function settledBytes(server, quietMs) {
  let last = -1;
  while (server.sentBytes() !== last) {
    last = server.sentBytes();
    await new Promise((done) => setTimeout(done, quietMs));
  }
  return last;
}

const before = native();
const server = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubble-web-bench-'));
const browser = await launchBrowser(profile);
let result;
try {
  // First frame: navigation start to the first frame the game has run.
  const game = await openPhonePage(browser, phone.portrait);
  await game.page.goto(server.url, { waitUntil: 'load' });
  const firstFrameMs = await game.page.waitForFunction(() => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module.ccall) return false;
    return Module.ccall('rubble_frame_count', 'number') > 0 ? performance.now() : false;
  }, { polling: 'raf', timeout: 120000 }).then((h) => h.jsonValue());
  const wireBytes = await settledBytes(server, 1500);  // the service worker's own fetches included
  await game.page.close();
  const quake = await quakeMainThreadMs(browser, server.url, 200);

  const bench = await openPhonePage(browser, phone.portrait);
  await bench.page.goto(server.url + 'bench/bench.html', { waitUntil: 'load' });
  await bench.page.waitForFunction(() => typeof Module !== 'undefined' && Module.benchFrameMs !== undefined,
                                   { polling: 500, timeout: 600000 });
  const web = await bench.page.evaluate(() => ({ frameMs: Module.benchFrameMs, p99Ms: Module.benchP99Ms,
                                                 frames: Module.benchFrames }));
  const problems = [...game.problems, ...bench.problems];
  if (problems.length) throw new Error(problems.join('\n'));
  result = { firstFrameMs, web, wireBytes, quake };
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
const after = native();

const nativeMs = (before.native_frame_ms + after.native_frame_ms) / 2;
const nativeQuakeMs = (before.native_quake_ms + after.native_quake_ms) / 2;
const nativeP99 = (before.native_p99_ms + after.native_p99_ms) / 2;
// The whole download is every file the page fetches: the page, its loader, the wasm and the packed data, which
// are all the files at the top of the build folder (the benchmark's own page lives in bench/).
const pageFiles = fs.readdirSync(webDir, { withFileTypes: true })
  .filter((e) => e.isFile() && !/\.(br|gz)$/.test(e.name)).map((e) => e.name);
for (const needed of ['index.html', 'rubble.js', 'rubble.wasm', 'rubble.data'])
  if (!pageFiles.includes(needed)) throw new Error(`${needed} is missing from ${webDir}`);
const download = pageFiles.reduce((kb, f) => kb + gzipKb(f), 0);
const f = (v) => v.toFixed(3);
console.log(`frames=${result.web.frames} p99_ms=${f(result.web.p99Ms)} native_p99_ms=${f(nativeP99)} ` +
            `native_runs_ms=${f(before.native_frame_ms)},${f(after.native_frame_ms)} ` +
            `wasm_only_gzip_kb=${gzipKb('rubble.wasm').toFixed(0)} data_gzip_kb=${gzipKb('rubble.data').toFixed(0)} ` +
            `native_quake_ms=${f(nativeQuakeMs)} native_quake_runs_ms=${f(before.native_quake_ms)},${f(after.native_quake_ms)} ` +
            `quake_frame_ms=${f(result.quake.frameMs)} quake_steps_per_frame=${f(result.quake.stepsPerFrame)} ` +
            `quake_game_ms=${f(result.quake.gameMs)} quake_draw_ms=${f(result.quake.drawMs)}`);
console.log(`frame_ms=${f(result.web.frameMs)} native_frame_ms=${f(nativeMs)} ratio=${f(result.web.frameMs / nativeMs)} ` +
            `wasm_gzip_kb=${download.toFixed(0)} first_frame_ms=${result.firstFrameMs.toFixed(0)} ` +
            `wire_kb=${(result.wireBytes / 1024).toFixed(0)} main_thread_ms=${f(result.quake.ms)} ` +
            `main_thread_ratio=${f(result.quake.ms / nativeQuakeMs)}`);
