// The editor's page as a user meets it: clicks and keys aimed at the
// program's own pixels (the places the scenario tests use), its picture read
// back from the canvas, its working folder read from the page.
import {existsSync, readFileSync} from 'node:fs';
import {join} from 'node:path';

import {writePng} from './png.mjs';

const kWidth = 640, kHeight = 480;

// Where a user aims, in the program's pixels.
const cellCentre = (column, row) => ({x: 20 + 60 * column + 30, y: 100 + 35 * row + 17});
const paletteButton = index => ({x: 35 * index + 21, y: 55});
const menuLabel = menu => ({x: 10 + 40 * menu + 15, y: 32});
const menuItem = (menu, item) => ({x: 10 + 40 * menu + 35, y: 45 + 20 * item + 10});
const kFileMenu = 0, kOpenItem = 1, kSaveAsItem = 3, kExitItem = 4;
const kDialogField = {x: 300, y: 186}, kDialogOk = {x: 325, y: 285};
const kNameField = {x: 300, y: 186}, kNameOk = {x: 325, y: 220};
const kMsgboxOk = {x: 325, y: 220};
const kPark = {x: 600, y: 25};  // a gap between areas, clear of the work area
export const kCloseButton = {x: 625, y: 14};

// Counts the pictures the page draws (before the page's own scripts run).
function countPresents() {
  window.ladderPresents = [];
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.ladderPresents.push(performance.now());
    return putImageData.apply(this, args);
  };
}

export class Editor {
  static async open(browser, url, downloads, pictures) {
    const page = await browser.newPage();
    await page.setViewport({width: 1320, height: 1040});  // room for a factor of 2
    await page.evaluateOnNewDocument(countPresents);
    const client = await page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await client.send('Performance.enable');
    const editor = new Editor(page, client, url, downloads, pictures);
    await editor.goto('');
    return editor;
  }

  constructor(page, client, url, downloads, pictures) {
    Object.assign(this, {page, client, url, downloads, pictures, pointer: {x: 0, y: 0}});
  }

  async goto(query) {
    await this.page.goto(this.url + query);
    this.pointer = {x: 0, y: 0};
    await this.settle();
  }

  // Picks `language` in the page's switch, which starts the editor again in it.
  async chooseLanguage(language) {
    await Promise.all([this.page.waitForNavigation(), this.page.select('#language', language)]);
    this.pointer = {x: 0, y: 0};
    await this.settle();
  }

  async reload() {
    await this.page.reload();
    this.pointer = {x: 0, y: 0};
    await this.settle();
  }

  // Waits until the program has drawn its first picture and then nothing new
  // for a while: it is waiting for the user.
  async settle() {
    await this.page.waitForFunction(() => window.ladderPresents && window.ladderPresents.length > 0);
    for (let quiet = 0, last = -1; quiet < 3;) {
      await new Promise(resolve => setTimeout(resolve, 60));
      const count = await this.page.evaluate(() => window.ladderPresents.length);
      quiet = count === last ? quiet + 1 : 0;
      last = count;
    }
  }

  async canvasLayout() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect();
      return {left: box.left, top: box.top, width: box.width, height: box.height,
              rendering: getComputedStyle(canvas).imageRendering,
              window: [innerWidth, innerHeight]};
    });
  }

  async scaledByWholeFactor() {
    const layout = await this.canvasLayout();
    const scale = layout.width / kWidth;
    return Number.isInteger(scale) && scale >= 2 && layout.height === kHeight * scale &&
           layout.rendering === 'pixelated';
  }

  // One click of the left button at a program pixel, as one move, press and release.
  async click(at) {
    const layout = await this.canvasLayout();
    const scale = layout.width / kWidth;
    await this.page.mouse.click(layout.left + (at.x + 0.5) * scale, layout.top + (at.y + 0.5) * scale);
    this.pointer = at;
    await this.settle();
  }

  async moveTo(at) {
    const layout = await this.canvasLayout();
    const scale = layout.width / kWidth;
    await this.page.mouse.move(layout.left + (at.x + 0.5) * scale, layout.top + (at.y + 0.5) * scale);
    this.pointer = at;
    await this.settle();
  }

  park() {
    return this.moveTo(kPark);
  }

  async key(name) {
    await this.page.keyboard.press(name);
    await this.settle();
  }

  // A key, then a pause instead of settle(): run mode keeps drawing.
  async keyAndWait(name, milliseconds) {
    await this.page.keyboard.press(name);
    await new Promise(resolve => setTimeout(resolve, milliseconds));
  }

  // Ctrl with a letter, as one press.
  async ctrl(letter) {
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press(letter);
    await this.page.keyboard.up('Control');
    await this.settle();
  }

  // A key after which the page starts again (确定 of a question before Upload or Open).
  async keyThenReload(name) {
    await Promise.all([this.page.waitForNavigation(), this.page.keyboard.press(name)]);
    this.pointer = {x: 0, y: 0};
    await this.settle();
  }

  async type(text) {
    await this.page.keyboard.type(text);
    await this.settle();
  }

  // Picks the cell, clicks the palette button, types into the dialog's field,
  // ends the line with Enter and clicks OK.
  async place(column, row, button, typed) {
    await this.click(cellCentre(column, row));
    await this.click(paletteButton(button));
    await this.click(kDialogField);
    await this.type(typed);
    await this.key('Enter');
    await this.click(kDialogOk);
  }

  async fileCommand(item, name) {
    await this.click(menuLabel(kFileMenu));
    await this.click(menuItem(kFileMenu, item));
    await this.click(kNameField);
    await this.type(name);
    await this.key('Enter');
    await this.click(kNameOk);
  }

  async saveAs(name) {
    await this.fileCommand(kSaveAsItem, name);
    await this.click(kMsgboxOk);  // "SAVE OK"
  }

  openFile(name) {
    return this.fileCommand(kOpenItem, name);
  }

  async exit() {
    await this.click(menuLabel(kFileMenu));
    await this.click(menuItem(kFileMenu, kExitItem));
  }

  offersRestart() {
    return this.page.evaluate(() => document.getElementById('ended').classList.contains('shown') &&
                                    document.activeElement === document.getElementById('restart'));
  }

  async restart() {
    await Promise.all([this.page.waitForNavigation(), this.page.click('#restart')]);
    this.pointer = {x: 0, y: 0};
    await this.settle();
  }

  // Presses each key on the focused canvas; whether the page kept the
  // browser's own action of it from happening.
  async keysKeptFromBrowser(keys) {
    await this.page.evaluate(() => {
      window.ladderKeys = [];
      window.addEventListener('keydown', event => window.ladderKeys.push(
          {key: event.key, prevented: event.defaultPrevented, onCanvas: event.target.id === 'screen'}));
    });
    for (const key of keys) await this.page.keyboard.press(key);
    await this.settle();
    return this.page.evaluate(() => window.ladderKeys);
  }

  fullScreen() {
    return this.page.evaluate(() => document.fullscreenElement !== null);
  }

  // A page button, then a pause instead of settle(): run mode keeps drawing.
  async clickButtonAndWait(selector, milliseconds) {
    await this.page.click(selector);
    await new Promise(resolve => setTimeout(resolve, milliseconds));
  }

  async clickButton(selector) {
    await this.page.click(selector);
    await this.settle();
  }

  statusLine() {
    return this.page.evaluate(() => document.getElementById('status').textContent);
  }

  // Waits up to two seconds for a finished download of that name.
  async download(name) {
    const path = join(this.downloads, name);
    for (let i = 0; i < 40 && !existsSync(path); ++i) await new Promise(r => setTimeout(r, 50));
    return existsSync(path) ? readFileSync(path) : null;
  }

  // Chooses a file in the Upload button's file chooser; the page reloads and opens it.
  async upload(path) {
    const [chooser] = await Promise.all([this.page.waitForFileChooser(),
                                         this.page.click('#upload')]);
    await Promise.all([this.page.waitForNavigation(), chooser.accept([path])]);
    this.pointer = {x: 0, y: 0};
    await this.settle();
  }

  // Chooses a file in the Upload button's file chooser where the page then
  // stays as it is: a file Upload refuses, or one it first asks about.
  async uploadAndStay(path) {
    const [chooser] = await Promise.all([this.page.waitForFileChooser(),
                                         this.page.click('#upload')]);
    await chooser.accept([path]);
    await this.settle();
  }

  // The names of the working folder's files, as the page lists them.
  listedPrograms() {
    return this.page.evaluate(() => Array.from(document.querySelectorAll('#folder .program'),
                                               entry => entry.dataset.name));
  }

  // Clicks a button (Open, Download, Delete) of one program of the list.
  async listButton(name, label) {
    const entries = await this.page.$$('#folder .program');
    for (const entry of entries) {
      if ((await entry.evaluate(e => e.dataset.name)) !== name) continue;
      for (const b of await entry.$$('button')) {
        if ((await b.evaluate(e => e.textContent)) === label) {
          await b.click();
          await this.settle();
          return true;
        }
      }
    }
    return false;
  }

  // Whether leaving the page now would ask first: its beforeunload guard.
  leaveGuarded() {
    return this.page.evaluate(() => {
      const event = new Event('beforeunload', {cancelable: true});
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
  }

  // A file of the working folder as the page keeps it, or null.
  async workFile(name) {
    const bytes = await this.page.evaluate(path => {
      if (!Module.FS.analyzePath(path).exists) return null;
      return Array.from(Module.FS.readFile(path));
    }, '/work/' + name);
    return bytes === null ? null : Buffer.from(bytes);
  }

  // The canvas's pixels as RGB bytes, row by row, also kept as OUT/NAME.png.
  async picture(name) {
    const base64 = await this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < rgba.length; i += 4)
        text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      return btoa(text);
    });
    const rgb = Buffer.from(base64, 'base64');
    writePng(join(this.pictures, name + '.png'), kWidth, kHeight, rgb);
    return rgb;
  }

  // Pixels in which two RGB pictures differ; with `besidePointer`, the 16x16
  // block that the program's own arrow covers at the pointer is left out.
  differences(actual, expected, besidePointer = false) {
    return this.differencesIn(actual, expected, {left: 0, top: 0, right: kWidth - 1, bottom: kHeight - 1},
                              besidePointer);
  }

  // The same within a rectangle of the picture, its edges included.
  differencesIn(actual, expected, {left, top, right, bottom}, besidePointer = false) {
    let count = 0;
    for (let y = top; y <= bottom; ++y)
      for (let x = left; x <= right; ++x) {
        if (besidePointer && x >= this.pointer.x && x < this.pointer.x + 16 &&
            y >= this.pointer.y && y < this.pointer.y + 16)
          continue;
        const i = (y * kWidth + x) * 3;
        if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] ||
            actual[i + 2] !== expected[i + 2])
          ++count;
      }
    return count;
  }

  // Pixels of the work area in either green of the palette (0,170,0 and 85,255,85).
  greenPixels(rgb) {
    let count = 0;
    for (let y = 100; y <= 450; ++y)
      for (let x = 10; x <= 630; ++x) {
        const i = (y * kWidth + x) * 3;
        const [r, g, b] = [rgb[i], rgb[i + 1], rgb[i + 2]];
        if ((r === 0 && g === 170 && b === 0) || (r === 85 && g === 255 && b === 85)) ++count;
      }
    return count;
  }

  // The share of `milliseconds` of wall time in which the page's main thread ran tasks.
  async busyFraction(milliseconds) {
    const taskTime = async () => {
      const {metrics} = await this.client.send('Performance.getMetrics');
      return metrics.find(metric => metric.name === 'TaskDuration').value;
    };
    const before = await taskTime();
    const start = Date.now();
    await new Promise(resolve => setTimeout(resolve, milliseconds));
    const busy = (await taskTime()) - before;
    return busy / ((Date.now() - start) / 1000);
  }
}
