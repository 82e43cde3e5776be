// The web build in a real browser: Debian's chromium, headless, driven over
// the DevTools protocol, the site served from 127.0.0.1. It looks at the
// canvas's pixels and the files the page keeps, as a user's browser has them:
//  - the welcome panel and the editing screen are the window's golden pictures;
//  - a rung drawn with single clicks and typing, then saved, is drawn as
//    `ladder-cli render` draws the saved file;
//  - the file is found again after a reload, and after a restart of the
//    browser on the same profile, and opened;
//  - Download gives exactly the saved file's bytes, Export PLCopen XML the project
//    ladder-cli export writes of it, Upload of a sample opens it;
//  - the leave-page guard is there only while changes are unsaved;
//  - the folder's list opens, downloads and deletes its programs;
//  - with unsaved changes Upload and the list's Open ask in the editor's own
//    box, the desktop's picture of it: Escape keeps the program, Enter goes on;
//  - ?open=NAME opens a shipped example; Exit offers to start again;
//  - the idle page keeps its main thread busy under 1 % of the time;
//  - the files the page fetches stay under 150,000 bytes compressed;
//  - Upload refuses a file that is not a program file and stores nothing;
//  - Exit raises no error in the page;
//  - F5 runs the program and F5 again edits it, as in the window, and so does
//    the page's Run button;
//  - the editor's keys lose their browser meaning while the canvas has focus;
//  - the page is in English by ?lang=en, by its language switch (kept in the
//    browser's storage) and by the browser's preferred language, Chinese
//    otherwise; the browser of the other checks prefers Chinese;
// Usage: node browser_test.mjs SITE LADDER_CLI START_PICTURE GOLDEN_DIR SAMPLE.lad OUT_DIR
// The pictures it compared are left in OUT_DIR for a person to look at.
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchChromium, serveFolder} from './harness.mjs';
import {readPng} from './png.mjs';
import {Editor, kCloseButton} from './editor.mjs';

const [site, ladderCli, startPicture, goldenDir, sample, outDir] = process.argv.slice(2);
rmSync(outDir, {recursive: true, force: true});
mkdirSync(outDir, {recursive: true});

let failures = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok || !detail ? '' : ': ' + detail}`);
  if (!ok) ++failures;
}

// The picture of `ladder-cli render FILE`.
function rendered(bytes, name) {
  const file = join(outDir, name + '.lad');
  writeFileSync(file, bytes);
  const picture = join(outDir, name + '-render.png');
  execFileSync(ladderCli, ['render', file, picture]);
  return readPng(picture).rgb;
}

// The desktop editor's screen started on FILE, once it has taken `keys`
// after the welcome panel's Enter.
function desktopPicture(file, keys, name) {
  const picture = join(outDir, name + '-desktop.png');
  execFileSync(startPicture, [file, picture, keys]);
  return readPng(picture).rgb;
}
// Where the editor's message boxes stand, with the frame's 3-D edge.
const kBoxArea = {left: 196, top: 146, right: 454, bottom: 254};

// What a browser fetches, each file compressed as a server compresses it.
const siteFiles = ['index.html', 'page.js', 'ladder.js', 'ladder.wasm', 'hzk16.subset'];
const compressed = siteFiles.reduce((sum, file) => sum + gzipSync(readFileSync(join(site, file)), {level: 9}).length, 0);
check('the page\'s files stay under 150,000 bytes compressed', compressed < 150000, `${compressed} bytes`);
console.log(`site: ${compressed} bytes compressed (gzip -9)`);

const server = await serveFolder(site);
const downloads = mkdtempSync(join(tmpdir(), 'ladder-downloads-'));
const profile = mkdtempSync(join(tmpdir(), 'ladder-profile-'));
let browser = await launchChromium(profile);
try {
  let editor = await Editor.open(browser, server.url, downloads, outDir);
  const pageErrors = [];
  const browserDialogs = [];
  const watchPage = page => {
    page.on('pageerror', error => pageErrors.push(String(error)));
    page.on('dialog', dialog => {
      browserDialogs.push(dialog.message());
      dialog.accept();  // Delete asks first
    });
  };
  watchPage(editor.page);

  check('the canvas is scaled by a whole factor with crisp pixels', await editor.scaledByWholeFactor(),
        JSON.stringify(await editor.canvasLayout()));
  check('the page is titled ladder before a file is named', (await editor.page.title()) === 'ladder',
        await editor.page.title());
  const welcome = await editor.picture('welcome');
  check('the welcome panel is the golden picture',
        editor.differences(welcome, readPng(join(goldenDir, 'welcome.png')).rgb) === 0,
        `${editor.differences(welcome, readPng(join(goldenDir, 'welcome.png')).rgb)} pixels differ`);

  await editor.key('Enter');
  const editing = await editor.picture('editing');
  const editingDiffers = editor.differences(editing, readPng(join(goldenDir, 'editing.png')).rgb, true);
  check('the editing screen is the golden picture (beside the pointer)', editingDiffers === 0,
        `${editingDiffers} pixels differ`);

  // A rung: X0 in cell (0, 0), the coil Y0 at the end of row 0; then Save As RUNG1.
  await editor.place(0, 0, 0, 'x0');
  await editor.place(1, 0, 8, 'y0');
  check('unsaved changes guard the page against leaving', await editor.leaveGuarded());
  check('the title marks the unsaved changes', (await editor.page.title()) === '*ladder',
        await editor.page.title());
  await editor.saveAs('RUNG1');
  await editor.park();
  check('a saved program leaves the page unguarded', !(await editor.leaveGuarded()));
  check('the title names the saved file', (await editor.page.title()) === 'RUNG1.lad \u2014 ladder',
        await editor.page.title());
  const saved = await editor.workFile('RUNG1.lad');
  check('Save As wrote the file into the working folder', saved !== null && saved.length === 10 * 420,
        saved === null ? 'no file' : `${saved.length} bytes`);
  if (saved !== null) {
    const drawn = await editor.picture('rung-drawn');
    const differing = editor.differences(drawn, rendered(saved, 'rung1'), true);
    check('the rung drawn by clicks and typing is drawn as ladder-cli render draws the file',
          differing === 0, `${differing} pixels differ`);

    await editor.clickButton('#download');
    const downloaded = await editor.download('RUNG1.lad');
    check('Download gives exactly the bytes of the saved file',
          downloaded !== null && Buffer.compare(downloaded, saved) === 0,
          downloaded === null ? 'nothing downloaded' : `${downloaded.length} bytes`);
    check('the status says the download happened', (await editor.statusLine()).startsWith('Downloaded'),
          await editor.statusLine());

    // Export PLCopen XML: what ladder-cli export writes of the saved file, its time aside.
    await editor.clickButton('#export-plcopen');
    const project = await editor.download('RUNG1.xml');
    const savedFile = join(outDir, 'RUNG1.lad');
    writeFileSync(savedFile, saved);
    const expected = execFileSync(ladderCli, ['export', savedFile, '-', '--to', 'plcopen']).toString();
    const undated = text => text.replace(/DateTime="[^"]*"/g, 'DateTime=""');
    check('Export PLCopen XML gives the project ladder-cli export writes of the saved file',
          project !== null && undated(project.toString()) === undated(expected),
          project === null ? 'nothing downloaded' : `${project.length} bytes`);

    // A reload, then File, Open, RUNG1.
    await editor.reload();
    await editor.key('Enter');
    await editor.openFile('RUNG1');
    await editor.park();
    const reopened = await editor.picture('rung-reopened');
    const reopenDiffers = editor.differences(reopened, rendered(saved, 'rung1'), true);
    check('after a reload the saved file is found and opened', reopenDiffers === 0,
          `${reopenDiffers} pixels differ`);

    await browser.close();
    browser = await launchChromium(profile);
    editor = await Editor.open(browser, server.url, downloads, outDir);
    watchPage(editor.page);
    await editor.key('Enter');
    await editor.openFile('RUNG1');
    await editor.park();
    const restarted = await editor.picture('rung-after-restart');
    const restartDiffers = editor.differences(restarted, rendered(saved, 'rung1'), true);
    check('after a restart of the browser the saved file is found and opened', restartDiffers === 0,
          `${restartDiffers} pixels differ`);
  }

  // Upload: the sample lands in the working folder under a typed name and is opened.
  await editor.upload(sample);
  await editor.key('Enter');
  await editor.park();
  const sampleBytes = readFileSync(sample);
  const stored = await editor.workFile('RUNG');
  check('Upload stores the sample under the name the file dialog types',
        stored !== null && Buffer.compare(stored, sampleBytes) === 0);
  const uploaded = await editor.picture('uploaded');
  const uploadDiffers = editor.differences(uploaded, rendered(sampleBytes, 'sample'), true);
  check('the uploaded sample is opened', uploadDiffers === 0, `${uploadDiffers} pixels differ`);
  check('the page names the uploaded file', (await editor.statusLine()).includes('"RUNG"'),
        await editor.statusLine());

  // A file that is not a program file: refused with its reason, nothing stored.
  const before = await editor.listedPrograms();
  const refusedFile = join(outDir, 'notes.txt');
  writeFileSync(refusedFile, 'not a ladder program\n');
  await editor.uploadAndStay(refusedFile);
  check('Upload refuses a text file and says why', (await editor.statusLine()).includes('not a multiple of 420'),
        await editor.statusLine());
  check('a refused upload stores nothing',
        JSON.stringify(await editor.listedPrograms()) === JSON.stringify(before),
        JSON.stringify(await editor.listedPrograms()));

  // The folder's list: Download, Delete and Open of its entries.
  check('the list shows the working folder\'s programs',
        before.includes('RUNG1.lad') && before.includes('RUNG'), JSON.stringify(before));
  rmSync(join(downloads, 'RUNG.lad'), {force: true});
  await editor.listButton('RUNG', 'Download');
  const listedDownload = await editor.download('RUNG.lad');
  check('the list\'s Download gives the file',
        listedDownload !== null && Buffer.compare(listedDownload, sampleBytes) === 0);
  await editor.listButton('RUNG1.lad', 'Delete');
  check('the list\'s Delete removes the file after asking',
        (await editor.workFile('RUNG1.lad')) === null &&
            !(await editor.listedPrograms()).includes('RUNG1.lad'));
  await Promise.all([editor.page.waitForNavigation(), editor.listButton('RUNG', 'Open')]);
  await editor.settle();
  await editor.key('Enter');
  await editor.park();
  const listOpened = await editor.picture('list-opened');
  const listOpenDiffers = editor.differences(listOpened, rendered(sampleBytes, 'sample'), true);
  check('the list\'s Open opens the file', listOpenDiffers === 0, `${listOpenDiffers} pixels differ`);

  // With an unsaved edit (Ctrl+X cuts the first cell) Upload and the list's
  // Open ask in the editor's own box, drawn as the desktop's 打开 draws it
  // (Ctrl+O there); Escape keeps the program and goes no further, Enter goes on.
  const askedBox = desktopPicture(sample, '\x18\x0f', 'discard-question');
  const dialogsBefore = browserDialogs.length;
  const askedAs = async (name, what) => {
    const asked = await editor.picture(name);
    const differs = editor.differencesIn(asked, askedBox, kBoxArea);
    check(`${what} asks in the editor's own box, as the desktop's 打开 asks`, differs === 0,
          `${differs} pixels differ`);
  };
  await editor.ctrl('x');
  const edited = await editor.picture('edited');
  const listedBeforeAsking = await editor.listedPrograms();
  await editor.uploadAndStay(sample);
  await askedAs('upload-asks', 'Upload with unsaved changes');
  await editor.key('Escape');
  let keptDiffers = editor.differences(await editor.picture('upload-kept'), edited, true);
  check('Escape closes the box and keeps the edited program', keptDiffers === 0 && (await editor.leaveGuarded()),
        `${keptDiffers} pixels differ`);
  check('a cancelled upload stores nothing and says so',
        JSON.stringify(await editor.listedPrograms()) === JSON.stringify(listedBeforeAsking) &&
            (await editor.statusLine()).startsWith('Upload cancelled'),
        `${JSON.stringify(await editor.listedPrograms())}, ${await editor.statusLine()}`);
  await editor.uploadAndStay(sample);
  await editor.keyThenReload('Enter');
  await editor.key('Enter');
  await editor.park();
  const second = await editor.workFile('RUNG 2');
  const secondDiffers = editor.differences(await editor.picture('upload-after-ok'), rendered(sampleBytes, 'sample'), true);
  check('Enter in the box stores the upload and opens it',
        second !== null && Buffer.compare(second, sampleBytes) === 0 && secondDiffers === 0 &&
            (await editor.statusLine()).includes('"RUNG 2"'),
        `${secondDiffers} pixels differ, ${await editor.statusLine()}`);

  await editor.ctrl('x');
  const editedAgain = await editor.picture('edited-again');
  await editor.listButton('RUNG', 'Open');
  await askedAs('open-asks', 'the list\'s Open with unsaved changes');
  await editor.key('Escape');
  keptDiffers = editor.differences(await editor.picture('open-kept'), editedAgain, true);
  check('Escape keeps the program the list\'s Open would replace',
        keptDiffers === 0 && (await editor.leaveGuarded()) &&
            (await editor.statusLine()).startsWith('Not opened'),
        `${keptDiffers} pixels differ, ${await editor.statusLine()}`);
  await editor.listButton('RUNG', 'Open');
  await editor.keyThenReload('Enter');
  await editor.key('Enter');
  await editor.park();
  const openDiffers = editor.differences(await editor.picture('open-after-ok'), rendered(sampleBytes, 'sample'), true);
  check('Enter in the box lets the list\'s Open open the file', openDiffers === 0 && !(await editor.leaveGuarded()),
        `${openDiffers} pixels differ`);
  check('the questions before Upload and Open are no browser dialogs', browserDialogs.length === dialogsBefore,
        JSON.stringify(browserDialogs.slice(dialogsBefore)));

  // An example named in the address, and Exit.
  await editor.goto('?open=rung');
  await editor.key('Enter');
  await editor.park();
  const example = await editor.picture('example');
  const exampleDiffers = editor.differences(example, rendered(sampleBytes, 'sample'), true);
  check('?open=rung opens the shipped example', exampleDiffers === 0, `${exampleDiffers} pixels differ`);

  const busy = await editor.busyFraction(3000);
  check('the idle page keeps its main thread busy under 1 %', busy < 0.01,
        `${(busy * 100).toFixed(2)} %`);
  console.log(`idle main thread: ${(busy * 100).toFixed(3)} % busy`);

  // Run mode: F5 runs the example, its energized cells drawn in green; F5 again edits.
  const beforeRun = await editor.picture('before-run');
  await editor.keyAndWait('F5', 500);
  const running = await editor.picture('run-mode');
  check('F5 runs the program in the page, its energized cells drawn in green',
        editor.greenPixels(beforeRun) === 0 && editor.greenPixels(running) > 100,
        `${editor.greenPixels(running)} green pixels`);
  await editor.keyAndWait('F5', 500);
  const afterRun = await editor.picture('after-run');
  const afterRunDiffers = editor.differences(afterRun, beforeRun, true);
  check('F5 again goes back to editing, the screen as it was', afterRunDiffers === 0,
        `${afterRunDiffers} pixels differ`);

  // The Run button does what F5 does, for a mouse or a touch screen.
  await editor.clickButtonAndWait('#run', 500);
  const runByButton = await editor.picture('run-by-button');
  check('the Run button runs the program', editor.greenPixels(runByButton) > 100,
        `${editor.greenPixels(runByButton)} green pixels`);
  await editor.clickButtonAndWait('#run', 500);
  await editor.park();
  const editByButton = await editor.picture('edit-by-button');
  const editByButtonDiffers = editor.differences(editByButton, beforeRun, true);
  check('the Run button again goes back to editing', editByButtonDiffers === 0,
        `${editByButtonDiffers} pixels differ`);

  const kept = await editor.keysKeptFromBrowser(['F5', 'F6', 'Backspace', 'Enter', 'Escape', 'F11']);
  check('F5, F6, F11, Backspace, Enter and Escape lose their browser meaning on the canvas',
        kept.length === 6 && kept.every(k => k.prevented && k.onCanvas), JSON.stringify(kept));
  check('F11 puts the picture in full screen', await editor.fullScreen());
  await editor.key('F11');
  check('F11 again leaves full screen', !(await editor.fullScreen()));
  await editor.keyAndWait('F5', 500);  // back from the run mode that F5 started
  await editor.exit();
  check('Exit ends the editor and the page offers to start it again', await editor.offersRestart());
  check('no error in the page', pageErrors.length === 0, pageErrors.join('; '));
  await editor.restart();
  await editor.key('Enter');
  await editor.click(kCloseButton);
  check('the close button ends the editor and the page offers to start it again',
        await editor.offersRestart());

  // The language: ?lang=en over this browser's Chinese, the page's switch kept
  // in the browser's storage (and ?lang= over it), the browser's own language.
  const english = join(goldenDir, 'english');
  const showsWelcome = async (folder, name) =>
    editor.differences(await editor.picture(name), readPng(join(folder, 'welcome.png')).rgb);
  await editor.goto('?lang=en');
  let differs = await showsWelcome(english, 'english-by-address');
  check('?lang=en draws the welcome panel in English', differs === 0, `${differs} pixels differ`);
  await editor.key('Enter');
  const englishEditing = await editor.picture('english-editing');
  differs = editor.differences(englishEditing, readPng(join(english, 'editing.png')).rgb, true);
  check('?lang=en draws the editing screen in English (beside the pointer)', differs === 0,
        `${differs} pixels differ`);
  await editor.goto('');
  differs = await showsWelcome(goldenDir, 'chinese-by-browser');
  check('without ?lang= a Chinese browser gets the Chinese welcome panel', differs === 0,
        `${differs} pixels differ`);
  await editor.chooseLanguage('en');
  differs = await showsWelcome(english, 'english-by-switch');
  check('the switch beside the picture starts the editor in English', differs === 0,
        `${differs} pixels differ`);
  await editor.goto('');
  differs = await showsWelcome(english, 'english-kept');
  check('the switch\'s choice is kept over the browser\'s language', differs === 0,
        `${differs} pixels differ`);
  await editor.goto('?lang=zh');
  differs = await showsWelcome(goldenDir, 'chinese-by-address');
  check('?lang=zh is drawn in Chinese over the switch\'s choice', differs === 0,
        `${differs} pixels differ`);
  await editor.chooseLanguage('zh');
  differs = await showsWelcome(goldenDir, 'chinese-by-switch');
  check('the switch goes back to Chinese', differs === 0, `${differs} pixels differ`);

  const englishBrowser = await launchChromium(null, 'en-GB');
  try {
    const page = await Editor.open(englishBrowser, server.url, downloads, outDir);
    differs = page.differences(await page.picture('english-by-browser'),
                               readPng(join(english, 'welcome.png')).rgb);
    check('a browser that prefers English gets the English welcome panel', differs === 0,
          `${differs} pixels differ`);
  } finally {
    await englishBrowser.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(downloads, {recursive: true, force: true});
  rmSync(profile, {recursive: true, force: true});
}
console.log(failures === 0 ? 'all browser checks passed' : `${failures} browser checks failed`);
process.exit(failures === 0 ? 0 : 1);
