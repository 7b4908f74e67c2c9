// The browser build in headless Chromium (puppeteer-core driving the system's /usr/bin/chromium,
// WebGL 2 on SwiftShader), at a phone's size with touch: the page loads and draws, a tap starts a
// run, a held touch lowers the blade (into a wall), a hidden page saves the preferences, and a
// reload keeps them.
// Then a seeded run stepped in lockstep stops on the same picture the native build draws headless
// (compare_images: SwiftShader and Mesa's llvmpipe round edges and blending a little differently).
// Prints the load-to-first-frame time, the frame rates and the picture's difference; exits non-zero
// when a check fails.
//   node tests/web/page_test.cjs build/web/site NATIVE_DIR   (scripts/web --test does this)
// NATIVE_DIR is the native build (build/default): its sugarblade and tests/app/compare_images.
const http = require('http');
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const site = path.resolve(process.argv[2] || 'build/web/site');
const native = path.resolve(process.argv[3] || 'build/default');
const outDir = path.join(site, '..', 'test');
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;

function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  if (!ok) failures++;
}

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file)) return res.writeHead(404).end();
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}

// Counts the game's frames: after the runtime has started, every animation frame is the game's.
function countFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.__frames = 0;
  window.requestAnimationFrame = (cb) => raf((t) => {
    if (window.Module && window.Module.calledRun) {
      if (!window.__firstFrame) window.__firstFrame = performance.now();
      window.__frames++;
    }
    cb(t);
  });
}

async function waitFor(page, fn, what, timeoutMs = 30000) {
  try {
    await page.waitForFunction(fn, {timeout: timeoutMs, polling: 100});
    return true;
  } catch (e) {
    check(false, what, 'timed out');
    return false;
  }
}

const analytics = (page) =>
  page.evaluate(() => {
    try { return FS.readFile('/prefs/analytics.jsonl', {encoding: 'utf8'}); } catch (e) { return ''; }
  }).then((text) => text.split('\n').filter(Boolean).map((l) => JSON.parse(l)));

// Frames per second over three seconds.
const frameRate = (page) =>
  page.evaluate(async () => {
    const n0 = window.__frames, t0 = performance.now();
    await new Promise((r) => setTimeout(r, 3000));
    return (window.__frames - n0) / ((performance.now() - t0) / 1000);
  });

// The frame rate while the bot plays, at 360 x 640 points of `scale` pixels each, in a fresh profile.
async function botFrameRate(browser, base, scale) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 360, height: 640, deviceScaleFactor: scale, isMobile: true, hasTouch: true});
    await page.evaluateOnNewDocument(countFrames);
    await page.goto(base + '?seed=3&arg=--bot&arg=casual', {waitUntil: 'load'});
    // A figure, not a check: software WebGL on two cores may manage only a few frames a second.
    await page.waitForFunction(() => window.__frames > 30, {timeout: 120000, polling: 200}).catch(() => {});
    const fps = await frameRate(page);
    console.log(`     frame rate at ${360 * scale}x${640 * scale} while the bot plays: ${fps.toFixed(1)} per second`);
  } finally {
    await context.close();
  }
}

// The run's picture after `frames` frames of seed `seed` at width x height, with the game's further
// options `args`, in a fresh profile (no stored preferences), against the native build's headless
// screenshot of the same run.
async function samePicture(browser, base, {seed, frames, width, height, args = []}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.evaluateOnNewDocument(countFrames);
    const extra = args.map((a) => '&arg=' + encodeURIComponent(a)).join('');
    await page.goto(base + `?seed=${seed}&frames=${frames}&lockstep=1${extra}`, {waitUntil: 'load'});
    // The game stops calling for frames once it has run its frames: then the canvas holds the last.
    // Lockstep does not hurry: software WebGL on two busy cores draws two frames a second at worst.
    if (!(await waitFor(page, `window.__frames >= ${frames}`, 'the lockstep run reaches its frames', 400000))) return;
    let count = -1;
    for (let i = 0; i < 50 && count !== (count = await page.evaluate(() => window.__frames)); i++) await sleep(200);
    const name = `seed${seed}-${frames}${args.join('').replace(/[^a-z0-9]/gi, '')}`;
    const web = path.join(outDir, `${name}-web.png`);
    const own = path.join(outDir, `${name}-native.png`);
    await page.screenshot({path: web});
    execFileSync(path.join(native, 'src/app/sugarblade'),
                 ['--headless', '--seed', `${seed}`, '--frames', `${frames}`, '--size', `${width}x${height}`, '--gl', 'es',
                  '--audio', 'null', '--data-dir', fs.mkdtempSync(path.join(outDir, 'native-')), '--screenshot', own,
                  ...args],
                 {stdio: 'ignore'});
    // Room for the rasterisers, not for a frame's motion: the same pictures differ by a mean of
    // about 0.2 of 255 with under 1 % of the pixels off by more than 16; a frame earlier or later
    // is over 2 and 6 %.
    let report, ok = true;
    try {
      report = execFileSync(path.join(native, 'tests/app/compare_images'), [own, web, '1', '0.02']).toString().trim();
    } catch (e) {
      report = (e.stdout || '').toString().trim() || e.message;
      ok = false;
    }
    check(ok, `the picture of seed ${seed} after ${frames} frames ${args.join(' ')} at ${width}x${height} agrees with the native one`, report);
  } finally {
    await context.close();
  }
}

(async () => {
  fs.mkdirSync(outDir, {recursive: true});
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist']});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const logLines = [];
    page.on('console', (m) => {
      logLines.push(m.text());
      if (process.env.VERBOSE) console.log('  page:', m.text());
    });
    await page.evaluateOnNewDocument(countFrames);

    // First visit: a fresh store, level 7 set from the page's address.
    await page.goto(base + '?arg=--seed&arg=7&arg=--pref&arg=Level=7', {waitUntil: 'load'});
    if (!(await waitFor(page, () => window.__frames > 30, 'the game draws frames'))) throw new Error('no frames');
    const first = await page.evaluate(() => window.__firstFrame);
    check(true, 'the page loads and draws', `first frame ${Math.round(first)} ms after navigation`);
    check(await page.evaluate(() => document.getElementById('status').style.display === 'none'),
          'the loading bar is gone once the game runs');
    await page.screenshot({path: path.join(outDir, 'menu.png')});

    await page.touchscreen.tap(180, 490);
    await waitFor(page, () => {
      try { return FS.readFile('/prefs/analytics.jsonl', {encoding: 'utf8'}).includes('"status":"start"'); } catch (e) { return false; }
    }, 'a tap starts a run', 10000);
    const started = (await analytics(page)).filter((e) => e.type === 'progression' && e.status === 'start');
    check(started.length === 1 && started[0].progression === '7', 'a tap starts a run at the set level',
          JSON.stringify(started.map((e) => e.progression)));

    await page.screenshot({path: path.join(outDir, 'run.png')});
    // A held touch lowers the blade into the course: held on, it meets a wall and the run ends.
    // A run left alone keeps the blade up and never ends so.
    const ended = () => analytics(page).then((ev) => ev.some((e) => e.type === 'progression' && e.status === 'fail'));
    console.log(`     frame rate at 720x1280 during a run: ${(await frameRate(page)).toFixed(1)} per second`);
    check(!(await ended()), 'a run without a held touch goes on');
    await page.touchscreen.touchStart(180, 400);
    const heldAt = Date.now();
    let crashed = false;
    while (!crashed && Date.now() - heldAt < 40000) {
      await sleep(250);
      crashed = await ended();
    }
    await page.touchscreen.touchEnd();
    check(crashed, 'a held touch lowers the blade until it meets a wall', `${((Date.now() - heldAt) / 1000).toFixed(1)} s held`);
    await sleep(500);
    await page.screenshot({path: path.join(outDir, 'crash.png')});

    // Hidden page: the game pauses and the preferences reach IndexedDB.
    await page.evaluate(() => {
      window.__saved = 0;
      Module.onPrefsSaved = () => window.__saved++;
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, () => window.__saved > 0, 'a hidden page saves the preferences', 5000);
    check(await page.evaluate(() => window.__saved > 0), 'a hidden page saves the preferences');
    // The game's own background path: the pause screen over the run, sound off.
    const inBackground = () => logLines.some((l) => l.includes('app: in the background'));
    for (let i = 0; i < 100 && !inBackground(); i++) await sleep(100);
    check(inBackground(), 'a hidden page sends the game to the background');
    await page.screenshot({path: path.join(outDir, 'hidden.png')});

    // Second visit, without the level in the address: the store in IndexedDB still has it.
    await page.goto(base + '?arg=--seed&arg=7', {waitUntil: 'load'});
    await waitFor(page, () => window.__frames > 30, 'the reloaded game draws frames');
    await page.touchscreen.tap(180, 490);
    await waitFor(page, () => {
      try { return FS.readFile('/prefs/analytics.jsonl', {encoding: 'utf8'}).split('"status":"start"').length > 2; } catch (e) { return false; }
    }, 'a tap after the reload starts a run', 10000);
    const events = await analytics(page);
    const last = events.filter((e) => e.type === 'progression' && e.status === 'start').pop();
    check(last && last.progression === '7' && last.session !== started[0].session,
          'a reload keeps the preferences (the level)', last && `level ${last.progression}`);
    check(errors.length === 0, 'no errors on the page', errors.join('; '));
    // The menu over the course, and the bot's run with its score, progress bar and flying pieces.
    await samePicture(browser, base, {seed: 3, frames: 90, width: 360, height: 640});
    await samePicture(browser, base, {seed: 3, frames: 240, width: 360, height: 640, args: ['--bot', 'casual']});
    for (const scale of [1, 2]) await botFrameRate(browser, base, scale);
  } finally {
    await browser.close();
  }
  // A browser without WebGL 2 says so, and does not load the game.
  const plain = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-webgl']});
  try {
    const page = await plain.newPage();
    await page.goto(base, {waitUntil: 'load'});
    const shown = await page.evaluate(() => document.getElementById('text').textContent);
    const loaded = await page.evaluate(() => !!document.querySelector('script[src="sugarblade.js"]'));
    check(shown.includes('WebGL 2') && !loaded, 'without WebGL 2 the page says so', shown);
  } finally {
    await plain.close();
    server.close();
  }
  console.log(failures ? `web: ${failures} check(s) failed` : 'web: all checks passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.error('web: ' + (e.stack || e));
  process.exit(1);
});
