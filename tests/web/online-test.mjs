// The online screens from the browser: our own game server on loopback with its TLS, allowing the page's
// origin, and the web build's online menu reaching it through the browser's fetch. The browser trusts the
// server's key alone (by its hash), not every certificate. On the account screen a tap on the name field
// focuses the page's input for the phone's keyboard, and the text inserted there reaches the field. The
// account registered there then finds a shared level in the community list with its thumbnail (fetched and
// decoded in the browser) in portrait and landscape, and votes for it.
// usage: node online-test.mjs BUILD_WEB_DIR RUBBLE_SERVER_BINARY SHOTS_DIR
import fs from 'node:fs';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { execFileSync, spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { serveFolder, launchBrowser, openPhonePage, withoutFullscreen, phone, gameState, sleep, waitFor, check,
         failures, tap, screenRect } from './harness.mjs';

const [webDir, serverExe, shotsDir] = process.argv.slice(2);
if (!webDir || !serverExe || !shotsDir) {
  console.error('usage: node online-test.mjs BUILD_WEB_DIR RUBBLE_SERVER_BINARY SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const active = (state, name) => state?.objects.some((o) => o.name === name && o.active);

// The server's certificate from scripts/server-cert, and the hash of its public key that Chromium is told to
// trust.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rubble-web-online-'));
execFileSync(path.join(root, 'scripts/server-cert'), [work], { stdio: 'ignore' });
const publicKey = execFileSync('openssl', ['x509', '-pubkey', '-noout', '-in', path.join(work, 'server.pem')]);
const der = execFileSync('openssl', ['pkey', '-pubin', '-outform', 'der'], { input: publicKey });
const spki = execFileSync('openssl', ['dgst', '-sha256', '-binary'], { input: der }).toString('base64');

const site = await serveFolder(webDir);
const origin = site.url.replace(/\/$/, '');
const server = spawn(serverExe, ['--listen', '127.0.0.1:0', '--cert', path.join(work, 'server.pem'),
                                 '--key', path.join(work, 'server.key'), '--db', path.join(work, 'users.db'),
                                 '--allow-origin', origin], { stdio: ['ignore', 'pipe', 'pipe'] });
const serverLog = [];
readline.createInterface({ input: server.stderr }).on('line', (l) => serverLog.push(l));
const port = await new Promise((resolve, reject) => {
  const lines = readline.createInterface({ input: server.stdout });
  lines.once('line', (l) => resolve(Number((l.match(/(\d+)\s*$/) || [])[1])));
  server.once('exit', (code) => reject(new Error(`rubble-server exited (${code}): ${serverLog.join('\n')}`)));
});
console.log(`     rubble-server on port ${port}, page at ${site.url}`);

// A request to the server as another player's device would make it (trusting the test's authority).
function ask(method, address, body = '', headers = {}) {
  return new Promise((resolve, reject) => {
    const req = https.request(`https://127.0.0.1:${port}${address}`,
                              { method, headers, ca: fs.readFileSync(path.join(work, 'ca.pem')) }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve(Buffer.concat(parts).toString()));
    });
    req.on('error', reject);
    req.end(body);
  });
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubble-web-online-profile-'));
let browser = null;
let problems = [];

// Taps the middle of the object `name` (or "Parent/child") once it is on the screen; false when it never shows.
async function tapWhenShown(page, name) {
  const rect = await waitFor(name, async () => {
    const r = await screenRect(page, name);
    return r && r.width > 0 && r.height > 0 ? r : null;
  }, 10000).catch(() => null);
  if (!rect) return false;
  await tap(page, rect.x + rect.width / 2, rect.y + rect.height / 2);
  return true;
}

try {
  // Another player shares a level with the thumbnail the game drew of it (the fuzz corpus keeps one).
  const registered = await ask('GET', '/create_user.php?username=level_maker');
  const maker = registered.match(/^success:([0-9a-f]{32})\//)?.[1];
  const sharedLevel = fs.readFileSync(path.join(root, 'resources/levels/Level22.txt'));
  const shared = maker && await ask('POST', '/upload_level.php?name=Spire', sharedLevel,
                                    { 'X-Rubble-User': maker, 'Content-Type': 'text/plain' });
  const pictured = maker && await ask('POST', '/upload_thumbnail.php?name=Spire',
                                      fs.readFileSync(path.join(root, 'tests/fuzz/corpus/thumbnails/spire')),
                                      { 'X-Rubble-User': maker, 'Content-Type': 'image/jpeg' });
  if (shared !== 'success:stored' || pictured !== 'success:stored')
    throw new Error(`the shared level was not stored: ${shared}, ${pictured}`);

  browser = await launchBrowser(profile, [`--ignore-certificate-errors-spki-list=${spki}`]);
  const opened = await openPhonePage(browser, phone.portrait);
  problems = opened.problems;
  const page = opened.page;
  await withoutFullscreen(page);
  const serverUrl = `https://127.0.0.1:${port}`;
  await page.goto(`${site.url}?arg=--server&arg=${encodeURIComponent(serverUrl)}`, { waitUntil: 'load' });
  await waitFor('the main menu', async () => (await gameState(page))?.scene === 'MainMenu', 30000);
  check(await tapWhenShown(page, 'onlineButton'), 'the main menu shows Online');
  check(await waitFor('the online menu', async () => (await gameState(page))?.scene === 'OnlineMenu', 10000)
    .catch(() => false), 'a tap on Online opens the online menu');
  const shown = await waitFor('the status', async () => {
    const s = await gameState(page);
    return ['messageOkPanel', 'messageFailPanel', 'messageMaintenancePanel'].find((n) => active(s, n));
  }, 15000).catch(() => 'nothing');
  check(shown === 'messageOkPanel', `the online menu finds the server open (${shown})`);
  await sleep(300);
  await page.screenshot({ path: path.join(shotsDir, 'online-menu-portrait.png') });
  console.log(`     screenshot ${path.join(shotsDir, 'online-menu-portrait.png')}`);
  check(serverLog.some((l) => / GET \/ 200$/.test(l)), 'the server answered the page\'s status request');

  // A phone player names the account with the phone's keyboard: a tap on the field focuses the page's input.
  check(await tapWhenShown(page, 'openAccount') &&
        await waitFor('the account screen', async () => active(await gameState(page), 'BeforeRegister'), 15000)
          .catch(() => false), 'My account opens the registration form');
  const name = 'phone_player';
  const fieldText = async () => (await gameState(page))?.objects
    .find((o) => o.active && o.path.endsWith('BeforeRegister/inputField'))
    ?.widgets.find((w) => w.type === 'InputField')?.text;
  check(await tapWhenShown(page, 'BeforeRegister/inputField') &&
        await page.evaluate(() => document.activeElement?.id === 'textEntry'),
        'a tap on the name field focuses the page\'s input');
  await page.keyboard.sendCharacter(name);
  check(await waitFor('the name', async () => (await fieldText()) === name, 5000).catch(() => false),
        `the name reaches the field (${await fieldText()})`);
  await page.screenshot({ path: path.join(shotsDir, 'online-account-name-portrait.png') });
  console.log(`     screenshot ${path.join(shotsDir, 'online-account-name-portrait.png')}`);

  // Registered, the player opens the community list: the shared level's row shows its thumbnail.
  check(await tapWhenShown(page, 'registerButton') &&
        await waitFor('the registration', async () => active(await gameState(page), 'AfterRegister'), 15000)
          .catch(() => false), 'the name is registered');
  check(await tapWhenShown(page, 'backButton') &&
        await waitFor('the online menu', async () => active(await gameState(page), 'messageOkPanel'), 15000)
          .catch(() => false), 'Back returns to the online menu');
  const rowPart = async (part) => (await gameState(page))?.objects
    .some((o) => o.active && o.path.endsWith(`Spire/thumbnail/${part}`));
  check(await tapWhenShown(page, 'openCommunity') &&
        await waitFor('the thumbnail', async () => rowPart('picture'), 15000).catch(() => false),
        'the community list shows the shared level with its thumbnail');
  for (const [viewport, name] of [[phone.portrait, 'community-portrait'], [phone.landscape, 'community-landscape']]) {
    await page.setViewport(viewport);
    await sleep(500);
    await page.screenshot({ path: path.join(shotsDir, `${name}.png`) });
    console.log(`     screenshot ${path.join(shotsDir, `${name}.png`)}`);
  }
  check(await tapWhenShown(page, 'Spire/voteLevel') &&
        await waitFor('the vote', async () => rowPart('voted'), 10000).catch(() => false),
        'a vote from the browser is counted');
  check(problems.length === 0, `no console errors${problems.length ? ':\n  ' + problems.join('\n  ') : ''}`);
} catch (e) {
  failures.push(String(e.stack || e));
  console.log(`FAIL ${e.stack || e}`);
} finally {
  await browser?.close();
  server.kill('SIGTERM');
  await new Promise((r) => (server.exitCode !== null ? r() : server.once('exit', r)));
  await site.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`--- the server's log\n${serverLog.join('\n')}\n---`);
  console.log(`online test: ${failures.length} failed`);
  process.exit(1);
}
console.log('online test: all passed');
