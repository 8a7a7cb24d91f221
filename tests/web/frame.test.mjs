// Every screen shape: a phone held sideways is asked to turn and the game waits behind that
// screen; upright it plays; on a desktop the side bars show the restaurant's backdrop.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { missing, launch, startServer, watch, waitForTitle, artifact } from './phone.mjs';

const why = await missing();
if (why) console.log(`# skipped: ${why}`);

const LANDSCAPE_PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { viewport: { width: 1440, height: 900 }, deviceScaleFactor: 1 };

const turnShown = (page) => page.evaluate(() => {
  const t = document.getElementById('turn');
  return !!t && !t.hidden && getComputedStyle(t).display !== 'none';
});

describe('screen shapes', { skip: why || false }, () => {
  let browser, server, url;
  const errors = [];
  before(async () => {
    ({ server, url } = await startServer(process.env.BM_WEB_BUNDLE));
    browser = await launch();
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
  });

  test('a phone held sideways is asked to turn, and the game waits until it does', async () => {
    const page = await (await browser.newContext(LANDSCAPE_PHONE)).newPage();
    watch(page, errors);
    await page.goto(url);
    await page.waitForFunction(() => window.brackenmoor && document.getElementById('loading').hidden, null,
      { timeout: 20000 });
    assert.equal(await turnShown(page), true);
    assert.match(await page.evaluate(() => document.getElementById('turn').textContent), /縦にしてください/);
    await page.screenshot({ path: artifact('web-landscape-phone.png') });
    const f0 = await page.evaluate(() => window.brackenmoor.stats.frames);
    await page.waitForTimeout(1500);
    assert.equal(await page.evaluate(() => window.brackenmoor.stats.frames), f0, 'no frame runs behind it');
    // A tap on the notice reaches nothing behind it.
    await page.touchscreen.tap(422, 195);
    assert.equal(await page.evaluate(() => window.brackenmoor.stats.lastTapAt), 0);
    // Upright, the title comes and plays.
    await page.setViewportSize({ width: 390, height: 844 });
    // The page hears the resize on its next frame: wait for the notice to go, then for play.
    await page.waitForFunction(() => document.getElementById('turn').hidden, null, { timeout: 5000 });
    await waitForTitle(page);
    assert.equal(await turnShown(page), false);
    await page.close();
  });

  test('on a desktop the side bars show the backdrop, and no turn notice', async () => {
    const page = await (await browser.newContext(DESKTOP)).newPage();
    watch(page, errors);
    await page.goto(url);
    await waitForTitle(page);
    assert.equal(await turnShown(page), false, 'a mouse screen is never asked to turn');
    const bg = await page.evaluate(() => {
      const s = getComputedStyle(document.body);
      return { image: s.backgroundImage, colour: s.backgroundColor };
    });
    assert.match(bg.image, /gradient/);
    assert.notEqual(bg.colour, 'rgb(0, 0, 0)');
    await page.screenshot({ path: artifact('web-desktop.png') });
    await page.close();
  });

  test('no page errors', () => {
    assert.deepEqual(errors, []);
  });
});
