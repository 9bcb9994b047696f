// The browser's storage under a crash at each point of its flush: after a completed save the game flushes
// its home folder to IndexedDB (app/web/persistence.js). Here the tab's renderer is killed at each point of
// that flush, and a fresh tab then finds each saved file whole in the store: the version before the save or
// the one after, and the one after once the store said the flush was committed.
//
// The points of a flush, in order: "read" (the flush asks for the stored list, nothing written yet),
// "write" (its one read-write transaction is open with every put issued, not committed) and "committed"
// (the transaction's complete event). Points inside the transaction between two puts need no run of their
// own: nothing of a transaction is stored before it commits, so they leave what "write" leaves.
// Two saves: the game's first start, which saves the preferences through its atomic write (old: no file),
// and a replacement of that file made as the atomic write makes it (temporary file, rename over) followed
// by the game's flush (old: the first version).
// usage: node storage-test.mjs BUILD_WEB_DIR (POINTS=read,write runs only those points)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveFolder, launchBrowser, openPhonePage, phone, sleep, waitFor, check, failures } from './harness.mjs';

const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node storage-test.mjs BUILD_WEB_DIR');
  process.exit(2);
}
const home = '/home/web_user';
const prefsFile = `${home}/.config/rubble/preferences.json`;
const points = ['read', 'write', 'committed'];

// Runs in the tab before the game: counts the flushes made once the game runs, and at the planned point of
// the planned flush (window.rubbleCrashPlan, which the test may change) asks the test to kill the tab and
// lets the flush go no further.
function crashHook(plan) {
  window.rubbleCrashPlan = plan;
  window.rubbleFlushes = 0;
  let stopped = false;
  let puts = 0;  // of the planned flush
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.rubbleFlushes === window.rubbleCrashPlan.flush) ++puts;
    return put.apply(this, args);
  };
  const reached = (point) => {
    const p = window.rubbleCrashPlan;
    if (stopped || window.rubbleFlushes !== p.flush || point !== p.point) return;
    stopped = true;
    let content = null;
    try { content = Module.FS.readFile(p.file, { encoding: 'utf8' }); } catch (e) { /* no file */ }
    window.rubbleCrashNow(point, content, puts);
  };
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    // The start's own read of the store comes before the game runs.
    if (typeof Module === 'undefined' || !Module.calledRun) return transaction.call(this, stores, mode, ...rest);
    if (stopped) throw new Error('the tab is being killed');
    if (mode !== 'readwrite') {
      ++window.rubbleFlushes;
      reached('read');
      return transaction.call(this, stores, mode, ...rest);
    }
    const t = transaction.call(this, stores, mode, ...rest);
    t.addEventListener('complete', () => reached('committed'));
    const p = window.rubbleCrashPlan;
    if (window.rubbleFlushes === p.flush && p.point === 'write') {
      // Keeps the transaction open (a read after each read) until the tab dies; the flush issues its puts
      // in this same task, before the microtask runs.
      const store = t.objectStore(Array.isArray(stores) ? stores[0] : stores);
      const keepOpen = () => { store.count().onsuccess = keepOpen; };
      keepOpen();
      queueMicrotask(() => reached('write'));
    }
    return t;
  };
}

// What the store holds for `file`, read in a page of the game's origin in which the game does not run.
async function stored(browser, url, file) {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (r) => r.respond({ status: 200, contentType: 'text/html', body: '<!doctype html><p>store' }));
  await page.goto(url + 'store', { waitUntil: 'load' });
  const text = await page.evaluate((dbName, key) => new Promise((resolve, reject) => {
    const open = indexedDB.open(dbName);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(null); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        const entry = get.result;
        resolve(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
        db.close();
      };
      get.onerror = () => reject(get.error);
    };
  }), home, file);
  await page.close();
  return text;
}

// The game running in a tab, with the crash plan in it; resolves when the first start's flush is done, or
// when the tab was killed at the planned point.
async function startGame(browser, url, plan, crashed) {
  const { page } = await openPhonePage(browser, phone.portrait);
  const cdp = await page.target().createCDPSession();
  await page.exposeFunction('rubbleCrashNow', (point, content, puts) => {
    crashed.point = point;
    crashed.puts = puts;
    crashed.content = content;
    cdp.send('Page.crash').catch(() => {});
  });
  await page.evaluateOnNewDocument(crashHook, plan);
  const died = new Promise((resolve) => page.once('error', resolve));
  page.goto(url, { waitUntil: 'load' }).catch(() => {});
  const flushed = waitFor('the first flush', () => page.evaluate(() =>
    typeof Module !== 'undefined' && Module.rubbleStorage && Module.rubbleStorage.completedFlushes > 0 &&
    Module.rubbleStorage.idle).catch(() => false), 60000);
  await Promise.race([died, flushed.catch(() => {})]);
  return page;
}

const server = await serveFolder(webDir);
const started = Date.now();
try {
  for (const save of ['first start', 'replacement']) {
    for (const point of (process.env.POINTS ? process.env.POINTS.split(',') : [...points, 'none'])) {
      const what = `${save}, killed at ${point === 'none' ? 'no point (the flush completes)' : `"${point}"`}`;
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubble-storage-'));
      const browser = await launchBrowser(profile);
      try {
        const crashed = {};
        const first = save === 'first start';
        const plan = { file: prefsFile, flush: first ? 1 : 0, point: first ? point : null };
        const page = await startGame(browser, server.url, plan, crashed);
        let before = null;
        let after;
        if (first) {
          after = 'content' in crashed ? crashed.content :
            await page.evaluate((f) => Module.FS.readFile(f, { encoding: 'utf8' }), prefsFile);
        } else {
          before = await stored(browser, server.url, prefsFile);
          // The atomic write's steps on the browser's file system, then the game's flush after a save.
          const flushesBefore = await page.evaluate(() => Module.rubbleStorage.completedFlushes);
          after = await page.evaluate((f, at) => {
            window.rubbleCrashPlan.flush = window.rubbleFlushes + 1;
            window.rubbleCrashPlan.point = at;
            const text = JSON.stringify({ sounds: 0, replaced: 'a'.repeat(5000) }, null, 2) + '\n';
            const temp = f.replace(/[^/]*$/, '.preferences.json.tmp-1-0');
            Module.FS.writeFile(temp, text);
            Module.FS.rename(temp, f);
            return text;
          }, prefsFile, point);
          // Not awaited: the tab may die inside it.
          page.evaluate(() => { Module.rubbleStorage.flush(); }).catch(() => {});
          if (point === 'none') {
            await waitFor('the flush', () => page.evaluate((n) => Module.rubbleStorage.completedFlushes > n &&
                                                           Module.rubbleStorage.idle, flushesBefore), 10000);
          } else {
            await waitFor('the kill', () => crashed.point, 10000).catch(() => {});
          }
        }
        console.log(`     ${what}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
        if (point !== 'none') {
          check(crashed.point === point, `${what}: the tab was killed at the point`);
          if (point === 'write') check(crashed.puts > 0, `${what}: ${crashed.puts} puts were issued before`);
          await sleep(200);
        } else {
          await page.close();
        }
        const now = await stored(browser, server.url, prefsFile);
        const show = (t) => (t === null ? 'no file' : `${t.length} bytes`);
        const mustBeNew = point === 'committed' || point === 'none';
        check(now === after || (!mustBeNew && now === before),
              `${what}: the store holds ${show(now)} (before ${show(before)}, after ${show(after)})` +
              (mustBeNew ? ', the new version' : ''));
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  }
} catch (e) {
  check(false, `the storage test ran to its end (${e.stack || e})`);
} finally {
  await server.close();
}
console.log(`storage test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
if (failures.length) {
  console.error(`${failures.length} check(s) failed`);
  process.exit(1);
}
