// Opens the served page in headless Chromium at a phone's size, plays level 1 to the win with
// touches, checks the completed panel in a screenshot, then closes the browser and opens it again
// on the same profile: the won level's rating must still be there, then installable and offline.
//     node tests/web/page-test.cjs URL OUTPUT_FOLDER [--early] [--hold-write-back]
//   --early            close the browser the moment the win is committed, before any screenshot
//   --hold-write-back  the first browser's IndexedDB refuses every write, so only what the page
//                      keeps synchronously can bring the win back
// (NODE_PATH from tools/web/npm-deps)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const positional = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const flags = new Set(process.argv.slice(2).filter((a) => a.startsWith('--')));
const [url, outDir] = positional;
const early = flags.has('--early'), holdWriteBack = flags.has('--hold-write-back');
const kJournal = 'sluice-unkept /data/sluice.db';
const root = path.resolve(__dirname, '..', '..');
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// The solutions are pixels of a 540x960 screen; the camera matches the level's width and is
// centred, so a narrower screen sees the same world scaled by width about the middle.
const kScriptWidth = 540, kScriptHeight = 960;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (or set CHROMIUM)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs in the page before its own scripts: notes the moment the won rating is committed (the
// journal write of the store's commit), and with hold, makes IndexedDB refuse every write.
function watchPage(hold) {
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    setItem.call(this, key, value);
    try {
      const row = JSON.parse(value).rows['rating_level_0'];
      if (row && row[0] >= 1) window.sluiceTestWonRating = row[0];
    } catch (e) {}
  };
  if (hold) {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('held by the page test', 'UnknownError');
    };
  }
}

async function open(profile, hold = false) {
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  // Only root needs it, and players aren't root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
  });
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.evaluateOnNewDocument(watchPage, hold);
  await page.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/120.0 Mobile Safari/537.36',
  });
  const opened = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.sluiceFirstFrameAt !== undefined, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.sluiceFirstFrameAt);
  return { browser, page, log, firstFrame, wall: Date.now() - opened };
}

async function waitForLog(session, text, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (session.log.some((l) => l.includes(text))) return true;
    await sleep(100);
  }
  throw new Error(`no "${text}" in the page's log within ${ms} ms:\n` + session.log.join('\n'));
}

async function tap(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await sleep(60);
  await page.touchscreen.touchEnd();
}

// Plays a solution file's strokes as touches, in real time from its first point.
async function playSolution(page, file) {
  const k = phone.width / kScriptWidth;
  const toScreen = (x, y) => [x * k, (y - kScriptHeight / 2) * k + phone.height / 2];
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));
  let start = null, t0 = 0;
  for (const line of lines) {
    const [at, what, x, y] = line.trim().split(/\s+/);
    const t = parseFloat(at);
    if (start === null) { start = Date.now(); t0 = t; }
    const wait = (t - t0) * 1000 - (Date.now() - start);
    if (wait > 0) await sleep(wait);
    if (what === 'down') await page.touchscreen.touchStart(...toScreen(+x, +y));
    else if (what === 'move') await page.touchscreen.touchMove(...toScreen(+x, +y));
    else if (what === 'up') await page.touchscreen.touchEnd();
  }
}

// What share of the middle of the screenshot the completed panel's light card covers.
async function panelShare(page, png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const w = img.width, h = img.height;
    const px = g.getImageData(Math.round(w * 0.2), Math.round(h * 0.35), Math.round(w * 0.6),
                              Math.round(h * 0.3)).data;
    let light = 0;
    for (let i = 0; i < px.length; i += 4)
      if (px[i] > 225 && px[i + 1] > 215 && px[i + 2] > 200) ++light;
    return light / (px.length / 4);
  }, png.toString('base64'));
}

// The store's files as the page sees them in its data folder, copied out and read by SQLite.
async function storedRows(page, copy) {
  fs.rmSync(copy, { recursive: true, force: true });
  fs.mkdirSync(copy, { recursive: true });
  const files = await page.evaluate(() => {
    const out = {};
    for (const name of Module.FS.readdir('/data'))
      // Not the log's index: the page's copy of it lives in memory, and SQLite rebuilds it.
      if (name === 'sluice.db' || name === 'sluice.db-wal') out[name] = Array.from(Module.FS.readFile('/data/' + name));
    return out;
  });
  for (const [name, bytes] of Object.entries(files))
    fs.writeFileSync(path.join(copy, name), Buffer.from(bytes));
  return readRows(path.join(copy, 'sluice.db'));
}

function readRows(file) {
  const script = 'import sqlite3,sys,json\n' +
    'c=sqlite3.connect(sys.argv[1])\nprint(json.dumps(dict(c.execute("SELECT key, value FROM kv"))))';
  return JSON.parse(execFileSync('python3', ['-c', script, file], { encoding: 'utf8' }));
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sluice-page-test-'));
  const figures = {};
  try {
    let s = await open(profile, holdWriteBack);
    figures.firstFrameMs = Math.round(s.firstFrame);
    await waitForLog(s, 'Gathering consent.', 20000);
    await sleep(1500);
    await s.page.screenshot({ path: path.join(outDir, 'consent.png') });
    // The consent form's "Consent" button, in the middle of a 390x844 screen.
    await tap(s.page, 195, 483);
    // Past the loading screen's bar and into the level.
    await sleep(4000);
    await s.page.screenshot({ path: path.join(outDir, 'level-1.png') });
    await playSolution(s.page, path.join(root, 'assets', 'Levels', 'Level (1).solution'));
    // The panel slides in and counts the stars; the rating is committed once they are in.
    const committed = await s.page.waitForFunction(() => window.sluiceTestWonRating,
                                                   { timeout: 60000, polling: 5 })
      .catch(() => { throw new Error('level 1 was not won within a minute:\n' + s.log.join('\n')); });
    const won = await committed.jsonValue();
    figures.wonRating = won;
    if (early) {
      // As soon as the test hears of it: the page's write-back to IndexedDB has barely begun.
      await s.browser.close();
      figures.closedEarly = true;
    } else {
      const inMemory = (await storedRows(s.page, path.join(outDir, 'stored-before')))['rating_level_0'];
      if (inMemory !== won) throw new Error(`the store holds ${inMemory}, the commit said ${won}`);
      const shot = await s.page.screenshot({ path: path.join(outDir, 'completed.png') });
      figures.panelShare = Number((await panelShare(s.page, shot)).toFixed(3));
      if (figures.panelShare < 0.3)
        throw new Error(`no completed panel in completed.png (${figures.panelShare} of it light)`);
      if (holdWriteBack && !s.log.some((l) => l.includes('progress could not be written back')))
        throw new Error('IndexedDB was held, yet the page did not say its write-back failed');
      await s.browser.close();
    }

    s = await open(profile);
    figures.reopenedFirstFrameMs = Math.round(s.firstFrame);
    const rows = await storedRows(s.page, path.join(outDir, 'stored-after'));
    figures.keptRating = rows['rating_level_0'];
    if (rows['rating_level_0'] !== won)
      throw new Error(`the won level's rating ${won} did not survive the restart: ` +
                      `${rows['rating_level_0']}\n` + s.log.join('\n'));
    if (holdWriteBack && !s.log.some((l) => l.includes('had not reached it; written again')))
      throw new Error('the win came back without the journal saying so:\n' + s.log.join('\n'));
    // Once IndexedDB has the win, the journal lets go of it.
    await s.page.waitForFunction((k) => localStorage.getItem(k) === null, { timeout: 10000 }, kJournal)
      .catch(async () => {
        const left = await s.page.evaluate((k) => localStorage.getItem(k), kJournal);
        throw new Error('the journal still holds rows after the write-back: ' + left);
      });

    // Installable: Chromium's own verdict on the manifest and the service worker.
    await s.page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await s.page.target().createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    figures.installabilityErrors = installabilityErrors.map((e) => e.errorId);
    if (installabilityErrors.length)
      throw new Error('not installable: ' + JSON.stringify(installabilityErrors));
    // And playable with no network, from the service worker's copy.
    await s.page.setOfflineMode(true);
    await s.page.reload();
    await s.page.waitForFunction(() => window.sluiceFirstFrameAt !== undefined, { timeout: 60000 });
    await sleep(1000);
    await s.page.screenshot({ path: path.join(outDir, 'offline.png') });
    const offline = await storedRows(s.page, path.join(outDir, 'stored-offline'));
    figures.offlineRating = offline['rating_level_0'];
    if (offline['rating_level_0'] !== won) throw new Error('offline, the rating reads ' + figures.offlineRating);
    await s.browser.close();
    console.log(JSON.stringify(figures));
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('page test: ' + (e.stack || e));
  process.exit(1);
});
