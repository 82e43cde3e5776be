// What the browser test and the browser benchmark stand on: a static server
// for a folder on 127.0.0.1 and Debian's chromium, headless, with a profile
// of its own.
import {accessSync, constants, mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {delimiter, extname, join, normalize} from 'node:path';
import {gzipSync} from 'node:zlib';

import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
};

// The files a static host sends compressed, each compressed once (as hosts
// keep them) and again only when it changes.
const kCompressed = new Set(['.html', '.js', '.wasm']);
const gzipped = new Map();
function gzippedFile(file, modified) {
  const kept = gzipped.get(file);
  if (kept && kept.modified === modified) return kept.bytes;
  const bytes = gzipSync(readFileSync(file), {level: 9});
  gzipped.set(file, {modified, bytes});
  return bytes;
}

// Serves the files of `folder` as any static web server does, the text and
// the program's code gzipped for a browser that accepts it; resolves to
// {url, close} once it listens on a free port of 127.0.0.1.
export function serveFolder(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const stat = file.startsWith(folder) ? statSync(file) : null;
      if (stat === null || !stat.isFile()) throw new Error('no file');
      const headers = {'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding'};
      const compress = kCompressed.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      if (compress) headers['Content-Encoding'] = 'gzip';
      response.writeHead(200, headers);
      response.end(compress ? gzippedFile(file, stat.mtimeMs) : readFileSync(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => server.close(),
  })));
}

// The chromium named on PATH.
function chromiumOnPath() {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(folder, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

// Headless chromium, nothing fetched from the network, on the profile folder
// given (kept when the browser closes) or on a fresh one of its own, its
// preferred language `language` (the one a page reads in navigator.languages).
export async function launchChromium(keptProfile = null, language = 'zh-CN') {
  const profile = keptProfile || mkdtempSync(join(tmpdir(), 'ladder-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--lang=${language}`, `--accept-lang=${language}`, `--user-data-dir=${profile}`];
  // Chromium refuses its sandbox to root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumOnPath(), headless: false, args});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!keptProfile) rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}
