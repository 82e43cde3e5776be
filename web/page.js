// The page around the editor: the canvas scaled by whole factors, the
// editor's working folder kept in the browser's storage (IndexedDB), the
// Download and Upload buttons, ?open=NAME, and starting again after Exit.
'use strict';

const kWork = '/work';  // the working folder: the editor saves and opens here
const kApp = '/app';    // the program's own folder: its font beside it, an example fetched
const kWidth = 640, kHeight = 480;
const kOpenRequest = 'ladder-open';  // what the page opens after an upload's reload

// Everything the page needs is asked for at once and in parallel, as the
// page starts: the program's code, compiled while it streams in (handed to
// the program through instantiateWasm below), the font and an example it
// opens. One after the other, with the font only asked for once the code
// ran, they took a round trip each.
function fetchBytes(url) {
  return fetch(url).then(response => response.ok ? response.arrayBuffer() : null, () => null);
}
const programCode = WebAssembly.compileStreaming(fetch('ladder.wasm'))
  // A server that does not call it application/wasm: compiled once it is all in.
  .catch(() => fetch('ladder.wasm').then(response => response.arrayBuffer()).then(WebAssembly.compile));
const fontBytes = fetchBytes('hzk16');
const exampleName = (new URLSearchParams(location.search).get('open') || '').replace(/\.lad$/i, '');
const exampleBytes = /^[A-Za-z0-9_-]+$/.test(exampleName) ? fetchBytes('examples/' + exampleName + '.lad') : null;

const canvas = document.getElementById('screen');
const statusLine = document.getElementById('status');

function say(text) {
  statusLine.textContent = text;
}

// The largest whole factor that fits the space above the buttons, at least 1.
function fitPicture() {
  const area = document.getElementById('picture');
  const scale = Math.max(1, Math.floor(Math.min(area.clientWidth / kWidth, area.clientHeight / kHeight)));
  canvas.style.width = kWidth * scale + 'px';
  canvas.style.height = kHeight * scale + 'px';
}
window.addEventListener('resize', fitPicture);
document.addEventListener('fullscreenchange', fitPicture);
fitPicture();

// The editor draws its own pointer and answers the right button itself.
canvas.addEventListener('contextmenu', event => event.preventDefault());
// A button released outside the canvas still reaches the editor.
canvas.addEventListener('pointerdown', event => {
  canvas.setPointerCapture(event.pointerId);
  canvas.focus();
});

// A name the editor's file dialog can type: letters, digits and blanks, in
// upper case, at most 19 characters.
function typedName(fileName) {
  const base = fileName.replace(/\.lad$/i, '').toUpperCase().replace(/[^A-Z0-9 ]/g, '').trim();
  return base.slice(0, 19).trim() || 'UPLOAD';
}

function exists(path) {
  return FS.analyzePath(path).exists;
}

// A name not yet taken in the working folder: NAME, NAME 2, NAME 3 ...
function freeName(name) {
  for (let n = 1; ; ++n) {
    const suffix = n === 1 ? '' : ' ' + n;
    const candidate = name.slice(0, 19 - suffix.length).trim() + suffix;
    if (!exists(kWork + '/' + candidate)) return candidate;
  }
}

// The working folder lives in IndexedDB. The editor's save flushes its file
// and then its folder (fsync), and each flush of a file there writes the
// folder through to IndexedDB before the save goes on: "SAVE OK" is only
// shown once the program is kept. The page's own writes (Upload) are written
// through here.
function writeFolder() {
  return new Promise(resolve => FS.syncfs(false, error => {
    if (error) say('The working folder could not be kept in this browser: ' + error);
    resolve();
  }));
}

// Writes the bytes a fetch gave into the file system; false when there were none.
async function writeFetched(bytes, path) {
  const buffer = await bytes;
  if (buffer === null) return false;
  FS.writeFile(path, new Uint8Array(buffer));
  return true;
}

function readFolder() {
  return new Promise(resolve => FS.syncfs(true, error => {
    if (error) say('The working folder could not be read from this browser: ' + error);
    resolve();
  }));
}

// What to open at start: an uploaded file (after its reload), else the
// example named by ?open=NAME, copied into the working folder the first time
// so that a saved change is never replaced by the shipped file.
async function startFile() {
  const uploaded = sessionStorage.getItem(kOpenRequest);
  if (uploaded !== null) {
    sessionStorage.removeItem(kOpenRequest);
    say('Uploaded into the working folder as "' + uploaded + '" and opened.');
    return uploaded;
  }
  const example = new URLSearchParams(location.search).get('open');
  if (example === null) return null;
  const base = exampleName;
  const source = kApp + '/' + base + '.lad';
  if (exampleBytes === null || !(await writeFetched(exampleBytes, source))) {
    say('There is no example "' + example + '".');
    return null;
  }
  const name = typedName(base);
  if (!exists(kWork + '/' + name)) {
    FS.writeFile(kWork + '/' + name, FS.readFile(source));
    await writeFolder();
  }
  return name;
}

async function prepareFiles() {
  FS.mkdir(kApp);
  // The program's folder is /app: hzk16 is found beside it, as beside the editor's executable.
  FS.symlink(kApp + '/ladder', '/proc/self/exe');
  if (!(await writeFetched(fontBytes, kApp + '/hzk16'))) say('The font file hzk16 could not be loaded.');
  FS.mkdir(kWork);
  FS.mount(IDBFS, {}, kWork);
  FS.chdir(kWork);
  await readFolder();
  const file = await startFile();
  // The program took its argument list when it loaded: the file joins that list.
  if (file !== null) Module.arguments.push(file);
}

function download() {
  const name = UTF8ToString(Module._ladder_program_file());
  if (name === '' || !exists(kWork + '/' + name)) {
    say('Save the program first (文件 → 保存), then download it.');
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([FS.readFile(kWork + '/' + name)], {type: 'application/octet-stream'}));
  link.download = name + '.lad';
  link.click();
  URL.revokeObjectURL(link.href);
  canvas.focus();
}

async function upload(file) {
  const name = freeName(typedName(file.name));
  FS.writeFile(kWork + '/' + name, new Uint8Array(await file.arrayBuffer()));
  await writeFolder();
  say('Stored as "' + name + '" in the working folder; opening it.');
  sessionStorage.setItem(kOpenRequest, name);
  location.reload();
}

document.getElementById('download').addEventListener('click', download);
const chooser = document.getElementById('upload-file');
document.getElementById('upload').addEventListener('click', () => chooser.click());
chooser.addEventListener('change', () => {
  if (chooser.files.length === 1) upload(chooser.files[0]);
});

function ended() {
  document.getElementById('ended').classList.add('shown');
  document.getElementById('restart').focus();
}
document.getElementById('restart').addEventListener('click', () => location.reload());

var Module = {
  arguments: [],
  preRun: [() => {
    addRunDependency('files');
    prepareFiles().then(() => removeRunDependency('files'));
  }],
  // The code compiled as it streamed in, instantiated with the program's imports.
  instantiateWasm: (imports, receive) => {
    programCode
      .then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)))
      .catch(error => say('The program could not be loaded: ' + error));
    return {};
  },
  onRuntimeInitialized: () => canvas.focus(),
  onEditorEnded: ended,
  onExit: ended,
  printErr: text => {
    console.error(text);
    say(text);
  },
};
