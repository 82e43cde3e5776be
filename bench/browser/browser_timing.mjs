// Figures of the web build in headless chromium on this machine: the site's
// size, the first picture after a load (on loopback, and side by side with a
// one-canvas page over an emulated link of 40 ms round trip and 10 Mbit/s), a
// click to its picture, and the main thread's busy share while the page is
// idle and in run mode. Prints medians.
// Usage: node bench/browser/browser_timing.mjs SITE [LOADS] [CLICKS]
import {readFileSync, readdirSync, statSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

import {launchChromium, serveFolder} from '../../tests/browser/harness.mjs';

const [site, loads = '15', clicks = '60'] = process.argv.slice(2);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function sizes(folder, prefix = '') {
  const files = [];
  for (const entry of readdirSync(folder, {withFileTypes: true})) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) files.push(...sizes(path, prefix + entry.name + '/'));
    else files.push({name: prefix + entry.name, bytes: statSync(path).size});
  }
  return files;
}

// Time stamps of the pictures drawn and of the presses on the canvas.
function stampEvents() {
  window.presents = [];
  window.presses = [];
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.presents.push(performance.now());
    return putImageData.apply(this, args);
  };
  addEventListener('mousedown', event => window.presses.push(event.timeStamp), true);
}

const files = sizes(site);
const total = files.reduce((sum, file) => sum + file.bytes, 0);
for (const file of files) console.log(`${file.name}: ${file.bytes} bytes`);
console.log(`site: ${total} bytes (${(total / 1024 / 1024).toFixed(2)} MiB) in ${files.length} files`);
const compressed = files.reduce((sum, file) => sum + gzipSync(readFileSync(join(site, file.name)), {level: 9}).length, 0);
console.log(`site: ${compressed} bytes compressed (gzip -9 of each file)`);

const server = await serveFolder(site);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1320, height: 1040});
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument(stampEvents);
  const firstPictures = [];
  for (let i = 0; i < Number(loads); ++i) {
    await page.goto(server.url);
    await page.waitForFunction(() => window.presents.length > 0);
    firstPictures.push(await page.evaluate(() => window.presents[0]));
  }
  console.log(`first picture after the start of a load, uncached: median ${median(firstPictures).toFixed(1)} ms, ` +
              `max ${Math.max(...firstPictures).toFixed(1)} ms over ${loads} loads`);

  // Over the emulated link, the site and the one-canvas page in turn, each
  // first picture from the start of its load; the ratio pair by pair.
  const floor = await serveFolder(join(dirname(fileURLToPath(import.meta.url)), 'one_canvas'));
  const link = await page.createCDPSession();
  await link.send('Network.enable');
  await link.send('Network.emulateNetworkConditions',
                  {offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8});
  // The bytes the link carried for a load, headers included, up to its first picture.
  let carried = 0;
  link.on('Network.loadingFinished', event => carried += event.encodedDataLength);
  const firstPicture = async url => {
    carried = 0;
    await page.goto(url);
    await page.waitForFunction(() => window.presents.length > 0, {timeout: 60000});
    return page.evaluate(() => window.presents[0]);
  };
  const site = [], floors = [], ratios = [], siteBytes = [];
  for (let i = 0; i < Number(loads); ++i) {
    site.push(await firstPicture(server.url));
    siteBytes.push(carried);
    floors.push(await firstPicture(floor.url));
    ratios.push(site[i] / floors[i]);
  }
  const spread = values => `${Math.min(...values).toFixed(2)} / ${median(values).toFixed(2)} / ` +
                           `${Math.max(...values).toFixed(2)}`;
  console.log(`first picture over 40 ms / 10 Mbit/s, min / median / max of ${loads} loads: ` +
              `site ${spread(site)} ms, one-canvas page ${spread(floors)} ms, ratio ${spread(ratios)}; ` +
              `the site's load carried ${median(siteBytes)} bytes by the median`);
  await link.send('Network.emulateNetworkConditions',
                  {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  floor.close();
  await page.goto(server.url);
  await page.waitForFunction(() => window.presents.length > 0);

  await page.keyboard.press('Enter');
  await new Promise(resolve => setTimeout(resolve, 300));
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, scale: r.width / 640};
  });
  const frame = await page.evaluate(() => new Promise(resolve => {
    const stamps = [];
    const step = now => (stamps.push(now), stamps.length < 61 ? requestAnimationFrame(step) : resolve(stamps));
    requestAnimationFrame(step);
  }));
  const frameMs = median(frame.slice(1).map((t, i) => t - frame[i]));
  const latencies = [];
  for (let i = 0; i < Number(clicks); ++i) {
    // Cells (0, 0) and (1, 0) in turn: each click selects the other cell, so the picture changes.
    const x = box.left + (50 + 60 * (i % 2)) * box.scale, y = box.top + 117 * box.scale;
    const before = await page.evaluate(() => window.presents.length);
    await page.mouse.click(x, y);
    await page.waitForFunction(n => window.presents.length > n, {}, before);
    await new Promise(resolve => setTimeout(resolve, 50));
    latencies.push(await page.evaluate(() => {
      const press = window.presses[window.presses.length - 1];
      return window.presents.find(t => t >= press) - press;
    }));
  }
  const within = latencies.filter(ms => ms <= frameMs).length;
  console.log(`click (press) to its picture: median ${median(latencies).toFixed(2)} ms, ` +
              `max ${Math.max(...latencies).toFixed(2)} ms, ${within} of ${latencies.length} ` +
              `within one display frame (${frameMs.toFixed(2)} ms)`);

  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const taskTime = async () =>
    (await client.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
  await page.mouse.move(box.left + 600 * box.scale, box.top + 25 * box.scale);
  await new Promise(resolve => setTimeout(resolve, 500));
  const before = await taskTime();
  const start = Date.now();
  await new Promise(resolve => setTimeout(resolve, 10000));
  const busy = ((await taskTime()) - before) / ((Date.now() - start) / 1000);
  console.log(`idle main thread, pointer still, 10 s: ${(busy * 100).toFixed(3)} % busy`);

  // Run mode on the example: a scan every 10 ms, the picture drawn when a cell changes.
  await page.goto(server.url + '?open=rung');
  await page.waitForFunction(() => window.presents.length > 0);
  await page.keyboard.press('Enter');
  await new Promise(resolve => setTimeout(resolve, 300));
  await page.keyboard.press('F5');
  await new Promise(resolve => setTimeout(resolve, 500));
  const runBefore = await taskTime();
  const runStart = Date.now();
  await new Promise(resolve => setTimeout(resolve, 10000));
  const running = ((await taskTime()) - runBefore) / ((Date.now() - runStart) / 1000);
  console.log(`main thread in run mode, the example running, 10 s: ${(running * 100).toFixed(3)} % busy`);
} finally {
  await browser.close();
  server.close();
}
