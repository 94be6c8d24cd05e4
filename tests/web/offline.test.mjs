// Offline and installable: the page names its web app manifest and
// registers a service worker; once it has been opened, a reload with the
// server stopped still brings the trainer up. A fresh browser context, so
// that no file kept by another test is served.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { pageSuite, serveSite, waitForMenu, waitForScreenText } from './page_lib.mjs';

const suite = pageSuite({ before, after });

test('a reload with the server stopped brings the trainer up', async () => {
  const site = await serveSite(process.env.VG_SITE_DIR);  // this test's own server, to stop
  const context = await suite.browser.newContext();
  const page = await context.newPage();
  await page.goto(site.url);
  await waitForMenu(page, '[any key]');
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.name, 'VOLTAGRIFFIN');
  assert.equal(manifest.display, 'standalone');
  // The worker is active once it has kept every file.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await site.close();
  await page.reload();
  await waitForMenu(page, '[any key]');
  await page.keyboard.press('Space');
  await waitForScreenText(page, '[Q]uit program');
  assert.ok(await page.isHidden('#message'), 'no failure shown');
  const reached = await page.evaluate(() => fetch('not-kept.txt').then(() => true, () => false));
  assert.equal(reached, false, 'the server is gone: the page came from the kept files');
  await suite.shot(page, '17-offline-reload');
  await context.close();
});
