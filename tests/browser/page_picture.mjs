// The README's picture of the page: the shipped example open in the editor,
// the page's buttons below it. Usage: node page_picture.mjs SITE OUT.png
import {launchChromium, serveFolder} from './harness.mjs';

const [site, out] = process.argv.slice(2);
const server = await serveFolder(site);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 720, height: 540});
  await page.goto(server.url + '?open=rung');
  await page.waitForFunction(() => window.Module && Module.calledRun);
  await new Promise(resolve => setTimeout(resolve, 300));
  await page.keyboard.press('Enter');
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top};
  });
  await page.mouse.move(box.left + 290, box.top + 190);
  await new Promise(resolve => setTimeout(resolve, 500));
  await page.screenshot({path: out});
} finally {
  await browser.close();
  server.close();
}
