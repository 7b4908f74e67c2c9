// Writes NAME.br and NAME.gz beside each file of the site worth compressing, at the highest
// settings, for hosts that serve precompressed files as they are (Content-Encoding: br or gzip).
// A copy that is no smaller than the original is not kept.
//   node precompress.cjs SITE
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const site = process.argv[2];
const worth = /\.(html|js|wasm|data|webmanifest|json|css|svg)$/;
for (const name of fs.readdirSync(site)) {
  if (!worth.test(name)) continue;
  const file = path.join(site, name);
  const raw = fs.readFileSync(file);
  const copies = {
    '.br': () => zlib.brotliCompressSync(raw, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length}}),
    '.gz': () => zlib.gzipSync(raw, {level: 9}),
  };
  for (const [ext, make] of Object.entries(copies)) {
    const out = file + ext;
    if (fs.existsSync(out) && fs.statSync(out).mtimeMs >= fs.statSync(file).mtimeMs) continue;
    const packed = make();
    if (packed.length < raw.length) fs.writeFileSync(out, packed);
    else fs.rmSync(out, {force: true});
  }
}
