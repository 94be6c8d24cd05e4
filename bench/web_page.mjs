// The web page's speed in the system's headless Chromium, served from
// localhost: load to first frame, key to frame (timestamps the page keeps)
// for menu keys and for keys typed into an entry, the renderer's CPU while
// the trainer waits at the mode menu and on the schematic, and the bytes a
// browser fetches, as they are and gzipped. Targets: first frame < 200 ms,
// key to frame < 10 ms (median), idle renderer < 1 % of a core over 5 s.
// Usage: node bench/web_page.mjs build-web/site
import { readdirSync, readFileSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { serveSite, launchChromium, keepStudentName, waitForMenu, waitForScreenText } from '../tests/web/page_lib.mjs';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// CPU seconds each renderer process has used so far, from the browser's own
// process list.
async function rendererCpu(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

async function idleShare(cdp, seconds) {
  const before = await rendererCpu(cdp);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return (100 * (await rendererCpu(cdp) - before)) / seconds;
}

const siteDir = process.argv[2] || 'build-web/site';
let plain = 0, gzipped = 0;
// The files a student's browser fetches: not the scenarios' folder, the
// instructor's grading page or the course package's manifest.
const fetched = (name) => statSync(path.join(siteDir, name)).isFile() &&
                          !/^(grade\.|voltagriffin-grade\.|imsmanifest\.xml$)/.test(name);
for (const name of readdirSync(siteDir).filter(fetched)) {
  const bytes = readFileSync(path.join(siteDir, name));
  plain += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
}
console.log(`transfer: ${(plain / 1024).toFixed(0)} KiB as served, ${(gzipped / 1024).toFixed(0)} KiB ` +
            'gzipped (every file of the page)');

const site = await serveSite(siteDir);
const browser = await launchChromium();
keepStudentName(browser);  // a returning student: the page asks no name
try {
  const loads = [];
  for (let i = 0; i < 7; ++i) {
    const page = await browser.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => vgPage.stats.firstFrame !== null);
    loads.push(await page.evaluate(() => vgPage.stats.firstFrame));
    await page.close();
  }
  console.log(`page load to first frame: median ${median(loads).toFixed(1)} ms of ${loads.length} ` +
              `loads (target < 200 ms)`);

  const page = await browser.newPage();
  const cdp = await browser.newBrowserCDPSession();
  await page.goto(site.url);
  await waitForScreenText(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForMenu(page, '[Q]uit program');
  // Between the mode menu and the text menu, each key a new screen.
  for (let i = 0; i < 10; ++i) {
    await page.keyboard.press('t');
    await waitForMenu(page, 'Select letter.');
    await page.keyboard.press('x');
    await waitForMenu(page, '[Q]uit program');
  }
  const report = (what, { keyToDraw, keyToFrame }) => console.log(
      `${what}: key to drawn frame: median ${median(keyToDraw).toFixed(1)} ms, to painted frame: ` +
      `median ${median(keyToFrame).toFixed(1)} ms, of ${keyToFrame.length} keys (target < 10 ms)`);
  report('menu keys', await page.evaluate(() => vgPage.stats));
  // Digits typed into the oscilloscope's node entry and taken back.
  await page.keyboard.press('t');
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('c');
  await waitForMenu(page, 'GROUND CLIP');
  await page.evaluate(() => { vgPage.stats.keyToDraw = []; vgPage.stats.keyToFrame = []; });
  for (let i = 0; i < 10; ++i) {
    await page.keyboard.press('1');
    await page.waitForTimeout(100);
    await page.keyboard.press('Backspace');
    await page.waitForTimeout(100);
  }
  report('entry keys', await page.evaluate(() => vgPage.stats));
  await page.keyboard.press('0');
  await page.keyboard.press('Enter');
  await waitForMenu(page, 'connect PROBE');
  await page.keyboard.press('-');
  await page.keyboard.press('Enter');
  await waitForMenu(page, 'Select letter.');
  await page.keyboard.press('x');
  await waitForMenu(page, '[Q]uit program');

  console.log(`idle renderer CPU at the mode menu: ${(await idleShare(cdp, 5)).toFixed(2)} % of a ` +
              `core over 5 s (target < 1 %)`);
  await page.keyboard.press('g');
  await page.waitForTimeout(3000);
  console.log(`idle renderer CPU on the schematic: ${(await idleShare(cdp, 5)).toFixed(2)} % of a ` +
              `core over 5 s (target < 1 %)`);
} finally {
  await browser.close();
  await site.close();
}
console.log(`load average: ${os.loadavg()[0].toFixed(2)}`);
