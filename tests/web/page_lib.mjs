// Shared by the page's end-to-end test and its measurements: a static server
// for the built site on a free loopback port, and the system's Chromium
// (found on PATH, or VG_CHROMIUM) driven headless by playwright-core.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm' };

// Serves `dir` on 127.0.0.1; resolves to { url, close }.
export function serveSite(dir) {
  const root = path.resolve(dir);
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`,
                close: () => new Promise((done) => server.close(done)) });
    });
  });
}

export function findChromium() {
  if (process.env.VG_CHROMIUM) return process.env.VG_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set VG_CHROMIUM to its path)');
}

export function launchChromium() {
  // This machine's network is closed: no background connections.
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Waits until the screen's text (#screen-text) holds `text`.
export async function waitForScreenText(page, text, timeout = 15000) {
  await page.waitForFunction((t) => document.getElementById('screen-text').textContent.includes(t),
                             text, { timeout });
}

export function screenText(page) {
  return page.textContent('#screen-text');
}

// A menu drains the keys typed ahead of it once it shows: waits for its text,
// then a moment more, as a person would.
export async function waitForMenu(page, text) {
  await waitForScreenText(page, text);
  await page.waitForTimeout(300);
}
