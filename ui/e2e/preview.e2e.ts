import { expect, pill, ribbon, ribbonLayout, test } from './support';

// An ordinary browser: no host, the page runs on its preview store.
test.beforeEach(async ({ page }) => {
  await page.goto('/index.html');
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');
});

test('leaves the placeholder start-up lines in the console, in order', async ({ page }) => {
  const lines: string[] = [];
  page.on('console', (message) => lines.push(`${message.type()}: ${message.text()}`));
  await page.reload();
  await expect.poll(() => lines.length).toBeGreaterThanOrEqual(5);
  expect(lines).toEqual([
    'log: [@zorvik/analytics] init() stub {productId: ostavel}',
    'log: [@zorvik/error-tracking] init() stub {productId: ostavel}',
    'log: [interop] registering product ostavel',
    'warning: [interop:sdk] registerProduct() — stub no-op',
    'warning: [interop:sdk] declareCapabilities() — stub no-op {provides: Array(0), consumes: Array(0)}',
  ]);
});

test('shows the six preview pins grouped as apps, folders and files', async ({ page }) => {
  expect(await ribbonLayout(page)).toEqual([4, '|', 1, '|', 1, '|', 'ov-add', 'ov-gear', '|', 'ov-store']);
  await expect(page.locator('.ov-group').first().locator('.ov-pill')).toHaveText([
    'Tabrix',
    'Excel',
    'Chrome',
    'Zalo',
  ]);
  await expect(pill(page, 'C:/apps/Excel.exe')).toHaveClass('ov-pill ov-solid');
  await expect(pill(page, 'G:/BAOGIA')).toHaveClass('ov-pill ov-ghost');
  await expect(pill(page, 'C:/docs/KeToan2026.xlsx').locator('.ov-ext')).toHaveText('XLSX');
  // Solid pills paint their label colour: Excel's key "excel" maps to #707012.
  await expect(pill(page, 'C:/apps/Excel.exe')).toHaveAttribute('style', /--c: #707012/);
});

test('toasts each launch and fades the toast out after 1.6 s', async ({ page }) => {
  const toast = page.getByRole('status');
  await pill(page, 'C:/apps/Excel.exe').click();
  await expect(toast.locator('.ov-t-main')).toHaveText('Excel is already running');
  await expect(toast.locator('.ov-t-sub')).toHaveText('Focused the existing window — no duplicates');
  await expect(toast).toHaveClass('ov-toast ov-show');

  await pill(page, 'G:/BAOGIA').click();
  await expect(toast.locator('.ov-t-main')).toHaveText('Opening Bao gia…');
  await expect(toast.locator('.ov-t-sub')).toHaveCount(0);
  await expect(toast).toHaveClass('ov-toast', { timeout: 2500 });
  await expect(toast.locator('.ov-t-main')).toHaveText('Opening Bao gia…');
});

test('renames and unpins from the context menu', async ({ page }) => {
  await pill(page, 'C:/apps/Chrome.exe').click({ button: 'right' });
  const menu = page.getByRole('menu');
  await expect(menu.getByRole('menuitem')).toHaveText(['Rename', 'Unpin']);
  await menu.getByRole('menuitem', { name: 'Rename' }).click();
  const field = page.getByRole('textbox', { name: 'Rename pin' });
  await expect(field).toBeFocused();
  await field.fill('Chromium');
  await field.press('Enter');
  await expect(menu).toHaveCount(0);
  await expect(pill(page, 'C:/apps/Chrome.exe')).toHaveText('Chromium');

  await pill(page, 'C:/apps/Zalo.exe').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Unpin' }).click();
  await expect(pill(page, 'C:/apps/Zalo.exe')).toHaveCount(0);
  expect(await ribbonLayout(page)).toEqual([3, '|', 1, '|', 1, '|', 'ov-add', 'ov-gear', '|', 'ov-store']);
});

test('a right click near the window edge keeps the menu inside', async ({ page }) => {
  await page.setViewportSize({ width: 1920, height: 560 });
  await pill(page, 'C:/apps/Tabrix.exe').evaluate((el) =>
    el.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 1900, clientY: 50 })),
  );
  await expect(page.getByRole('menu')).toHaveCSS('left', '1722px');
});

test('adds an app found by search and a drive from its chip', async ({ page }) => {
  await page.getByRole('button', { name: 'Pin an app, folder or file' }).click();
  const panel = page.getByRole('dialog', { name: 'Installed apps' });
  const search = panel.getByRole('textbox', { name: 'Search apps…' });
  await expect(search).toBeFocused();
  await expect(panel.locator('.ov-place-chip')).toHaveText(['C:', 'D:', 'Desktop', 'Downloads', 'Documents', 'Pictures']);
  await search.fill('  CHR ');
  await expect(panel.locator('.ov-add-item')).toHaveText(['Google Chrome']);
  await panel.locator('.ov-add-item').click();
  await expect(panel).toHaveCount(0);
  const chrome = pill(page, 'C:/ProgramData/Microsoft/Windows/Start Menu/Programs/Google Chrome.lnk');
  await expect(chrome).toHaveText('Google Chrome');
  await expect(chrome).toHaveClass('ov-pill ov-solid');

  await page.getByRole('button', { name: 'Pin an app, folder or file' }).click();
  await page.getByRole('button', { name: 'D:', exact: true }).click();
  await expect(pill(page, 'D:\\')).toHaveText('D:');
  expect(await ribbonLayout(page)).toEqual([5, '|', 2, '|', 1, '|', 'ov-add', 'ov-gear', '|', 'ov-store']);

  await page.getByRole('button', { name: 'Pin an app, folder or file' }).click();
  await page.getByRole('button', { name: 'Folder…' }).click();
  await expect(pill(page, 'G:/demo/BaoGia-102/')).toHaveText('BaoGia-102');
});

test('settings change the edge, size, theme and language at once', async ({ page }) => {
  await page.getByRole('button', { name: 'Settings' }).click();
  const panel = page.getByRole('dialog', { name: 'Settings' });

  await panel.getByRole('button', { name: 'Left' }).click();
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-edge-left ov-show');
  await expect(panel).toHaveCSS('left', '210px');
  await expect.poll(async () => (await ribbon(page).boundingBox())?.x).toBeLessThan(12);

  await panel.getByRole('button', { name: 'Large' }).click();
  await expect(panel.getByRole('button', { name: 'Large' })).toHaveAttribute('aria-pressed', 'true');
  await expect.poll(async () => (await pill(page, 'C:/apps/Excel.exe').evaluate((el) => (el as HTMLElement).offsetHeight))).toBe(33);

  await panel.getByRole('button', { name: 'Dark' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
  await expect(panel).toHaveCSS('background-color', 'rgb(26, 33, 39)');
  await panel.getByRole('button', { name: 'Light' }).click();
  await expect(panel).toHaveCSS('background-color', 'rgb(255, 255, 255)');

  await panel.getByRole('button', { name: 'VI' }).click();
  await expect(page.getByRole('dialog', { name: 'Cài đặt' })).toBeVisible();
  await expect(page.getByRole('group', { name: 'Ngôn ngữ' }).getByRole('button')).toHaveText(['EN', 'VI']);
  expect(await page.evaluate(() => localStorage.getItem('ostavel.locale'))).toBe('vi');
});

test('slides the ribbon out the hide delay after the pointer leaves it, never while a panel is open', async ({ page }) => {
  await pill(page, 'C:/apps/Excel.exe').hover();
  await page.getByRole('button', { name: 'Settings' }).click();
  await page.mouse.move(600, 500);
  await page.waitForTimeout(1500);
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');

  // Closed with the pointer away: the preview's 900 ms countdown starts.
  await page.keyboard.press('Escape');
  const closed = Date.now();
  await expect(ribbon(page)).toHaveClass('ov-ribbon', { timeout: 3000 });
  expect(Date.now() - closed).toBeGreaterThanOrEqual(850);
});

test('the system theme is followed without a click', async ({ page }) => {
  await page.emulateMedia({ colorScheme: 'dark' });
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
  await page.emulateMedia({ colorScheme: 'light' });
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'light');
});

test('the store and donate buttons open the maker pages in new tabs', async ({ page, context }) => {
  await context.route('https://zorvik.software/**', (route) =>
    route.fulfill({ contentType: 'text/html', body: '<title>maker</title>' }),
  );
  const [store] = await Promise.all([
    context.waitForEvent('page'),
    page.getByRole('button', { name: 'More from Zorvik Software' }).click(),
  ]);
  await store.waitForLoadState();
  expect(store.url()).toBe('https://zorvik.software/apps');

  await page.getByRole('button', { name: 'Settings' }).click();
  const [donate] = await Promise.all([
    context.waitForEvent('page'),
    page.getByRole('button', { name: 'Donate' }).click(),
  ]);
  await donate.waitForLoadState();
  expect(donate.url()).toBe('https://zorvik.software/donate');
  expect(await donate.evaluate(() => window.opener)).toBeNull();
});

test('works from the keyboard: Tab reaches every pill and button, Enter, Space and Escape act', async ({ page }) => {
  const reached: string[] = [];
  for (let i = 0; i < 9; i += 1) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => document.activeElement?.getAttribute('title') ?? ''));
  }
  expect(reached).toEqual([
    'C:/apps/Tabrix.exe',
    'C:/apps/Excel.exe',
    'C:/apps/Chrome.exe',
    'C:/apps/Zalo.exe',
    'G:/BAOGIA',
    'C:/docs/KeToan2026.xlsx',
    'Pin an app, folder or file',
    'Settings',
    'More from Zorvik Software',
  ]);

  await page.keyboard.press('Shift+Tab');
  await expect(page.getByRole('button', { name: 'Settings' })).toBeFocused();
  await page.keyboard.press('Enter');
  const settings = page.getByRole('dialog', { name: 'Settings' });
  await expect(settings).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(settings).toHaveCount(0);

  // A focused pill glows like a hovered one.
  await pill(page, 'C:/apps/Zalo.exe').focus();
  await expect(pill(page, 'C:/apps/Zalo.exe')).toHaveAttribute('style', /--t: 1/);
  await page.keyboard.press('Space');
  await expect(page.getByRole('status').locator('.ov-t-main')).toHaveText('Zalo is already running');

  // The keyboard's context-menu key opens the pin menu with the focus inside it.
  await page.keyboard.press('Shift+F10');
  await expect(page.getByRole('menuitem', { name: 'Rename' })).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await expect(page.getByRole('menuitem', { name: 'Unpin' })).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(page.getByRole('menu')).toHaveCount(0);
  await page.keyboard.press('Shift+F10');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await expect(pill(page, 'C:/apps/Zalo.exe')).toHaveCount(0);
});
