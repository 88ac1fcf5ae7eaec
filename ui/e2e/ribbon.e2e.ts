import type { Page } from '@playwright/test';
import { callsOf, emit, injectFakeHost, serve } from './fakeHost';
import { expect, pill, ribbon, test } from './support';

// The ribbon's own gestures in Chromium, the engine of WebView2: the running dots, the
// keyboard walk, reordering by dragging, and drops from the file manager.
const PINS = [
  { id: 'a1', label: 'Excel', kind: 'app', target: 'C:/apps/Excel.exe' },
  { id: 'a2', label: 'Zalo', kind: 'app', target: 'C:/apps/Zalo.exe' },
  { id: 'a3', label: 'Chrome', kind: 'app', target: 'C:/apps/Chrome.exe' },
  { id: 'd1', label: 'Bao gia', kind: 'folder', target: 'G:/BAOGIA' },
];
const settings = (theme: string, edge = 'top') => ({
  edge,
  theme,
  uiScale: 1,
  revealDelayMs: 350,
  hideDelayMs: 900,
  autostart: false,
  locale: 'en',
});
const BACKDROP = 'html { background: linear-gradient(135deg, #557a95, #b1a296 60%, #d9c8a9) !important; }';

async function openDock(page: Page, theme = 'dark', running: string[] = [], edge = 'top') {
  await page.setViewportSize({ width: 1280, height: 120 });
  await injectFakeHost(page, { pins: PINS, settings: settings(theme, edge), running });
  await page.goto('/index.html');
  await page.addStyleTag({ content: BACKDROP });
  await expect(page.locator('.ov-pill')).toHaveCount(PINS.length);
  await emit(page, 'ostavel://edge-enter', null);
  await page.waitForFunction(() => document.querySelector('.ov-ribbon')?.getAnimations().length === 0);
}

const order = (page: Page) => page.locator('.ov-pill').evaluateAll((pills) => pills.map((p) => p.getAttribute('title')));
const centre = async (page: Page, target: string) => {
  const box = (await pill(page, target).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

test('marks running apps, follows them every 2 s, and stops asking once hidden', async ({ page }) => {
  await openDock(page, 'dark', ['a2']);
  await expect(pill(page, 'C:/apps/Zalo.exe').locator('.ov-dot')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Zalo, running' })).toHaveCount(1);
  await expect(page.locator('.ov-dot')).toHaveCount(1);

  await serve(page, { running: ['a1', 'a3'] });
  await expect(page.locator('.ov-dot')).toHaveCount(2, { timeout: 4000 });
  await expect(pill(page, 'C:/apps/Zalo.exe').locator('.ov-dot')).toHaveCount(0);

  await emit(page, 'ostavel://tray-toggle', false);
  const asked = (await callsOf(page, 'pins_running')).length;
  await page.waitForTimeout(4500);
  expect((await callsOf(page, 'pins_running')).length).toBe(asked);
});

test('walks the pills with the keyboard from the reveal shortcut, launches with Enter, menus and Escape', async ({ page }) => {
  await injectFakeHost(page, { pins: PINS, settings: settings('dark') });
  await page.goto('/index.html');
  await expect(page.locator('.ov-pill')).toHaveCount(PINS.length);
  await emit(page, 'ostavel://focus-ribbon', null);
  await expect(ribbon(page)).toHaveClass(/ov-show/);
  await expect(pill(page, 'C:/apps/Excel.exe')).toBeFocused();
  // The ring is drawn for a keyboard focus, in the pill's own round shape.
  const ring = await pill(page, 'C:/apps/Excel.exe').evaluate((el) => {
    const style = getComputedStyle(el);
    return [style.outlineStyle, style.outlineWidth, el.matches(':focus-visible')];
  });
  expect(ring).toEqual(['solid', '2px', true]);

  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await expect(pill(page, 'G:/BAOGIA')).toBeFocused();
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await expect.poll(() => callsOf(page, 'pin_launch')).toEqual([{ id: 'a2' }]);

  await page.keyboard.press('Shift+F10');
  await expect(page.getByRole('menuitem', { name: 'Rename' })).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(page.getByRole('menu')).toHaveCount(0);
  await expect(pill(page, 'C:/apps/Zalo.exe')).toBeFocused();
  await page.keyboard.press('ContextMenu');
  await expect(page.getByRole('menu')).toBeVisible();
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await expect(ribbon(page)).not.toHaveClass(/ov-show/);
  expect(await callsOf(page, 'dock_set_expanded')).toEqual([{ expanded: false }]);
});

test('drags a pill within its group with the mouse, saves the order once and launches nothing', async ({ page }) => {
  await openDock(page);
  const from = await centre(page, 'C:/apps/Excel.exe');
  const past = await centre(page, 'G:/BAOGIA'); // beyond its group: it stops at the group's end
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(past.x, past.y, { steps: 12 });
  await expect(pill(page, 'C:/apps/Excel.exe')).toHaveClass(/ov-dragging/);
  expect(await order(page)).toEqual(['C:/apps/Zalo.exe', 'C:/apps/Chrome.exe', 'C:/apps/Excel.exe', 'G:/BAOGIA']);
  expect(await callsOf(page, 'pins_reorder')).toEqual([]);
  await page.mouse.up();
  await expect.poll(() => callsOf(page, 'pins_reorder')).toEqual([{ ids: ['a2', 'a3', 'a1', 'd1'] }]);
  await expect(pill(page, 'C:/apps/Excel.exe')).not.toHaveClass(/ov-dragging/);
  expect(await callsOf(page, 'pin_launch')).toEqual([]);

  // A short wobble is still a click.
  const zalo = await centre(page, 'C:/apps/Zalo.exe');
  await page.mouse.move(zalo.x, zalo.y);
  await page.mouse.down();
  await page.mouse.move(zalo.x + 3, zalo.y + 1);
  await page.mouse.up();
  await expect.poll(() => callsOf(page, 'pin_launch')).toEqual([{ id: 'a2' }]);
  expect(await callsOf(page, 'pins_reorder')).toHaveLength(1);
});

test('drags a pill with a finger, and a cancelled drag puts it back', async ({ browser }) => {
  const context = await browser.newContext({ hasTouch: true });
  const page = await context.newPage();
  await openDock(page);
  const cdp = await context.newCDPSession(page);
  const touch = (type: 'touchStart' | 'touchMove' | 'touchEnd' | 'touchCancel', x: number, y: number) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' || type === 'touchCancel' ? [] : [{ x, y }] });
  const from = await centre(page, 'C:/apps/Chrome.exe');
  const to = await centre(page, 'C:/apps/Excel.exe');
  await touch('touchStart', from.x, from.y);
  for (let i = 1; i <= 10; i += 1) await touch('touchMove', from.x + ((to.x - 10 - from.x) * i) / 10, from.y);
  await touch('touchEnd', 0, 0);
  await expect.poll(() => callsOf(page, 'pins_reorder')).toEqual([{ ids: ['a3', 'a1', 'a2', 'd1'] }]);

  const back = await centre(page, 'C:/apps/Chrome.exe');
  const zalo = await centre(page, 'C:/apps/Zalo.exe');
  await touch('touchStart', back.x, back.y);
  for (let i = 1; i <= 10; i += 1) await touch('touchMove', back.x + ((zalo.x + 10 - back.x) * i) / 10, back.y);
  await expect.poll(async () => (await order(page))[2]).toBe('C:/apps/Chrome.exe');
  await touch('touchCancel', 0, 0);
  await expect.poll(() => order(page)).toEqual(['C:/apps/Chrome.exe', 'C:/apps/Excel.exe', 'C:/apps/Zalo.exe', 'G:/BAOGIA']);
  expect(await callsOf(page, 'pins_reorder')).toHaveLength(1);
  await context.close();
});

/** A drop as a file manager makes it: its data, its files' names and the point where it is let go. */
const dropOn = (page: Page, data: Record<string, string>, x: number, y: number, files: string[] = []) =>
  page.evaluate(
    ({ data, x, y, files }) => {
      const transfer = new DataTransfer();
      for (const [type, value] of Object.entries(data)) transfer.setData(type, value);
      for (const name of files) transfer.items.add(new File(['x'], name));
      const target = document.elementFromPoint(x, y)!;
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, clientX: x, clientY: y, dataTransfer: transfer }));
      }
    },
    { data, x, y, files },
  );

test('pins a dropped file where it is let go, and refuses a drop without a path', async ({ page }) => {
  await openDock(page);
  const excel = await centre(page, 'C:/apps/Excel.exe');
  const zalo = await centre(page, 'C:/apps/Zalo.exe');
  await dropOn(page, { 'text/uri-list': 'file:///C:/Tools/Paint%20Shop.exe' }, (excel.x + zalo.x) / 2, excel.y);
  await expect(pill(page, 'C:/Tools/Paint Shop.exe')).toHaveCount(1);
  expect(await order(page)).toEqual([
    'C:/apps/Excel.exe',
    'C:/Tools/Paint Shop.exe',
    'C:/apps/Zalo.exe',
    'C:/apps/Chrome.exe',
    'G:/BAOGIA',
  ]);
  await expect.poll(() => callsOf(page, 'pins_reorder')).toEqual([{ ids: ['a1', 'new1', 'a2', 'd1', 'a3'] }]);

  await dropOn(page, { 'text/plain': 'just some words' }, excel.x, excel.y);
  await expect(page.getByRole('status')).toContainText('Only files, folders and apps can be pinned');
  expect(await callsOf(page, 'pins_add')).toEqual([{ target: 'C:/Tools/Paint Shop.exe' }]);
});

// Explorer's drop in WebView2: files whose paths the page cannot see, and no URI list.
test('pins files dropped without a URI list at the paths the host reads off them', async ({ page }) => {
  await openDock(page);
  const excel = await centre(page, 'C:/apps/Excel.exe');
  const zalo = await centre(page, 'C:/apps/Zalo.exe');
  await dropOn(page, {}, (excel.x + zalo.x) / 2, excel.y, ['Paint Shop.exe']);
  await expect(pill(page, 'C:\\Dropped\\Paint Shop.exe')).toHaveCount(1);
  expect(await callsOf(page, 'drop.paths')).toEqual([{}]);
  expect(await callsOf(page, 'pins_add')).toEqual([{ target: 'C:\\Dropped\\Paint Shop.exe' }]);
  expect((await order(page)).slice(0, 3)).toEqual(['C:/apps/Excel.exe', 'C:\\Dropped\\Paint Shop.exe', 'C:/apps/Zalo.exe']);
});

for (const theme of ['dark', 'light'] as const) {
  test(`pictures of the dot, the focus ring and a drag in progress, ${theme}`, async ({ page }) => {
    await openDock(page, theme, ['a1', 'a3']);
    await expect(page.locator('.ov-dot')).toHaveCount(2);
    await page.keyboard.press('Tab');
    await expect(pill(page, 'C:/apps/Excel.exe')).toBeFocused();
    await page.keyboard.press('ArrowRight');
    await ribbon(page).screenshot({ path: `test-results/screenshots/ribbon-dots-focus-${theme}.png` });

    const from = await centre(page, 'C:/apps/Excel.exe');
    const to = await centre(page, 'C:/apps/Chrome.exe');
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x + 10, to.y + 4, { steps: 10 });
    await page.waitForTimeout(250);
    await ribbon(page).screenshot({ path: `test-results/screenshots/ribbon-drag-${theme}.png` });
    await page.mouse.up();
  });
}
