// The web benchmark in headless Chromium: the stress scene's frame (median and 99th percentile) in the browser
// against the native build, run before and after it in the same run; the gzipped download (wasm_gzip_kb on the
// last line: the page, its loader, the wasm and the data together); and the time from
// page load to the game's first frame on a phone screen, with an empty cache.
// usage: node run.mjs BUILD_WEB_DIR NATIVE_BENCH_WEB_EXE
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { serveFolder, launchBrowser, openPhonePage, phone } from '../../tests/web/harness.mjs';

const [webDir, nativeExe] = process.argv.slice(2);
const gzipKb = (file) => zlib.gzipSync(fs.readFileSync(path.join(webDir, file)), { level: 9 }).length / 1024;

function native() {
  const line = execFileSync(nativeExe, { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } }).toString().trim();
  const figures = Object.fromEntries(line.split(/\s+/).map((kv) => kv.split('=')).map(([k, v]) => [k, Number(v)]));
  return figures;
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
  await game.page.close();

  const bench = await openPhonePage(browser, phone.portrait);
  await bench.page.goto(server.url + 'bench/bench.html', { waitUntil: 'load' });
  await bench.page.waitForFunction(() => typeof Module !== 'undefined' && Module.benchFrameMs !== undefined,
                                   { polling: 500, timeout: 600000 });
  const web = await bench.page.evaluate(() => ({ frameMs: Module.benchFrameMs, p99Ms: Module.benchP99Ms,
                                                 frames: Module.benchFrames }));
  const problems = [...game.problems, ...bench.problems];
  if (problems.length) throw new Error(problems.join('\n'));
  result = { firstFrameMs, web };
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
const after = native();

const nativeMs = (before.native_frame_ms + after.native_frame_ms) / 2;
const nativeP99 = (before.native_p99_ms + after.native_p99_ms) / 2;
// The whole download is every file the page fetches: the page, its loader, the wasm and the packed data, which
// are all the files at the top of the build folder (the benchmark's own page lives in bench/).
const pageFiles = fs.readdirSync(webDir, { withFileTypes: true }).filter((e) => e.isFile()).map((e) => e.name);
for (const needed of ['index.html', 'rubble.js', 'rubble.wasm', 'rubble.data'])
  if (!pageFiles.includes(needed)) throw new Error(`${needed} is missing from ${webDir}`);
const download = pageFiles.reduce((kb, f) => kb + gzipKb(f), 0);
const f = (v) => v.toFixed(3);
console.log(`frames=${result.web.frames} p99_ms=${f(result.web.p99Ms)} native_p99_ms=${f(nativeP99)} ` +
            `native_runs_ms=${f(before.native_frame_ms)},${f(after.native_frame_ms)} ` +
            `wasm_only_gzip_kb=${gzipKb('rubble.wasm').toFixed(0)} data_gzip_kb=${gzipKb('rubble.data').toFixed(0)}`);
console.log(`frame_ms=${f(result.web.frameMs)} native_frame_ms=${f(nativeMs)} ratio=${f(result.web.frameMs / nativeMs)} ` +
            `wasm_gzip_kb=${download.toFixed(0)} first_frame_ms=${result.firstFrameMs.toFixed(0)}`);
