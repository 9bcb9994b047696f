// The page around the game, in headless Chromium on a phone's screen: the loading screen's bar moving over a
// slow first download of compressed files; the service worker starting the game again with the network cut;
// fullscreen on the first tap; the level being played (its pieces and the selected weapon) back after the
// page was hidden and reloaded; and no GL state read back while the game draws frames.
// usage: node page-test.mjs BUILD_WEB_DIR SHOTS_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveFolder, launchBrowser, openPhonePage, phone, gameState, sleep, waitFor, check, failures, tap,
         tapObject, screenshots } from './harness.mjs';

const [webDir, shotsDir] = process.argv.slice(2);
if (!webDir || !shotsDir) {
  console.error('usage: node page-test.mjs BUILD_WEB_DIR SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });
const shot = screenshots(shotsDir);

const inScene = (page, name, timeoutMs = 15000) => waitFor(`scene ${name}`, async () => {
  const s = await gameState(page);
  return s && s.scene === name ? s : null;
}, timeoutMs).catch(() => null);
const framesAfter = (page, frame, timeoutMs = 30000) => waitFor(`frame ${frame}`, async () => {
  const s = await gameState(page);
  return s && s.frame > frame ? s : null;
}, timeoutMs);
const piecesOf = (state) => state.objects.filter((o) => o.tag === 'element' && o.active);

// Counts, from before the page's first script, every call that reads state back from the GL: in a browser
// each is a synchronous round trip to the GPU process. (Calls the browser answers itself, such as
// getExtension or isContextLost, are not read-backs.)
function countGlReadBacks() {
  const notReadBacks = new Set(['getExtension', 'getSupportedExtensions', 'getContextAttributes', 'isContextLost']);
  window.glReadBacks = { count: 0, names: {} };
  for (const proto of [WebGL2RenderingContext.prototype, WebGLRenderingContext.prototype]) {
    for (const name of Object.getOwnPropertyNames(proto)) {
      const reads = /^(get|is)[A-Z]/.test(name) || ['readPixels', 'checkFramebufferStatus', 'clientWaitSync',
                                                    'finish'].includes(name);
      const desc = Object.getOwnPropertyDescriptor(proto, name);
      if (!reads || notReadBacks.has(name) || typeof desc.value !== 'function') continue;
      const original = desc.value;
      proto[name] = function (...args) {
        ++glReadBacks.count;
        glReadBacks.names[name] = (glReadBacks.names[name] || 0) + 1;
        return original.apply(this, args);
      };
    }
  }
}

const server = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubble-page-test-'));
const browser = await launchBrowser(profile);
let shown = { lines: [], problems: [] };
try {
  const first = await openPhonePage(browser, phone.portrait);
  shown = first;
  const { page } = first;
  await page.evaluateOnNewDocument(countGlReadBacks);

  // A first visit over a slow line: the bar moves from 0 to 100 over the whole download, which comes
  // compressed, and goes once the game draws.
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  const encodings = {};
  cdp.on('Network.responseReceived', (e) => {
    encodings[new URL(e.response.url).pathname.slice(1)] = e.response.headers['content-encoding'] ||
                                                           e.response.headers['Content-Encoding'] || 'none';
  });
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 20, downloadThroughput: 1e6, uploadThroughput: 1e6 });
  await page.goto(server.url, { waitUntil: 'load' });
  const midway = await waitFor('the bar midway', () => page.evaluate(() => {
    const s = rubbleLoader.shown;
    return s.length && s[s.length - 1] >= 10 && s[s.length - 1] <= 90;
  }), 20000).catch(() => false);
  if (midway) await shot(page, 'loading-portrait');
  const started = await framesAfter(page, 0, 60000);
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const bar = await page.evaluate(() => ({ shown: rubbleLoader.shown, width: document.getElementById('progressBar').style.width }));
  const rising = bar.shown.every((v, i) => i === 0 || v > bar.shown[i - 1]);
  check(rising && bar.shown.length >= 5 && bar.shown[0] === 0 && bar.shown.at(-1) === 100 &&
        bar.width === '100%', `the loading bar advances from 0 to 100 % (${bar.shown.length} steps: ${bar.shown.join(' ')})`);
  await waitFor('the loading screen to go', () => page.evaluate(() => document.getElementById('loading').hidden),
                5000).catch(() => {});
  check(await page.evaluate(() => document.getElementById('loading').hidden), 'the loading screen goes at the first frame');
  check(started.scene === 'MainMenu', `the game opens at the main menu (${started.scene})`);
  const big = ['rubble.js', 'rubble.wasm', 'rubble.data'];
  check(big.every((f) => ['br', 'gzip'].includes(encodings[f])),
        `the game's files come compressed (${big.map((f) => `${f}: ${encodings[f]}`).join(', ')})`);
  await cdp.detach();

  // The game's files are kept by the service worker, which controls the page.
  const kept = await waitFor('the offline files', () => page.evaluate(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    const cache = names.length === 1 ? await caches.open(names[0]) : null;
    const keys = cache ? (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)) : [];
    return ['index.html', 'rubble.js', 'rubble.wasm', 'rubble.data'].every((f) => keys.includes(f)) ? keys : false;
  }), 15000).catch(() => false);
  check(kept !== false, `the service worker keeps the game's files (${kept || 'no cache'})`);

  // Into the first level, with the weapon two steps along the bar and a ball thrown.
  check(await tapObject(page, 'playButton') && await inScene(page, 'LevelMenu'), 'Play opens the level menu');
  // That first tap asked for fullscreen and a landscape lock: headless Chromium grants the one and refuses the
  // other, so the game goes on upright.
  check(await page.evaluate(() => document.fullscreenElement === document.documentElement),
        'the first tap puts the page in fullscreen');
  check(first.lines.some((l) => l.includes('rubble: the screen stays as it is')), 'a refused landscape lock leaves the screen as it is');
  await sleep(300);
  check(await tapObject(page, 'Level1Button') && await inScene(page, 'PlayScene', 30000), 'the first level opens');
  const built = await waitFor('the level', async () => {
    const s = await gameState(page);
    return piecesOf(s).length > 0 && !s.objects.some((o) => o.name === 'loadingBar' && o.active) ? s : null;
  }, 30000);
  await sleep(1500);
  for (let i = 0; i < 2; ++i) {
    await tapObject(page, 'arrowRight');
    await sleep(300);
  }
  const chosen = (await gameState(page)).statics['Weapon.selectedWeapon'];
  check(chosen === 2, `two taps on the arrow select the third weapon (${chosen})`);
  // No GL read-backs while the level plays (the counter wraps every WebGL call that reads state back), from
  // the throw on: the ball's hit shows the level's first puff of dust, the first particles drawn, whose
  // program was made ready behind the loading screen.
  const readBacks = async () => page.evaluate(() => ({ ...glReadBacks, names: { ...glReadBacks.names } }));
  const before = await readBacks();
  await tap(page, phone.portrait.width / 2, phone.portrait.height * 0.3);
  // The ball flies for about a second and hits; the kept poses are compared once the pieces have come to rest
  // (a piece saved in mid-air falls on after the restore: velocities are not kept).
  let puffed = false;
  const lookForPuff = (s) => { puffed ||= s.objects.some((o) => o.name.startsWith('puffEffect') && o.active); };
  for (let t = 0; t < 5; ++t) {
    await sleep(500);
    lookForPuff(await gameState(page));
  }
  let settled = await gameState(page);
  await waitFor('the pieces to come to rest', async () => {
    await sleep(500);
    const now = await gameState(page);
    lookForPuff(now);
    const still = piecesOf(settled).every((p, i) => {
      const q = piecesOf(now)[i];
      return q && Math.hypot(...p.position.map((v, k) => v - q.position[k])) < 0.01;
    });
    settled = now;
    return still;
  }, 20000).catch(() => check(false, 'the pieces come to rest'));
  const frameBefore = (await gameState(page)).frame;
  await framesAfter(page, frameBefore + 30);
  const after = await readBacks();
  const newNames = Object.keys(after.names).filter((n) => after.names[n] !== before.names[n]);
  check(puffed, 'the ball\'s hit shows a puff of dust');
  check(after.count === before.count, `no GL state is read back from the throw to 30 frames after the pile settled, the first puff's frames among them (${after.count - before.count} reads: ${newNames.join(', ')})`);

  // The phone switches to another app: the page is hidden, and the game keeps the level in the storage.
  const flushes = await page.evaluate(() => Module.rubbleStorage.completedFlushes);
  const hidden = await gameState(page);
  const other = await browser.newPage();
  await other.bringToFront();
  check(await waitFor('the flush', () => page.evaluate((n) => document.visibilityState === 'hidden' &&
                                                       Module.rubbleStorage.completedFlushes > n &&
                                                       Module.rubbleStorage.idle, flushes), 10000).catch(() => false),
        'hiding the page keeps the level in the browser storage');

  // The network is cut, and the page comes back: the service worker starts the game, which opens the level
  // with its pieces where they were and the same weapon.
  await server.close();
  await page.setOfflineMode(true);
  await other.close();
  await page.bringToFront();
  await page.reload({ waitUntil: 'load' });
  // Looked at in its first frames: what the pile does after that is the physics's, not the restore's.
  const back = await framesAfter(page, 1, 30000).catch(() => null);
  check(back !== null, 'with the network cut, the page starts the game again from the service worker');
  check(back?.scene === 'PlayScene', `the game opens the level it was playing (${back?.scene})`);
  check(back?.statics['SceneLoader.levelToLoad'] === 1 && back?.statics['Weapon.selectedWeapon'] === chosen,
        `the same level and weapon (level ${back?.statics['SceneLoader.levelToLoad']}, weapon ${back?.statics['Weapon.selectedWeapon']})`);
  if (back) {
    const was = piecesOf(hidden), now = piecesOf(back);
    const moved = was.filter((p, i) => now[i] && Math.hypot(...p.position.map((v, k) => v - now[i].position[k])) > 0.2);
    const restored = piecesOf(built).length;
    check(now.length === was.length && moved.length <= was.length / 10,
          `the pieces are where they were (${now.length} of ${was.length}, ${moved.length} moved; ${restored} at the level's start)`);
    await shot(page, 'restored-level-portrait');
    await page.setViewport(phone.landscape);
    await sleep(1500);
    await shot(page, 'restored-level-landscape');
  }

  // A browser without WebAssembly SIMD (Safari before 16.4) is told why the game cannot run, and is not made
  // to download it.
  const old = await openPhonePage(browser, phone.portrait);
  await old.page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
  const asked = [];
  old.page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  await old.page.goto(server.url, { waitUntil: 'load' });
  await sleep(1000);
  const told = await old.page.evaluate(() => {
    const screen = document.getElementById('loading');
    return { failed: !screen.hidden && screen.classList.contains('failed'),
             text: document.getElementById('loadingLine').textContent };
  });
  check(told.failed && told.text.includes('WebAssembly SIMD') && told.text.includes('Safari 16.4'),
        `a browser without WebAssembly SIMD is told so (${told.failed ? 'failed' : 'not failed'}: "${told.text}")`);
  const fetched = asked.filter((p) => /rubble\.(wasm|data|js)$/.test(p));
  check(fetched.length === 0, `and downloads none of the game (${fetched.join(', ') || 'nothing'})`);
  check(old.problems.length === 0, `without errors on its console (${old.problems.join('; ')})`);
  await old.page.close();

  check(first.problems.filter((p) => !p.includes('net::ERR_INTERNET_DISCONNECTED')).length === 0,
        `no console errors${first.problems.length ? ':\n  ' + first.problems.join('\n  ') : ''}`);
} catch (e) {
  failures.push(String(e.stack || e));
  console.log(`FAIL ${e.stack || e}`);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`--- the page's console\n${shown.lines.join('\n')}\n---`);
  console.log(`page test: ${failures.length} failed`);
  process.exit(1);
}
console.log('page test: all passed');
