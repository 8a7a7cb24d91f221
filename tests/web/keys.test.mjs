// The game in Debian's chromium on a desktop screen: keys tap the controls they stand for,
// none while the bug report's field has the focus, and the pointer is a hand over what a click
// reaches.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { missing, launch, startServer, watch, driver, waitForTitle, waitForScene, settle, artifact } from './phone.mjs';

const why = await missing();
if (why) console.log(`# skipped: ${why}`);

const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

// The page point of an object's centre.
async function centre(page, object) {
  const h = await page.waitForFunction((o) => window.brackenmoor && window.brackenmoor.rect(o), object);
  const r = await h.jsonValue();
  return { x: r.cx, y: r.cy };
}
const shown = async (page, object) => (await driver(page, 'shown ' + object)).visible;

describe('the game on a desktop browser', { skip: why || false }, () => {
  let browser, server, page;
  const errors = [];

  before(async () => {
    let url;
    ({ server, url } = await startServer(process.env.BM_WEB_BUNDLE));
    browser = await launch();
    page = await (await browser.newContext(DESKTOP)).newPage();
    watch(page, errors);
    await page.goto(url);
    await waitForTitle(page);
    // Straight into play: a record with the opening seen (once the rest of the content is in).
    await page.waitForFunction(() => JSON.parse(window.brackenmoor.driver('scene SampleScene')).ok, null,
      { polling: 250, timeout: 20000 });
    assert.equal((await driver(page, 'call savemanage SetGimmickFlag stagesave1')).ok, true);
    assert.equal((await driver(page, 'scene SampleScene')).ok, true);
    await waitForScene(page, 'SampleScene');
    await settle(page);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
  });

  test('the arrow keys turn as the side arrows do', async () => {
    const before = (await driver(page, 'view')).panel;
    await page.keyboard.press('ArrowRight');
    await settle(page);
    const right = (await driver(page, 'view')).panel;
    assert.notEqual(right, before);
    await page.screenshot({ path: artifact('web-desktop-room.png') });
    await page.keyboard.press('ArrowLeft');
    await settle(page);
    assert.equal((await driver(page, 'view')).panel, before);
  });

  test('M opens the menu and Escape closes it', async () => {
    await page.keyboard.press('m');
    await settle(page);
    assert.equal(await shown(page, '#MENUPANEL'), true);
    await page.screenshot({ path: artifact('web-desktop-menu.png') });
    await page.keyboard.press('ArrowRight'); // the arrows lie under the menu
    await settle(page);
    assert.equal(await shown(page, '#MENUPANEL'), true);
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await shown(page, '#MENUPANEL'), false);
  });

  test('no key reaches the game while the bug report has the focus', async () => {
    assert.equal((await driver(page, 'setshown #ReportPanel true')).ok, true);
    await settle(page);
    const at = await centre(page, '#ReportText');
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => document.activeElement === document.getElementById('field'));
    await page.keyboard.type('m1');
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await shown(page, '#ReportPanel'), true, 'Escape stayed in the field');
    assert.equal(await page.evaluate(() => document.getElementById('field').value), 'm1');
    assert.equal((await driver(page, 'text #ReportText')).text, 'm1');
    // Out of the field, Escape closes the panel as its back button does.
    await page.evaluate(() => document.getElementById('field').blur());
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await shown(page, '#ReportPanel'), false);
  });

  test('the pointer is a hand over what a click reaches, and only there', async () => {
    const menu = await centre(page, '#MenuButton');
    await page.mouse.move(menu.x, menu.y);
    await page.waitForFunction(() => document.getElementById('screen').style.cursor === 'pointer');
    // The middle of the back band of a wall view is floor: nothing to click.
    const floor = await page.evaluate(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      return { x: c.left + c.width * 0.5, y: c.top + c.height * (1150 / 1500) };
    });
    assert.equal((await driver(page, 'pointer 500 1150')).hand, false);
    await page.mouse.move(floor.x, floor.y);
    await page.waitForFunction(() => document.getElementById('screen').style.cursor === '');
  });

  test('no page errors', () => {
    assert.deepEqual(errors, []);
  });
});
