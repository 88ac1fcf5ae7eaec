import { emit, injectFakeHost } from './fakeHost';
import { expect, ribbon, ribbonLayout, test } from './support';

// Pictures of the ribbon to look at by eye, kept in test-results/screenshots.
const PINS = [
  { id: 'm1', label: 'Tabrix', kind: 'app', target: 'C:/apps/Tabrix.exe' },
  { id: 'm2', label: 'Excel', kind: 'app', target: 'C:/apps/Excel.exe' },
  { id: 'm3', label: 'Chrome', kind: 'app', target: 'C:/apps/Chrome.exe' },
  { id: 'm4', label: 'Zalo', kind: 'app', target: 'C:/apps/Zalo.exe' },
  { id: 'm5', label: 'Bao gia', kind: 'folder', target: 'G:/BAOGIA' },
  { id: 'm6', label: 'KeToan2026.xlsx', kind: 'file', target: 'C:/docs/KeToan2026.xlsx' },
];
// The dock window's real sizes at scale 1: the ribbon's thickness on each edge of a
// 1920 × 1080 screen, and the panel thickness while a panel is open.
const RIBBON_WINDOW = { top: { width: 1920, height: 96 }, left: { width: 200, height: 1080 }, right: { width: 200, height: 1080 } };
const PANEL_WINDOW = { width: 1920, height: 560 };

// The dock window is transparent; a wallpaper-like backdrop shows the ribbon's translucency.
const BACKDROP = 'html { background: linear-gradient(135deg, #557a95, #b1a296 60%, #d9c8a9) !important; }';

for (const theme of ['dark', 'light'] as const) {
  for (const edge of ['top', 'left', 'right'] as const) {
    test(`ribbon on the ${edge} edge, ${theme}`, async ({ page }) => {
      const size = RIBBON_WINDOW[edge];
      await page.setViewportSize(size);
      await injectFakeHost(page, {
        pins: PINS,
        settings: { edge, theme, uiScale: 1, revealDelayMs: 350, hideDelayMs: 900, autostart: false, locale: 'en' },
      });
      await page.goto('/index.html');
      await page.addStyleTag({ content: BACKDROP });
      await expect(page.locator('.ov-pill')).toHaveCount(6);
      await emit(page, 'ostavel://edge-enter', null);
      await expect(ribbon(page)).toHaveClass(/ov-show/);
      // Let the slide-in transition end before measuring.
      await page.waitForFunction(() => document.querySelector('.ov-ribbon')?.getAnimations().length === 0);

      const box = await ribbon(page).boundingBox();
      expect(box).not.toBeNull();
      const { x, y, width, height } = box!;
      if (edge === 'top') {
        expect(y).toBeCloseTo(8, 0);
        expect(x + width / 2).toBeCloseTo(size.width / 2, 0);
      } else {
        expect(y + height / 2).toBeCloseTo(size.height / 2, 0);
        expect(edge === 'left' ? x : size.width - (x + width)).toBeCloseTo(8, 0);
      }
      await page.screenshot({ path: `test-results/screenshots/ribbon-${edge}-${theme}.png` });
    });
  }

  test(`ribbon of folders only on the top edge, ${theme}`, async ({ page }) => {
    await page.setViewportSize(RIBBON_WINDOW.top);
    const folders = [PINS[4], { id: 'm7', label: 'Downloads', kind: 'folder', target: 'C:/Users/me/Downloads' }];
    await injectFakeHost(page, {
      pins: folders,
      settings: { edge: 'top', theme, uiScale: 1, revealDelayMs: 350, hideDelayMs: 900, autostart: false, locale: 'en' },
    });
    await page.goto('/index.html');
    await page.addStyleTag({ content: BACKDROP });
    await emit(page, 'ostavel://edge-enter', null);
    await page.waitForFunction(() => document.querySelector('.ov-ribbon')?.getAnimations().length === 0);
    expect(await ribbonLayout(page)).toEqual([2, '|', 'ov-add', 'ov-gear', '|', 'ov-store']);
    await page.screenshot({ path: `test-results/screenshots/ribbon-folders-${theme}.png` });
  });

  test(`panels and menu, ${theme}`, async ({ page }) => {
    await page.setViewportSize(PANEL_WINDOW);
    await injectFakeHost(page, {
      pins: PINS,
      settings: {
        edge: 'top', theme, uiScale: 1, revealDelayMs: 350, hideDelayMs: 900, autostart: true, locale: 'en',
        revealOverFullScreen: true, revealShortcut: 'Ctrl+Alt+Space',
      },
    });
    await page.goto('/index.html');
    await page.addStyleTag({ content: BACKDROP });
    await emit(page, 'ostavel://tray-toggle', 'settings');
    await expect(page.getByRole('dialog', { name: 'Settings' })).toBeVisible();
    await page.waitForTimeout(300);
    await page.screenshot({ path: `test-results/screenshots/settings-${theme}.png` });

    await page.getByRole('button', { name: 'Pin an app, folder or file' }).click();
    await expect(page.locator('.ov-add-item')).toHaveCount(1);
    await page.screenshot({ path: `test-results/screenshots/add-${theme}.png` });

    await page.keyboard.press('Escape');
    await page.getByTitle('C:/apps/Excel.exe').hover();
    await page.getByTitle('C:/apps/Excel.exe').click({ button: 'right' });
    await page.getByTitle('C:/apps/Excel.exe').click();
    await page.getByTitle('C:/apps/Zalo.exe').hover();
    await page.getByTitle('C:/apps/Chrome.exe').click({ button: 'right' });
    await expect(page.getByRole('menu')).toBeVisible();
    await page.waitForTimeout(300);
    await page.screenshot({ path: `test-results/screenshots/menu-hover-toast-${theme}.png` });
  });
}

// The window is as thick as the ribbon needs: 96 px high on the top edge and 200 px wide at
// the sides, times the size factor. Whatever the page draws there, shadows included, must end
// inside it: the outermost line of pixels on each side away from the screen's edge shows
// nothing but the backdrop.
const OPEN_SIDES = { top: ['bottom', 'left', 'right'], left: ['right', 'top', 'bottom'], right: ['left', 'top', 'bottom'] } as const;

async function sidesPaintedOn(page: import('@playwright/test').Page, edge: keyof typeof OPEN_SIDES): Promise<string[]> {
  const { width, height } = page.viewportSize()!;
  const line = { top: { x: 0, y: 0, width, height: 1 }, bottom: { x: 0, y: height - 1, width, height: 1 }, left: { x: 0, y: 0, width: 1, height }, right: { x: width - 1, y: 0, width: 1, height } };
  const shots: Buffer[] = [];
  for (const side of OPEN_SIDES[edge]) shots.push(await page.screenshot({ clip: line[side] }));
  const hideAll = await page.addStyleTag({ content: 'body { visibility: hidden !important; }' });
  const painted: string[] = [];
  for (const [i, side] of OPEN_SIDES[edge].entries()) {
    if (!shots[i].equals(await page.screenshot({ clip: line[side] }))) painted.push(side);
  }
  await hideAll.evaluate((style) => (style as HTMLStyleElement).remove());
  return painted;
}

const LONG_LABEL = { id: 'm7', label: 'Quarterly statements and receipts 2026', kind: 'folder', target: 'D:/Quarterly' };
const settled = (page: import('@playwright/test').Page) =>
  page.waitForFunction(() => document.getAnimations().every((animation) => animation.playState !== 'running'));

const fitCases = [
  { name: 'no pins: the quick-add note', pins: [] as unknown[] },
  { name: 'pins, a long label and a toast', pins: [...PINS, LONG_LABEL] as unknown[] },
  {
    name: 'more pins than one row holds',
    pins: Array.from({ length: 40 }, (_, i) => ({ ...PINS[i % PINS.length], id: `n${i}` })) as unknown[],
  },
];

for (const theme of ['dark', 'light'] as const) {
  for (const edge of ['top', 'left', 'right'] as const) {
    for (const uiScale of [0.8, 1]) {
      for (const { name, pins } of fitCases) {
        test(`everything fits the ${edge} window at size ${uiScale}, ${theme}, with ${name}`, async ({ page }) => {
          const thickness = Math.floor((edge === 'top' ? 96 : 200) * uiScale);
          await page.setViewportSize(edge === 'top' ? { width: 1280, height: thickness } : { width: thickness, height: 560 });
          const settings = { edge, theme, uiScale, revealDelayMs: 350, hideDelayMs: 900, autostart: false, locale: 'en' };
          await injectFakeHost(page, { pins, settings });
          await page.goto('/index.html');
          await page.addStyleTag({ content: 'html { background: #fff !important; }' });
          await expect(page.locator('.ov-pill')).toHaveCount(pins.length);
          await emit(page, 'ostavel://edge-enter', null);
          await expect(ribbon(page)).toHaveClass(/ov-show/);
          if (pins.length === 0) {
            // The note is wrapped to the strip rather than cut.
            const [needed, given] = await page.locator('.ov-empty-cta').evaluate((el) => [el.scrollWidth, el.clientWidth]);
            expect(needed).toBeLessThanOrEqual(given);
          } else {
            await page.locator('.ov-pill').first().click();
            await expect(page.getByRole('status')).toHaveClass(/ov-show/);
          }
          await settled(page);
          expect(await sidesPaintedOn(page, edge)).toEqual([]);
        });
      }
    }
  }
}
