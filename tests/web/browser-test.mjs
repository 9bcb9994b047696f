// The browser test: the web build in headless Chromium on a phone's screen with touch, played as a player
// would. From the main menu it taps its way into the first level (the first tap starts the sound), taps to
// launch a ball, drags a joystick, opens the menu, turns the phone, takes a photo (which the browser
// downloads), opens
// a second tab to see the saved preferences kept, makes a level in the editor and reloads the page to find it
// there, and takes screenshots on the way. It fails on any console error, frames that stop, or a touch that does nothing.
// usage: node browser-test.mjs BUILD_WEB_DIR SHOTS_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serveFolder, launchBrowser, openPhonePage, withoutFullscreen, phone, gameState, sleep, waitFor, check,
         failures, tap, screenRect, tapObject, screenshots } from './harness.mjs';

const [webDir, shotsDir] = process.argv.slice(2);
if (!webDir || !shotsDir) {
  console.error('usage: node browser-test.mjs BUILD_WEB_DIR SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });
const shot = screenshots(shotsDir);
const prefsFile = '/home/web_user/.config/rubble/preferences.json';

const objectNamed = (state, name) => state.objects.find((o) => o.name === name && o.active);
const launched = (state, name) => state.objects.filter((o) => o.name === name && o.path === name && o.active).length;
const widget = (object, type) => object?.widgets.find((w) => w.type === type);

// Loads the page and waits until the game draws frames; the milliseconds to the first frame.
async function openGame(page, url) {
  const start = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const first = await waitFor('the first frame', async () => {
    const s = await gameState(page);
    return s && s.frame > 0 ? s : null;
  }, 30000);
  const ms = Date.now() - start;
  const later = await waitFor('more frames', async () => {
    const s = await gameState(page);
    return s && s.frame >= first.frame + 10 ? s : null;
  }, 30000);
  return { ms, state: later };
}

// Taps the middle of the object `name`; false when it is not on the screen.
// Taps `name` once it is on the screen: a tap's effect (a dialog opening) shows only at the game's next frame,
// which may come late on a busy machine.
async function tapWhenShown(page, name, timeoutMs = 5000) {
  const shown = await waitFor(name, async () => {
    const r = await screenRect(page, name);
    return r && r.width > 0 && r.height > 0;
  }, timeoutMs).then(() => true, () => false);
  return shown && tapObject(page, name);
}

async function waitForScene(page, name, timeoutMs = 10000) {
  return waitFor(`scene ${name}`, async () => {
    const s = await gameState(page);
    return s && s.scene === name ? s : null;
  }, timeoutMs).then(() => true, () => false);
}

// The size and the spread of colours of a PNG file (8-bit RGB or RGBA, unfiltered rows read as they come:
// enough to tell a real picture from a blank one).
function readPng(file) {
  const bytes = fs.readFileSync(file);
  if (bytes.subarray(1, 4).toString() !== 'PNG') return null;
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at + 8 <= bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.subarray(at + 4, at + 8).toString();
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]] ?? 0;
    } else if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const pixels = zlib.inflateSync(Buffer.concat(idat));
  const colours = new Set();
  const stride = 1 + width * channels;
  for (let y = 0; y < height; y += 7)
    for (let x = 0; x < width; x += 7) colours.add(pixels.readUIntBE(y * stride + 1 + x * channels, 3));
  return { width, height, colours: colours.size };
}

// The phone's keyboard: the page's hidden input has the focus, the game has a text field being edited, and
// the text of the name dialog's field.
const textEntryFocused = (page) => page.evaluate(() => document.activeElement?.id === 'textEntry');
const gameEditing = (page) => page.evaluate(() => Module._rubble_text_field_focused() !== 0);
async function nameFieldText(page) {
  return widget(objectNamed(await gameState(page), 'fileNameInput'), 'InputField')?.text;
}

// The field shows `expected` within a few frames, and still shows it a few frames later (no key arrives twice).
async function fieldShows(page, expected, how) {
  const seen = await waitFor(`"${expected}"`, async () => (await nameFieldText(page)) === expected, 5000)
    .catch(() => false);
  await sleep(300);
  const text = await nameFieldText(page);
  return check(seen && text === expected, `${how} puts it in the field once ("${text}", wanted "${expected}")`);
}

// Types the name into the tapped name field the ways a phone and a desktop do: keys typed on the page's hidden
// input, text a phone's keyboard inserts and composes, Backspace, and keys that reach the game past that input.
async function typeLevelName(page, name) {
  const [first, rest] = [name.slice(0, name.indexOf(' ')), name.slice(name.indexOf(' '))];
  check(await textEntryFocused(page), 'a tap on a text field focuses the page\'s input, which opens a phone\'s keyboard');
  check(await waitFor('the field', () => gameEditing(page), 5000).catch(() => false), 'the game edits the field');
  await page.keyboard.type(first);
  await fieldShows(page, first, 'typing keys');
  await page.keyboard.sendCharacter(rest.slice(0, 2));
  await fieldShows(page, first + rest.slice(0, 2), 'text the keyboard inserts');
  // A word composed key by key, then committed, as a phone's keyboard with suggestions does.
  const cdp = await page.target().createCDPSession();
  for (let n = 3; n < rest.length; ++n) {
    const part = rest.slice(2, n);
    await cdp.send('Input.imeSetComposition', { text: part, selectionStart: part.length, selectionEnd: part.length });
  }
  await cdp.send('Input.insertText', { text: rest.slice(2) });
  await cdp.detach();
  await fieldShows(page, name, 'a composed word');
  await page.keyboard.type('xy');
  await page.keyboard.press('Backspace');
  await fieldShows(page, name + 'x', 'two keys and a Backspace');
  // The page's input loses the focus (a desktop window left and came back): keys reach the game through SDL.
  await page.evaluate(() => document.getElementById('textEntry').blur());
  await page.keyboard.press('Backspace');
  await fieldShows(page, name, 'Backspace through SDL');
  const field = 'DialogBoxAdd/Panel/fileNameInput';
  check(await tapObject(page, field) && await textEntryFocused(page), 'a second tap focuses the page\'s input again');
  await page.keyboard.press('Enter');
  check(await waitFor('the end of editing', async () => !await gameEditing(page) && !await textEntryFocused(page),
                      5000).catch(() => false), 'Enter ends editing and takes the focus from the page\'s input');
  check(await tapObject(page, field) && await textEntryFocused(page) &&
        await waitFor('the field', () => gameEditing(page), 5000).catch(() => false),
        'a tap on the field edits it again');
  // The phone's keyboard takes the lower part of the screen: the page is resized for it (the viewport's
  // interactive-widget), and the dialog lays itself out again above the keyboard.
  const full = page.viewport();
  const visible = 230;
  await page.setViewport({ ...full, height: visible });
  const above = await waitFor('the dialog above the keyboard', async () => {
    const r = await screenRect(page, field);
    return r && r.y >= 0 && r.y + r.height <= visible ? r : null;
  }, 5000).catch(() => null);
  check(above !== null, `the field being typed in stays above the keyboard (${JSON.stringify(await screenRect(page, field))})`);
  await shot(page, 'editor-new-level-keyboard-landscape');
  check(await gameEditing(page), 'the field is still being edited');
  await page.setViewport(full);
  await sleep(500);
  check(await nameFieldText(page) === name, `the name stays (${await nameFieldText(page)})`);
}

// The game's layout audit of the screen as it stands: every control at least 48 dp, text at least 12 dp,
// nothing clipped, overlapping or outside the safe area.
async function auditLayout(page, label) {
  const report = JSON.parse(await page.evaluate(() => Module.ccall('rubble_layout_audit', 'string')) || '{}');
  const problems = (report.problems || []).map((p) => `${p.rule}: ${p.object} (${p.detail})`);
  return check(!report.error && report.controls > 0 && problems.length === 0,
               `the layout audit passes ${label} (${report.error || `${report.controls} controls, ` +
               `${problems.length} problems`})${problems.length ? ':\n  ' + problems.join('\n  ') : ''}`);
}

async function openMenuAndTap(page, button) {
  if (!await tapObject(page, 'openMenu')) return false;
  await waitFor('the menu', async () => objectNamed(await gameState(page), 'MenuPanel'), 5000).catch(() => null);
  await sleep(200);
  return tapObject(page, button);
}

const server = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubble-web-test-'));
let browser = null;
let status = 0;
let console_ = [];
let problems_ = [];
try {
  browser = await launchBrowser(profile);
  const { page, problems, lines } = await openPhonePage(browser, phone.portrait);
  await withoutFullscreen(page);
  console_ = lines;
  problems_ = problems;
  const opened = await openGame(page, server.url);
  console.log(`     first frame after ${opened.ms} ms`);
  check(opened.state.scene === 'MainMenu', `the game opens at the main menu (${opened.state.scene})`);
  await shot(page, 'main-menu-portrait');

  // Sound waits for the first touch on a phone. Headless Chromium lets it play at once whatever the autoplay
  // flag, so the test holds it back as a phone would, and the first touch must start it.
  const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio context');
  await page.evaluate(() => Module.SDL2?.audioContext?.suspend());
  check(await audioState() === 'suspended', `the sound waits for a touch (${await audioState()})`);

  // As a player: "Play", then the first level's button, then the level loads behind its bar.
  check(await tapObject(page, 'playButton') && await waitForScene(page, 'LevelMenu'),
        'a tap on Play opens the level menu');
  check(await waitFor('sound', async () => (await audioState()) === 'running', 5000).catch(() => false),
        `the first touch starts the sound (${await audioState()})`);
  await sleep(300);
  await shot(page, 'level-menu-portrait');
  check(await tapObject(page, 'Level1Button') && await waitForScene(page, 'PlayScene', 30000),
        'a tap on the first level opens the play scene');
  const pieces = await waitFor('the level', async () => {
    const st = await gameState(page);
    const n = st.objects.filter((o) => o.tag === 'element' && o.active).length;
    return n > 0 && !objectNamed(st, 'loadingBar') ? n : null;
  }, 30000).catch(() => 0);
  check(pieces > 0, `the level is built (${pieces} pieces)`);
  await sleep(1500);  // the pieces settle
  await auditLayout(page, 'on the play screen in portrait');

  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css: [innerWidth, innerHeight], ratio: devicePixelRatio };
  });
  check(canvas.width === canvas.css[0] * canvas.ratio && canvas.height === canvas.css[1] * canvas.ratio,
        `the canvas fills the screen at the pixel ratio (${canvas.width}x${canvas.height})`);
  await shot(page, 'play-portrait');


  // A tap in the open sky launches the selected weapon, a small ball.
  const before = launched(await gameState(page), 'SmallBall(Clone)');
  await tap(page, phone.portrait.width / 2, phone.portrait.height * 0.3);
  const after = await waitFor('the ball', async () => {
    const n = launched(await gameState(page), 'SmallBall(Clone)');
    return n > before ? n : null;
  }, 10000).catch(() => before);
  check(after === before + 1, `a tap launches one ball (${before} before, ${after} after)`);
  await sleep(500);
  await shot(page, 'play-portrait-ball');

  // Dragging the turn joystick pushes it and turns the camera.
  const stick = await screenRect(page, 'fixedJoystick');
  if (check(stick !== null, 'the turn joystick is on the screen')) {
    const camBefore = objectNamed(await gameState(page), 'Main Camera');
    const cx = stick.x + stick.width / 2, cy = stick.y + stick.height / 2;
    await page.touchscreen.touchStart(cx, cy);
    for (let i = 1; i <= 5; ++i) { await page.touchscreen.touchMove(cx + i * 8, cy); await sleep(30); }
    await sleep(600);
    const held = await gameState(page);
    await page.touchscreen.touchEnd();
    const axes = widget(objectNamed(held, 'fixedJoystick'), 'Joystick');
    check(axes && axes.x > 0.3, `the joystick follows the finger (x ${axes?.x})`);
    const camAfter = objectNamed(await gameState(page), 'Main Camera');
    const moved = JSON.stringify([camBefore.position, camBefore.rotation]) !==
                  JSON.stringify([camAfter.position, camAfter.rotation]);
    check(moved, `the camera turns (${camBefore.rotation} to ${camAfter.rotation})`);
    await sleep(100);
    await shot(page, 'play-portrait-turned');
  }
  check(await page.evaluate(() => scrollX === 0 && scrollY === 0 && visualViewport.scale === 1),
        'the page neither scrolls nor zooms under a finger');

  // The pause menu opens from its button at the top left.
  const menuButton = await screenRect(page, 'openMenu');
  if (check(menuButton !== null, 'the menu button is on the screen')) {
    await tap(page, menuButton.x + menuButton.width / 2, menuButton.y + menuButton.height / 2);
    const menu = await waitFor('the menu', async () => objectNamed(await gameState(page), 'MenuPanel'), 5000)
      .catch(() => null);
    check(menu !== null, 'a tap on the menu button opens the menu');
    await sleep(300);
    await shot(page, 'menu-portrait');
    await auditLayout(page, 'on the pause menu in portrait');

    // Turned sideways, the canvas follows the new screen.
    await page.setViewport(phone.landscape);
    await sleep(1500);
    const turned = await page.evaluate(() => [document.getElementById('canvas').width, innerWidth * devicePixelRatio]);
    check(turned[0] === turned[1], `the canvas follows the rotation (${turned[0]} wide)`);
    await shot(page, 'menu-landscape');
    await auditLayout(page, 'on the pause menu turned sideways');
    const close = await screenRect(page, 'closeMenu');
    if (close) await tap(page, close.x + close.width / 2, close.y + close.height / 2);
    await waitFor('the menu to close', async () => !objectNamed(await gameState(page), 'MenuPanel'), 5000)
      .catch(() => check(false, 'the menu closes'));
    await sleep(300);
    await shot(page, 'play-landscape');
    await auditLayout(page, 'on the play screen turned sideways');
  }

  // Photo mode from the pause menu: a tap on the open screen hands the picture to the browser as a download
  // of the canvas's size. The downloads go to a folder of the test's own.
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'rubble-web-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  try {
    check(await openMenuAndTap(page, 'openPhotoMode') &&
          await waitFor('photo mode', async () => objectNamed(await gameState(page), 'photoControls'), 5000)
            .catch(() => false), 'the menu opens photo mode');
    await sleep(300);
    await shot(page, 'photo-mode-landscape');
    const size = await page.evaluate(() => [document.getElementById('canvas').width,
                                            document.getElementById('canvas').height]);
    await tap(page, phone.landscape.width / 2, phone.landscape.height / 2);
    const photo = await waitFor('the download', () => {
      const done = fs.readdirSync(downloads).filter((f) => f.endsWith('.png'));
      return done.length ? path.join(downloads, done[0]) : null;
    }, 10000).catch(() => null);
    if (check(photo !== null, `a tap in photo mode offers a PNG download (${fs.readdirSync(downloads)})`)) {
      const picture = readPng(photo);
      check(picture && picture.width === size[0] && picture.height === size[1],
            `the photo has the canvas's size (${picture?.width}x${picture?.height}, canvas ${size})`);
      check(picture && picture.colours > 50, `the photo shows the scene (${picture?.colours} colours)`);
    }
    const told = await waitFor('the message', async () => {
      const m = objectNamed(await gameState(page), 'photoMessage');
      return m ? m : null;
    }, 5000).catch(() => null);
    check(told !== null, 'photo mode says the photo was saved');
    check(await tapObject(page, 'closePhotoMode') &&
          await waitFor('play', async () => !objectNamed(await gameState(page), 'photoControls'), 5000)
            .catch(() => false), 'photo mode closes');
  } finally {
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'default' });
    fs.rmSync(downloads, { recursive: true, force: true });
  }

  // The first start wrote the preferences through the atomic write, which flushed them to IndexedDB.
  const flushed = await waitFor('the stored files', () => page.evaluate(() =>
    Module.rubbleStorage.completedFlushes > 0 && Module.rubbleStorage.idle), 10000).catch(() => false);
  check(flushed, 'the saved preferences reach the browser storage');
  const written = await page.evaluate((f) => Module.FS.readFile(f, { encoding: 'utf8' }), prefsFile);

  const framesBefore = (await gameState(page)).frame;
  await sleep(1000);
  check((await gameState(page)).frame > framesBefore, 'frames keep coming');
  check(problems.length === 0, `no console errors${problems.length ? ':\n  ' + problems.join('\n  ') : ''}`);

  // A second tab, opened while the first still runs (so nothing but the flush after the save has stored
  // the file), finds the saved file as it was. It is turned sideways, for the main menu in landscape, which
  // it names (without it the tab would open the level that the first one, hidden now, was playing).
  const again = await openPhonePage(browser, phone.landscape);
  await withoutFullscreen(again.page);
  console_ = again.lines;
  problems_ = again.problems;
  const menuUrl = server.url + '?arg=--scene&arg=MainMenu';
  await openGame(again.page, menuUrl);
  await shot(again.page, 'main-menu-landscape');
  const kept = await again.page.evaluate((f) => {
    try { return Module.FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; }
  }, prefsFile);
  check(kept !== null && kept === written, 'the saved preferences are there after a reload');
  check(await again.page.evaluate(() => Module.rubbleStorage.completedFlushes === 0),
        'a start with saved preferences writes nothing');
  await page.close();

  // A level made in the editor's menu is stored at once: a reload of the page right after finds it listed.
  const levelName = 'Browser tower';
  const levelRow = async (p) => objectNamed(await gameState(p), levelName);
  check(await tapObject(again.page, 'editorButton') && await waitForScene(again.page, 'EditorMenu'),
        'a tap on the level editor opens its menu');
  await sleep(300);
  await shot(again.page, 'editor-menu-landscape');
  check(await tapObject(again.page, 'AddFile') && await tapWhenShown(again.page, 'DialogBoxAdd/Panel/fileNameInput'),
        'New level asks for a name');
  await typeLevelName(again.page, levelName);
  await shot(again.page, 'editor-new-level-landscape');
  // Turned upright mid-dialog, and back: the dialog stays open with the typed name, and lays itself out for
  // each orientation.
  await auditLayout(again.page, 'on the New level dialog in landscape');
  await again.page.setViewport(phone.portrait);
  check(await waitFor('the portrait canvas', () => again.page.evaluate(() =>
    document.getElementById('canvas').width === innerWidth * devicePixelRatio && innerHeight > innerWidth), 5000)
    .catch(() => false), 'the canvas follows the turn to portrait');
  await sleep(500);
  await shot(again.page, 'editor-new-level-portrait');
  check(Boolean(objectNamed(await gameState(again.page), 'DialogBoxAdd')), 'the New level dialog stays open on turning');
  check(await nameFieldText(again.page) === levelName,
        `the typed name survives the turn (${await nameFieldText(again.page)})`);
  await auditLayout(again.page, 'on the New level dialog turned upright');
  await again.page.setViewport(phone.landscape);
  await sleep(1000);
  check(await nameFieldText(again.page) === levelName, 'the typed name survives the turn back');
  await auditLayout(again.page, 'on the New level dialog turned back');
  const flushesBefore = await again.page.evaluate(() => Module.rubbleStorage.completedFlushes);
  check(await tapWhenShown(again.page, 'DialogBoxAdd/Panel/yesButton') &&
        await waitFor('the new row', () => levelRow(again.page), 10000).catch(() => false),
        'the new level is listed');
  check(!await textEntryFocused(again.page), 'closing the dialog takes the focus from the page\'s text input');
  const dataPath = (await gameState(again.page)).objects
    .map((o) => o.components?.addFileEditor?.persistentDataPath).find(Boolean);
  check(await waitFor('the flush', () => again.page.evaluate((n) => Module.rubbleStorage.completedFlushes > n &&
                                                              Module.rubbleStorage.idle, flushesBefore), 5000)
          .catch(() => false), 'saving the level flushes it to the browser storage');
  await again.page.reload({ waitUntil: 'load' });
  await openGame(again.page, menuUrl);
  const stored = await again.page.evaluate((f) => {
    try { return Module.FS.readFile(f, { encoding: 'utf8' }).length; } catch (e) { return -1; }
  }, `${dataPath}/${levelName}`);
  check(stored > 0, `the level file is there after a reload (${dataPath}/${levelName}: ${stored} bytes)`);
  check(await tapObject(again.page, 'editorButton') && await waitForScene(again.page, 'EditorMenu') &&
        await waitFor('the row', () => levelRow(again.page), 5000).catch(() => false),
        'the editor lists the level after a reload');
  await shot(again.page, 'editor-menu-after-reload-landscape');
  check(again.problems.length === 0,
        `no console errors after the reload${again.problems.length ? ':\n  ' + again.problems.join('\n  ') : ''}`);
  await again.page.close();
} catch (e) {
  failures.push(String(e.stack || e));
  console.log(`FAIL ${e.stack || e}`);
} finally {
  await browser?.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`--- the page's console\n${console_.join('\n')}\n---`);
  if (problems_.length) console.log(`--- problems\n${problems_.join('\n')}\n---`);
  console.log(`browser test: ${failures.length} failed`);
  status = 1;
} else {
  console.log('browser test: all passed');
}
process.exit(status);
