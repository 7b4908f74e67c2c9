// The browser build in headless Chromium (puppeteer-core driving the system's /usr/bin/chromium,
// WebGL 2 on SwiftShader), at a phone's size with touch, under a phone's rule for sound (an
// AudioContext runs only after a tap): the page loads and draws, counting the bytes a first visit
// costs over the wire; it is installable and its service worker caches it; a tap starts a run and
// the sound; the screen is kept awake during the run; the phone's Back pauses and resumes it; a
// lost WebGL context comes back with the same picture and the run plays on; a held touch lowers
// the blade (into a wall) with no context menu or selection, and vibrates; a hidden page saves the
// preferences; with the network gone a reload keeps them and plays, with vibration off.
// Then a seeded run stepped in lockstep stops on the same picture the native build draws headless
// (compare_images: SwiftShader and Mesa's llvmpipe round edges and blending a little differently).
// Prints the load-to-first-frame time, the bytes of the first visit, the frame rates and the
// pictures' differences; exits non-zero when a check fails.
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
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;

function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  if (!ok) failures++;
}

// A static host as most are: the precompressed copy when the browser takes it, validators and
// "not modified". `wire` counts the bytes of the bodies sent; `offline` drops every connection.
const wire = {bytes: 0, files: 0, notModified: 0, offline: false, nextBuild: false};
function serve() {
  const server = http.createServer((req, res) => {
    if (wire.offline) return req.socket.destroy();
    if (wire.nextBuild && req.url.startsWith('/sw.js')) {  // a new build's worker: another version
      const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'");
      return res.writeHead(200, {'Content-Type': 'text/javascript', 'Cache-Control': 'no-cache'}).end(text);
    }
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file)) return res.writeHead(404).end();
    const stat = fs.statSync(file);
    const tag = `"${stat.size}-${Math.floor(stat.mtimeMs)}"`;
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'ETag': tag,
                     'Last-Modified': stat.mtime.toUTCString(), 'Vary': 'Accept-Encoding', 'Cache-Control': 'no-cache'};
    if (req.headers['if-none-match'] === tag) {
      wire.notModified++;
      return res.writeHead(304, headers).end();
    }
    const accepts = req.headers['accept-encoding'] || '';
    let body = file;
    for (const [coding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepts.includes(coding) && fs.existsSync(file + ext)) {
        headers['Content-Encoding'] = coding;
        body = file + ext;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    wire.bytes += headers['Content-Length'];
    wire.files++;
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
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

// A phone's rule for sound, which headless Chromium does not keep: an AudioContext starts
// suspended, and resume() starts it only while the page has the user's activation, which a touch
// gives at its end, not its start (a refused resume stays pending, as on the phone).
function phoneSoundRule() {
  const Real = window.AudioContext;
  const resume = Real.prototype.resume;
  window.AudioContext = function (options) {
    const context = new Real(options);
    context.suspend();
    context.resume = () => (navigator.userActivation.isActive ? resume.call(context) : new Promise(() => {}));
    return context;
  };
  window.AudioContext.prototype = Real.prototype;
}

// The phone's vibrations and the screen's wake locks, as the page asks for them.
function watchPhone() {
  window.__vibrations = [];
  Object.defineProperty(navigator, 'vibrate', {value: (p) => (window.__vibrations.push(p), true), configurable: true});
  window.__wakeLocks = [];
  if (navigator.wakeLock) {
    const request = navigator.wakeLock.request.bind(navigator.wakeLock);
    navigator.wakeLock.request = (type) => request(type).then((lock) => (window.__wakeLocks.push(lock), lock));
  }
  window.__fullscreen = 0;
  const fullscreen = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (options) {
    window.__fullscreen++;
    return fullscreen.call(this, options);
  };
  window.__menus = [];
  window.addEventListener('contextmenu', (e) => window.__menus.push(e.defaultPrevented));
}
const awake = (page) => page.evaluate(() => window.__wakeLocks.some((l) => !l.released));
const screenIs = (page, name, what) => waitFor(page, `window.Module && Module.screen === '${name}'`, what, 10000);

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

// A 20:9 phone (1080 x 2400 pixels, 3 a point) with a notch: the page passes the safe area's
// insets to the game, which keeps its HUD below them (docs/layout-*.png show the layouts).
async function tallPhone(browser, base) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 40, bottom: 20}});
    await page.evaluateOnNewDocument(countFrames);
    // A few frames are enough: the page tells the game on its first one (software WebGL draws
    // this many pixels slowly on two cores).
    await page.goto(base + '?seed=3&frames=5&lockstep=1', {waitUntil: 'load'});
    await waitFor(page, () => window.__frames >= 5, 'the tall phone draws', 120000);
    const sent = await page.evaluate(() => safeSent);
    check(sent === [0, 0, 40 / 800, 20 / 800].join(' '), 'the safe area of a tall phone reaches the game', sent);
    await page.screenshot({path: path.join(outDir, 'menu-1080x2400.png')});
  } finally {
    await context.close();
  }
}

// Two screenshots of the page agree (compare_images, at its pictures' tolerance).
function samePng(a, b, what, mean = '1', fraction = '0.02') {
  let report, ok = true;
  try {
    report = execFileSync(path.join(native, 'tests/app/compare_images'), [a, b, mean, fraction]).toString().trim();
  } catch (e) {
    report = (e.stdout || '').toString().trim() || e.message;
    ok = false;
  }
  check(ok, what, report);
}

const kb = (n) => `${n} bytes (${(n / 1e6).toFixed(2)} MB)`;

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
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.grantPermissions', {origin: base.replace(/\/$/, ''), permissions: ['wakeLockScreen']});
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message + (process.env.VERBOSE ? ' ' + e.stack : '')));
    const logLines = [];
    page.on('console', (m) => {
      logLines.push(m.text());
      if (process.env.VERBOSE) console.log('  page:', m.text());
    });
    await page.evaluateOnNewDocument(countFrames);
    await page.evaluateOnNewDocument(watchPhone);
    await page.evaluateOnNewDocument(phoneSoundRule);

    // First visit: a fresh store, level 7 and vibration on set from the page's address.
    await page.goto(base + '?arg=--seed&arg=7&arg=--pref&arg=Level=7&arg=--pref&arg=Vibrate=1', {waitUntil: 'load'});
    if (!(await waitFor(page, () => window.__frames > 30, 'the game draws frames'))) throw new Error('no frames');
    const first = await page.evaluate(() => window.__firstFrame);
    check(true, 'the page loads and draws', `first frame ${Math.round(first)} ms after navigation`);
    const loaded = {...wire};
    check(await page.evaluate(() => document.getElementById('status').style.display === 'none'),
          'the loading bar is gone once the game runs');
    await page.screenshot({path: path.join(outDir, 'menu.png')});

    // The web app: installable, with its worker active and every file of the build in its cache.
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      for (let i = 0; i < 100 && registration.active.state !== 'activated'; i++) await new Promise((r) => setTimeout(r, 100));
      const keys = await caches.keys();
      const cached = keys.length ? (await (await caches.open(keys[0])).keys()).length : 0;
      return {state: registration.active && registration.active.state, keys, cached};
    });
    const siteFiles = fs.readdirSync(site).filter((f) => f !== 'sw.js' && !/\.(br|gz)$/.test(f));
    check(worker.state === 'activated' && worker.keys.length === 1 && worker.cached === siteFiles.length,
          'the service worker is active with the build in one cache', `${worker.cached} of ${siteFiles.length} files in "${worker.keys[0]}"`);
    console.log(`     first visit over the wire: ${kb(loaded.bytes)} in ${loaded.files} files before the first frame; ` +
                `${kb(wire.bytes)} in all with the worker's copy (${wire.notModified} answered "not modified")`);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'the page is installable as an app',
          installabilityErrors.map((e) => e.errorId).join(', '));

    const sound = () => page.evaluate(() => audioContexts.map((c) => c.state).join(' '));
    const soundBefore = await sound();
    await page.touchscreen.tap(180, 490);
    await waitFor(page, () => {
      try { return FS.readFile('/prefs/analytics.jsonl', {encoding: 'utf8'}).includes('"status":"start"'); } catch (e) { return false; }
    }, 'a tap starts a run', 10000);
    const started = (await analytics(page)).filter((e) => e.type === 'progression' && e.status === 'start');
    check(started.length === 1 && started[0].progression === '7', 'a tap starts a run at the set level',
          JSON.stringify(started.map((e) => e.progression)));
    await waitFor(page, () => audioContexts.length > 0 && audioContexts.every((c) => c.state === 'running'),
                  'the sound runs after the first tap', 5000);
    check(/suspended/.test(soundBefore) && (await sound()) === 'running', 'the sound starts with the first tap',
          `before: ${soundBefore}; after: ${await sound()}`);
    await screenIs(page, 'run', 'the page hears of the run');
    await sleep(300);
    check(await awake(page), 'the screen is kept awake during a run');

    await page.screenshot({path: path.join(outDir, 'run.png')});
    const ended = () => analytics(page).then((ev) => ev.some((e) => e.type === 'progression' && e.status === 'fail'));
    console.log(`     frame rate at 720x1280 during a run: ${(await frameRate(page)).toFixed(1)} per second`);
    check(!(await ended()), 'a run without a held touch goes on');

    // The phone's Back pauses the run (the screen may sleep), and again resumes it.
    await page.evaluate(() => history.back());
    const paused = await screenIs(page, 'paused', 'Back pauses the run');
    check(paused, 'Back pauses the run');
    await sleep(1000);
    check(!(await awake(page)), 'the screen may sleep on the pause screen');
    const beforeLoss = path.join(outDir, 'paused.png');
    await page.screenshot({path: beforeLoss});

    // The WebGL context lost and given back: the game draws the same picture again.
    const loseContext = (how) => page.evaluate((how) => {
      window.__lose = window.__lose || document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      how === 'lose' ? window.__lose.loseContext() : window.__lose.restoreContext();
    }, how);
    await loseContext('lose');
    await sleep(500);
    await loseContext('restore');
    await waitFor(page, () => !document.getElementById('canvas').getContext('webgl2').isContextLost(), 'the context comes back', 5000);
    let frames = await page.evaluate(() => window.__frames);
    await waitFor(page, `window.__frames > ${frames + 10}`, 'the game draws after the context comes back');
    await sleep(500);
    const afterLoss = path.join(outDir, 'paused-restored.png');
    await page.screenshot({path: afterLoss});
    samePng(beforeLoss, afterLoss, 'after a lost context the game draws the same picture again');
    await page.evaluate(() => history.back());
    check(await screenIs(page, 'run', 'Back resumes the run'), 'Back resumes the run');

    // Lost during a run: the run pauses, and plays on once resumed.
    await loseContext('lose');
    check(await screenIs(page, 'paused', 'a lost context pauses the run'), 'a lost context pauses the run');
    await loseContext('restore');
    await sleep(500);
    await page.evaluate(() => history.back());
    check(await screenIs(page, 'run', 'the run plays on after the context comes back'), 'the run plays on after the context comes back');

    // A held touch lowers the blade into the course: held on, it meets a wall and the run ends.
    // A held touch opens no context menu and selects nothing.
    const vibrationsBefore = (await page.evaluate(() => window.__vibrations)).length;
    await page.touchscreen.touchStart(180, 400);
    const heldAt = Date.now();
    let crashed = false;
    while (!crashed && Date.now() - heldAt < 40000) {
      await sleep(250);
      crashed = Date.now() - heldAt > 2000 && await ended();
    }
    const held = await page.evaluate(() => ({menus: window.__menus, selected: String(getSelection())}));
    await page.touchscreen.touchEnd();
    check(crashed, 'a held touch lowers the blade until it meets a wall', `${((Date.now() - heldAt) / 1000).toFixed(1)} s held`);
    check(held.menus.every((prevented) => prevented) && held.selected === '', 'a long press opens no menu and selects nothing',
          `${held.menus.length} context menu event(s), each prevented; selection "${held.selected}"`);
    const vibrations = await page.evaluate(() => window.__vibrations);
    check(vibrations.slice(vibrationsBefore).includes(100), 'a wall touch vibrates with vibration on', JSON.stringify(vibrations));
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

    // Second visit with the network gone, without the level in the address and with vibration
    // off: the worker's copy starts the game, the store in IndexedDB still has the level.
    wire.offline = true;
    await page.setOfflineMode(true);
    await page.goto(base + '?arg=--seed&arg=7&arg=--pref&arg=Vibrate=0', {waitUntil: 'load'});
    await waitFor(page, () => window.__frames > 30, 'the reloaded game draws frames with no network');
    await page.touchscreen.tap(180, 490);
    await waitFor(page, () => {
      try { return FS.readFile('/prefs/analytics.jsonl', {encoding: 'utf8'}).split('"status":"start"').length > 2; } catch (e) { return false; }
    }, 'a tap after the reload starts a run with no network', 10000);
    const events = await analytics(page);
    const last = events.filter((e) => e.type === 'progression' && e.status === 'start').pop();
    check(last && last.progression === '7' && last.session !== started[0].session,
          'with no network a reload plays and keeps the preferences (the level)', last && `level ${last.progression}`);
    const fails = () => analytics(page).then((ev) => ev.filter((e) => e.type === 'progression' && e.status === 'fail').length);
    const failsBefore = await fails();
    await page.touchscreen.touchStart(180, 400);
    const heldAgain = Date.now();
    while ((await fails()) === failsBefore && Date.now() - heldAgain < 40000) await sleep(250);
    await page.touchscreen.touchEnd();
    const quiet = await page.evaluate(() => window.__vibrations);
    check((await fails()) > failsBefore && quiet.length === 0, 'a wall touch does not vibrate with vibration off',
          JSON.stringify(quiet));
    await page.setOfflineMode(false);
    wire.offline = false;
    // A new build served: its worker takes over with a cache of its own, and the old one is gone.
    wire.nextBuild = true;
    const caches2 = await page.evaluate(async () => {
      await (await navigator.serviceWorker.getRegistration()).update();
      for (let i = 0; i < 100; i++) {
        const keys = await caches.keys();
        if (keys.length === 1 && keys[0].endsWith('-next')) return keys;
        await new Promise((r) => setTimeout(r, 100));
      }
      return caches.keys();
    });
    wire.nextBuild = false;
    check(caches2.length === 1 && caches2[0].endsWith('-next'), 'a new build replaces the cache of the old one', caches2.join(', '));
    check(await page.evaluate(() => window.__fullscreen > 0), 'the first tap asks for full screen');
    check(errors.length === 0, 'no errors on the page', errors.join('; '));
    await page.close();
    // The menu over the course, and the bot's run with its score, progress bar and flying pieces.
    await samePicture(browser, base, {seed: 3, frames: 90, width: 360, height: 640});
    await samePicture(browser, base, {seed: 3, frames: 240, width: 360, height: 640, args: ['--bot', 'casual']});
    await tallPhone(browser, base);
    for (const scale of [1, 2]) await botFrameRate(browser, base, scale);
  } finally {
    await browser.close();
  }
  // A browser without WebGL 2 says so, tells the player what to do, and does not load the game.
  const plain = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-webgl']});
  try {
    const page = await plain.newPage();
    await page.goto(base, {waitUntil: 'load'});
    const shown = await page.evaluate(() => document.getElementById('text').textContent);
    const loaded = await page.evaluate(() => !!document.querySelector('script[src="sugarblade.js"]'));
    check(shown.includes('WebGL 2') && shown.includes('reload') && !loaded, 'without WebGL 2 the page says so and what to do', shown);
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
