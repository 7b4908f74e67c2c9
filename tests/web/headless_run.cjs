// Runs the browser build's game headless under node, for comparing its seeded figures with the
// native build's: node --no-experimental-fetch tests/web/headless_run.cjs build/web/site
// [--input FILE] [--replay FILE] ARGS... An --input or --replay file is read from the host and handed
// to the game's in-memory file system.
const fs = require('fs');
const vm = require('vm');
const path = require('path');

const site = path.resolve(process.argv[2]);
const args = process.argv.slice(3);
const files = {};
for (const [option, name] of [['--input', '/input.txt'], ['--replay', '/run.replay']]) {
  const at = args.indexOf(option);
  if (at < 0) continue;
  files[name] = fs.readFileSync(args[at + 1]);
  args[at + 1] = name;
}
globalThis.Module = {
  arguments: args,
  locateFile: (name) => path.join(site, name),
  preRun: [() => { for (const [name, data] of Object.entries(files)) FS.writeFile(name, data); }],
  print: (text) => console.log(text),
  printErr: (text) => { if (process.env.VERBOSE) console.error(text); },
};
process.argv = [process.argv[0], path.join(site, 'sugarblade.js'), ...args];  // emscripten reads them here under node
process.chdir(site);  // the packed data is fetched relative to the page
// Run as a script of its own (not a module), so it sees the Module set up above.
globalThis.require = require;
globalThis.__dirname = site;
const file = path.join(site, 'sugarblade.js');
vm.runInThisContext(fs.readFileSync(file, 'utf8'), {filename: file});
