// Two tabs of the page in one headless Chromium: the second one opened reads the progress and
// says it saves nothing; the first wins level 1 and closes; the second then takes the data folder
// over, reading the first one's win anew, and a third tab opened after it closes still has that
// win: no tab ever writes an older copy back over a newer one.
//     node tests/web/two-tabs.cjs URL OUTPUT_FOLDER   (NODE_PATH from tools/web/npm-deps)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [url, outDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '..', '..');
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const kScriptWidth = 540, kScriptHeight = 960;
const kInUse = 'is in use by another game';
const kFree = 'is free again';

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

async function openTab(browser) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/120.0 Mobile Safari/537.36',
  });
  await page.goto(url);
  await page.waitForFunction(() => window.sluiceFirstFrameAt !== undefined, { timeout: 60000 });
  return { page, log };
}

async function waitForLog(tab, text, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if (tab.log.some((l) => l.includes(text))) return;
    await sleep(100);
  }
  throw new Error(`no "${text}" in the tab's log within ${ms} ms:\n` + tab.log.join('\n'));
}

async function tap(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await sleep(60);
  await page.touchscreen.touchEnd();
}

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

// The store as the tab sees it in its data folder, copied out and read by SQLite.
async function storedRows(page, copy) {
  fs.rmSync(copy, { recursive: true, force: true });
  fs.mkdirSync(copy, { recursive: true });
  const files = await page.evaluate(() => {
    const out = {};
    for (const name of Module.FS.readdir('/data'))
      if (name === 'sluice.db' || name === 'sluice.db-wal') out[name] = Array.from(Module.FS.readFile('/data/' + name));
    return out;
  });
  if (!files['sluice.db']) return {};
  for (const [name, bytes] of Object.entries(files))
    fs.writeFileSync(path.join(copy, name), Buffer.from(bytes));
  const script = 'import sqlite3,sys,json\n' +
    'c=sqlite3.connect(sys.argv[1])\nprint(json.dumps(dict(c.execute("SELECT key, value FROM kv"))))';
  return JSON.parse(execFileSync('python3', ['-c', script, path.join(copy, 'sluice.db')],
                                 { encoding: 'utf8' }));
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sluice-two-tabs-'));
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                // Both tabs keep drawing frames while the other is in front.
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
  });
  const figures = {};
  try {
    const first = await openTab(browser);
    await waitForLog(first, 'Gathering consent.', 20000);
    const second = await openTab(browser);
    await waitForLog(second, kInUse, 20000);
    figures.secondSaidInUse = true;
    await first.page.bringToFront();
    await sleep(1500);
    await tap(first.page, 195, 483);  // the consent form's "Consent"
    await sleep(4000);
    await playSolution(first.page, path.join(root, 'assets', 'Levels', 'Level (1).solution'));
    const until = Date.now() + 60000;
    let won = 0;
    for (;;) {
      await sleep(1000);
      won = (await storedRows(first.page, path.join(outDir, 'first')))['rating_level_0'] || 0;
      if (won >= 1) break;
      if (Date.now() > until)
        throw new Error('level 1 was not won within a minute:\n' + first.log.join('\n'));
    }
    figures.firstWon = won;
    if (first.log.some((l) => l.includes(kInUse)))
      throw new Error('the first tab said it saves nothing:\n' + first.log.join('\n'));
    const before = await storedRows(second.page, path.join(outDir, 'second-before'));
    figures.secondSawBefore = before['rating_level_0'] || 0;

    await first.page.close({ runBeforeUnload: true });
    await second.page.bringToFront();
    const closedAt = Date.now();
    await waitForLog(second, kFree, 20000);
    figures.takeOverMs = Date.now() - closedAt;
    const after = await storedRows(second.page, path.join(outDir, 'second-after'));
    figures.secondReadAfter = after['rating_level_0'] || 0;
    if (figures.secondReadAfter !== won)
      throw new Error(`after taking over, the second tab reads rating ${figures.secondReadAfter}, not ${won}`);
    await second.page.close({ runBeforeUnload: true });
    await sleep(1000);

    const third = await openTab(browser);
    await sleep(2000);
    const kept = await storedRows(third.page, path.join(outDir, 'third'));
    figures.keptRating = kept['rating_level_0'] || 0;
    if (third.log.some((l) => l.includes(kInUse)))
      throw new Error('the third tab found the folder taken:\n' + third.log.join('\n'));
    if (figures.keptRating !== won)
      throw new Error(`the win's rating ${won} came back as ${figures.keptRating}`);
    console.log(JSON.stringify(figures));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('two tabs: ' + (e.stack || e));
  process.exit(1);
});
