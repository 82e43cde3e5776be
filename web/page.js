// The page around the editor: the canvas scaled by whole factors, the
// editor's working folder kept in the browser's storage (IndexedDB), the
// Run, Download, Export and Upload buttons, the list of the folder's programs,
// ?open=NAME, the language, the guard against leaving with unsaved changes,
// and starting again after Exit.
'use strict';

const kWork = '/work';  // the working folder: the editor saves and opens here
const kApp = '/app';    // the program's own folder: its font beside it, an example fetched
const kWidth = 640, kHeight = 480;
const kOpenRequest = 'ladder-open';  // what the page opens after an upload's reload
const kLanguageChoice = 'ladder-language';  // the language the page's switch chose

// Everything the page needs is asked for at once and in parallel, as the
// page starts: the program's code, compiled while it streams in (handed to
// the program through instantiateWasm below), the font and an example it
// opens. The code and the font are already on their way, asked for by the
// page's head with the scripts: these fetches take those answers. One after
// the other, with the font only asked for once the code ran, they took a
// round trip each.
function fetchBytes(url) {
  return fetch(url).then(response => response.ok ? response.arrayBuffer() : null, () => null);
}
const programCode = WebAssembly.compileStreaming(fetch('ladder.wasm'))
  // A server that does not call it application/wasm: compiled once it is all in.
  .catch(() => fetch('ladder.wasm').then(response => response.arrayBuffer()).then(WebAssembly.compile));
const fontBytes = fetchBytes('hzk16.subset');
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
  return Module.FS.analyzePath(path).exists;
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
  return new Promise(resolve => Module.FS.syncfs(false, error => {
    if (error) say('The working folder could not be kept in this browser: ' + error);
    resolve();
  }));
}

// Writes the bytes a fetch gave into the file system; false when there were none.
async function writeFetched(bytes, path) {
  const buffer = await bytes;
  if (buffer === null) return false;
  Module.FS.writeFile(path, new Uint8Array(buffer));
  return true;
}

function readFolder() {
  return new Promise(resolve => Module.FS.syncfs(true, error => {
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
    Module.FS.writeFile(kWork + '/' + name, Module.FS.readFile(source));
    await writeFolder();
  }
  return name;
}

async function prepareFiles() {
  Module.FS.mkdir(kApp);
  // The program's folder is /app: hzk16 is found beside it, as beside the editor's executable.
  Module.FS.symlink(kApp + '/ladder', '/proc/self/exe');
  if (!(await writeFetched(fontBytes, kApp + '/hzk16.subset'))) say('The font file hzk16.subset could not be loaded.');
  Module.FS.mkdir(kWork);
  Module.FS.mount(Module.IDBFS, {}, kWork);
  Module.FS.chdir(kWork);
  await readFolder();
  const file = await startFile();
  // The program took its argument list when it loaded: the file joins that list.
  if (file !== null) Module.arguments.push(file);
  showFolder();
}

// True while the editor's program differs from its file.
function unsaved() {
  return typeof Module._ladder_has_unsaved_changes === 'function' &&
         Module._ladder_has_unsaved_changes() === 1;
}

// Set once the user has agreed to leave: the reload that follows asks no more.
let leaving = false;
window.addEventListener('beforeunload', event => {
  if (leaving || !unsaved()) return;
  event.preventDefault();
  event.returnValue = '';
});

// Whether the program may go: at once yes while nothing is unsaved, else the
// editor's own answer to its question, asked on the picture in the box its
// 打开 shows (确定 or Enter yes, 取消 or Escape no). A later request replaces
// one still waiting, which then gets no answer: only the last Upload or Open
// goes on.
let discardAnswer = null;
function mayDiscardChanges() {
  if (!unsaved()) return Promise.resolve(true);
  return new Promise(resolve => {
    discardAnswer = resolve;
    say('The editor asks on its picture: 确定 / OK (Enter) discards the unsaved changes, ' +
        '取消 / Cancel (Escape) keeps them.');
    canvas.focus();
    Module._ladder_ask_to_discard_changes();
  });
}
function answerDiscard(discard) {
  const answer = discardAnswer;
  discardAnswer = null;
  if (answer) answer(discard);
}

// Ends the page's run to open `name` from the working folder.
function reopenWith(name) {
  sessionStorage.setItem(kOpenRequest, name);
  leaving = true;
  location.reload();
}

// The folder list's Open, unless the user keeps unsaved changes.
async function openListed(name) {
  if (!(await mayDiscardChanges())) {
    say('Not opened: the program keeps its unsaved changes.');
    return;
  }
  reopenWith(name);
}

// Why the editor would refuse a file of `bytes` bytes, or null for a program file.
function refusal(bytes) {
  if (Math.floor(bytes / 420) > 32768) return 'more than 32768 rows';
  if (bytes % 420 !== 0) return 'length is not a multiple of 420 bytes';
  if (bytes === 0) return 'empty file';
  return null;
}

function downloadFile(name) {
  const fileName = /\.lad$/i.test(name) ? name : name + '.lad';
  saveToDisk(new Blob([Module.FS.readFile(kWork + '/' + name)], {type: 'application/octet-stream'}), fileName);
  say('Downloaded "' + name + '" as ' + fileName + '.');
}

function download() {
  const name = Module.UTF8ToString(Module._ladder_program_file());
  if (name === '' || !exists(kWork + '/' + name)) {
    say('Save the program first (文件 → 保存), then download it.');
    return;
  }
  if (unsaved() && !confirm('The program has unsaved changes. OK downloads the file as last saved; ' +
                            'Cancel lets you save first (文件 → 保存).')) {
    say('Save the program first (文件 → 保存), then download it.');
    canvas.focus();
    return;
  }
  downloadFile(name);
}

function saveToDisk(blob, fileName) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = fileName;
  link.click();
  URL.revokeObjectURL(link.href);
  canvas.focus();
}

// The saved program as the editor's exporter `ladder_export_KIND` writes it
// (ladder-cli export --to KIND gives the same), or the reason it gives none.
function exportAs(kind, extension, type) {
  const text = Module.UTF8ToString(Module['_ladder_export_' + kind]());
  if (text === '') {
    say(Module.UTF8ToString(Module._ladder_export_error()));
    return;
  }
  const program = Module.UTF8ToString(Module._ladder_program_file()).replace(/\.lad$/i, '');
  saveToDisk(new Blob([text], {type}), program + extension);
}

async function upload(file) {
  const why = refusal(file.size);
  if (why !== null) {
    say('"' + file.name + '" is not a program file (' + why + '): nothing was stored.');
    return;
  }
  if (!(await mayDiscardChanges())) {
    say('Upload cancelled: the program keeps its unsaved changes; nothing was stored.');
    return;
  }
  const name = freeName(typedName(file.name));
  Module.FS.writeFile(kWork + '/' + name, new Uint8Array(await file.arrayBuffer()));
  await writeFolder();
  say('Stored as "' + name + '" in the working folder; opening it.');
  reopenWith(name);
}

// Run presses F5 on the picture: run mode, and in run mode back to editing,
// for a mouse or a touch screen without keys.
function pressF5() {
  for (const type of ['keydown', 'keyup'])
    canvas.dispatchEvent(new KeyboardEvent(type, {key: 'F5', code: 'F5', bubbles: true, cancelable: true}));
  canvas.focus();
}

document.getElementById('run').addEventListener('click', pressF5);

// The programs in the working folder, each with Open, Download and Delete;
// drawn again whenever the folder's names change (the editor saves into it).
const folderList = document.getElementById('folder');
let listed = '';
function button(label, action) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = label;
  b.addEventListener('click', action);
  return b;
}
async function remove(name) {
  if (!confirm('Delete "' + name + '" from the working folder?')) return;
  Module.FS.unlink(kWork + '/' + name);
  await writeFolder();
  say('Deleted "' + name + '".');
  showFolder();
}
function showFolder() {
  if (Module.FS === undefined || !exists(kWork)) return;
  const names = Module.FS.readdir(kWork).filter(n => Module.FS.isFile(Module.FS.stat(kWork + '/' + n).mode)).sort();
  if (names.join('/') === listed) return;
  listed = names.join('/');
  folderList.replaceChildren(...names.map(name => {
    const entry = document.createElement('span');
    entry.className = 'program';
    entry.dataset.name = name;
    entry.append(name, button('Open', () => openListed(name)), button('Download', () => downloadFile(name)),
                 button('Delete', () => remove(name)));
    return entry;
  }));
}
setInterval(showFolder, 1000);

document.getElementById('download').addEventListener('click', download);
document.getElementById('export-st').addEventListener('click', () => exportAs('st', '.st', 'text/plain'));
document.getElementById('export-plcopen').addEventListener('click', () => exportAs('plcopen', '.xml', 'application/xml'));
const chooser = document.getElementById('upload-file');
document.getElementById('upload').addEventListener('click', () => chooser.click());
chooser.addEventListener('change', () => {
  const chosen = chooser.files.length === 1 ? chooser.files[0] : null;
  // Cleared, so that choosing the same file again (after 取消) is a change too.
  chooser.value = '';
  if (chosen !== null) upload(chosen);
});

function ended() {
  leaving = true;  // nothing is left to lose
  document.getElementById('ended').classList.add('shown');
  document.getElementById('restart').focus();
}
document.getElementById('restart').addEventListener('click', () => location.reload());

// The editor's language: ?lang=en|zh, else the page's switch as last set in
// this browser, else the browser's first preferred language: English when
// that is English, Chinese otherwise.
function chosenLanguage() {
  const named = value => (value === 'en' || value === 'zh' ? value : null);
  const first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  return named(new URLSearchParams(location.search).get('lang')) ||
         named(localStorage.getItem(kLanguageChoice)) ||
         (/^en(-|$)/i.test(first) ? 'en' : 'zh');
}

// The switch keeps its choice and starts the editor again in that language
// (what is not saved is lost, as on a reload); a ?lang= of the address
// would override it, so it goes.
const language = chosenLanguage();
const languageSwitch = document.getElementById('language');
languageSwitch.value = language;
languageSwitch.addEventListener('change', () => {
  localStorage.setItem(kLanguageChoice, languageSwitch.value);
  const address = new URL(location.href);
  address.searchParams.delete('lang');
  location.replace(address);
});
document.documentElement.lang = language === 'en' ? 'en' : 'zh-CN';

var Module = {
  arguments: ['--lang', language],
  preRun: [() => {
    Module.addRunDependency('files');
    prepareFiles().then(() => Module.removeRunDependency('files'));
  }],
  // The code compiled as it streamed in, instantiated with the program's imports.
  instantiateWasm: (imports, receive) => {
    programCode
      .then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)))
      .catch(error => say('The program could not be loaded: ' + error));
    return {};
  },
  onRuntimeInitialized: () => {
    // Each export button shows once the program has its exporter.
    document.getElementById('export-st').hidden = !Module._ladder_export_st;
    canvas.focus();
  },
  onDiscardAnswer: answerDiscard,
  onEditorEnded: ended,
  onExit: ended,
  printErr: text => {
    console.error(text);
    say(text);
  },
};
