// The browser build's frame rate at a phone's sizes while the bot plays, headless Chromium with
// software WebGL 2 (SwiftShader), side by side with a yardstick, in one run:
//  - "capped buffer" (what the page does): the drawing buffer at no more than 540 x 960's worth of
//    pixels, the compositor stretching the whole picture;
//  - "device pixels": the drawing buffer at the device's pixel ratio (the page's cap lifted), the 3D
//    scene drawn within the renderer's pixel budget and stretched by it, the UI at the buffer's size;
//  - "yardstick": a bare WebGL 2 canvas at the device's pixels drawing one blended full-screen
//    triangle a frame.
// Each at 360 x 640 CSS pixels times 2 and 3 (720 x 1280, 1080 x 1920), the rounds interleaved.
//   scripts/web && NODE_PATH=build/web/node_modules node bench/web_drawing.cjs build/web/site [ROUNDS]
// (puppeteer-core comes with scripts/web --test.)
const http = require('http');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const site = path.resolve(process.argv[2] || 'build/web/site');
const rounds = Number(process.argv[3] || 2);

const yardstick = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1"><body style="margin:0"><canvas id="c" style="width:100vw;height:100vh;display:block"></canvas>
<script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl2');
const sh = (t, s) => { const o = gl.createShader(t); gl.shaderSource(o, s); gl.compileShader(o); return o; };
const p = gl.createProgram();
gl.attachShader(p, sh(gl.VERTEX_SHADER, '#version 300 es\\nvoid main(){vec2 v=vec2(float(gl_VertexID&1),float(gl_VertexID>>1))*4.0-1.0;gl_Position=vec4(v,0,1);}'));
gl.attachShader(p, sh(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision highp float;out vec4 o;void main(){o=vec4(0.9,0.5,0.6,0.5);}'));
gl.linkProgram(p); gl.useProgram(p); gl.enable(gl.BLEND); gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
window.Module = {calledRun: true};
(function frame() { gl.clear(gl.COLOR_BUFFER_BIT); gl.drawArrays(gl.TRIANGLES, 0, 3); requestAnimationFrame(frame); })();
</script>`;

function serve() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    if (name === '/yardstick.html') return res.writeHead(200, {'Content-Type': 'text/html'}).end(yardstick);
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file)) return res.writeHead(404).end();
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}

// Counts animation frames once the runtime runs; `uncapped` keeps the page from capping the ratio.
function prepare(uncapped) {
  if (uncapped) {
    const ratio = window.devicePixelRatio;
    const define = Object.defineProperty;
    Object.defineProperty = (o, name, d) => (o === window && name === 'devicePixelRatio' ? o : define(o, name, d));
    define(window, 'devicePixelRatio', {get: () => ratio});
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.__frames = 0;
  window.requestAnimationFrame = (cb) => raf((t) => {
    if (window.Module && window.Module.calledRun) window.__frames++;
    cb(t);
  });
}

async function frameRate(browser, url, scale, uncapped) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 360, height: 640, deviceScaleFactor: scale, isMobile: true, hasTouch: true});
    await page.evaluateOnNewDocument(prepare, uncapped);
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.__frames > 30, {timeout: 120000, polling: 200}).catch(() => {});
    const buffer = await page.evaluate(() => {
      const c = document.querySelector('canvas');
      return `${c.width}x${c.height}`;
    });
    const fps = await page.evaluate(async () => {
      const n0 = window.__frames, t0 = performance.now();
      await new Promise((r) => setTimeout(r, 3000));
      return (window.__frames - n0) / ((performance.now() - t0) / 1000);
    });
    return {fps, buffer};
  } finally {
    await context.close();
  }
}

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist']});
  const game = base + '?seed=3&arg=--bot&arg=casual';
  const ways = [['capped buffer', game, false], ['device pixels', game, true], ['yardstick', base + 'yardstick.html', false]];
  const results = {};
  try {
    for (let round = 0; round < rounds; round++)
      for (const scale of [2, 3])
        for (const [name, url, uncapped] of ways) {
          const r = await frameRate(browser, url, scale, uncapped);
          const key = `${360 * scale}x${640 * scale} ${name}`;
          (results[key] = results[key] || {buffer: r.buffer, fps: []}).fps.push(r.fps);
        }
  } finally {
    await browser.close();
    server.close();
  }
  console.log('screen      way            drawing buffer   frames per second (each round)');
  for (const [key, r] of Object.entries(results)) {
    const [size, ...name] = key.split(' ');
    console.log(`${size.padEnd(11)} ${name.join(' ').padEnd(14)} ${r.buffer.padEnd(16)} ${r.fps.map((f) => f.toFixed(1)).join(' ')}`);
  }
})().catch((e) => {
  console.error('web_drawing: ' + (e.stack || e));
  process.exit(1);
});
