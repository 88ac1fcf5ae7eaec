import { callsOf, emit, injectFakeHost, recordedCalls, recordedPicks, serve } from './fakeHost';
import { expect, pill, ribbon, ribbonLayout, test } from './support';

const PINS = [
  { id: 'a1', label: 'Excel', kind: 'app', target: 'C:/apps/Excel.exe' },
  { id: 'a2', label: 'Zalo', kind: 'app', target: 'C:/apps/Zalo.exe' },
  { id: 'f1', label: 'notes.txt', kind: 'file', target: 'C:/docs/notes.txt' },
];
const SETTINGS = {
  edge: 'top',
  theme: 'dark',
  uiScale: 1,
  revealDelayMs: 350,
  hideDelayMs: 300,
  autostart: false,
  locale: 'en',
};

test.beforeEach(async ({ page }) => {
  await injectFakeHost(page, { pins: PINS, settings: SETTINGS, pickAnswer: ['C:/x/a.exe', 'C:/x/b.txt'] });
  await page.goto('/index.html');
  await expect(pill(page, 'C:/apps/Excel.exe')).toHaveCount(1);
});

test('loads pins and settings from the host and waits hidden for a reveal', async ({ page }) => {
  expect((await recordedCalls(page)).map((call) => call.cmd).sort()).toEqual(['pins_list', 'settings_get']);
  expect(await ribbonLayout(page)).toEqual([2, '|', 1, '|', 'ov-add', 'ov-gear', '|', 'ov-store']);
  await expect(ribbon(page)).toHaveClass('ov-ribbon');
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
});

test('follows edge-enter and every tray-toggle payload', async ({ page }) => {
  await emit(page, 'ostavel://edge-enter', null);
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');
  await emit(page, 'ostavel://tray-toggle', false);
  await expect(ribbon(page)).toHaveClass('ov-ribbon');
  await emit(page, 'ostavel://tray-toggle', true);
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');
  await emit(page, 'ostavel://tray-toggle', false);
  await emit(page, 'ostavel://tray-toggle', 'settings');
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');
  await expect(page.getByRole('dialog', { name: 'Settings' })).toBeVisible();
  expect(await callsOf(page, 'dock_set_panel')).toEqual([{ open: true }]);
  expect(await callsOf(page, 'dock_set_expanded')).toEqual([]);
});

test('launches through the host and leaves hiding to the host after the pointer leaves', async ({ page }) => {
  await emit(page, 'ostavel://edge-enter', null);
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');
  await pill(page, 'C:/apps/Excel.exe').click();
  await expect(page.getByRole('status').locator('.ov-t-main')).toHaveText('Excel is already running');
  expect(await callsOf(page, 'pin_launch')).toEqual([{ id: 'a1' }]);

  // Twice the hide delay: the host's watcher, not the page, would have hidden the dock by now.
  await page.mouse.move(600, 500);
  await page.waitForTimeout(2 * SETTINGS.hideDelayMs);
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');
  expect(await callsOf(page, 'dock_set_expanded')).toEqual([]);
  await emit(page, 'ostavel://tray-toggle', false);
  await expect(ribbon(page)).toHaveClass('ov-ribbon');
});

test('reports panels to the host once per change', async ({ page }) => {
  await emit(page, 'ostavel://edge-enter', null);
  await page.getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('button', { name: 'Pin an app, folder or file' }).click();
  await expect(page.getByRole('dialog', { name: 'Installed apps' })).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(page.getByRole('dialog')).toHaveCount(0);
  expect(await callsOf(page, 'dock_set_panel')).toEqual([{ open: true }, { open: false }]);
});

test('saves settings through the host', async ({ page }) => {
  await emit(page, 'ostavel://tray-toggle', 'settings');
  await page.getByRole('button', { name: 'Right' }).click();
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-edge-right ov-show');
  expect(await callsOf(page, 'settings_set')).toEqual([{ settings: { ...SETTINGS, edge: 'right' } }]);
});

test('opens the host picker from its on-demand module and pins each chosen path', async ({ page }) => {
  await emit(page, 'ostavel://edge-enter', null);
  const pickerModule = page.waitForResponse((response) => /\/assets\/picker-[\w-]+\.js$/.test(response.url()));
  await page.getByRole('button', { name: 'Pin an app, folder or file' }).click();
  await expect(page.getByRole('button', { name: 'C:', exact: true })).toBeVisible();
  await page.getByRole('button', { name: 'App or file…' }).click();
  expect((await pickerModule).status()).toBe(200);
  await expect(pill(page, 'C:/x/b.txt')).toHaveText('New 2');
  expect(await recordedPicks(page)).toEqual([{ directory: false, multiple: true }]);
  expect(await callsOf(page, 'pins_add')).toEqual([{ target: 'C:/x/a.exe' }, { target: 'C:/x/b.txt' }]);
});

test('opens the store through the host, not in the dock', async ({ page }) => {
  await emit(page, 'ostavel://edge-enter', null);
  await page.getByRole('button', { name: 'More from Zorvik Software' }).click();
  await expect.poll(() => callsOf(page, 'open_external')).toEqual([{ url: 'https://zorvik.software/apps' }]);
  expect(page.context().pages()).toHaveLength(1);
});

test('follows pins and settings changed outside the page, and a panel closed outside it', async ({ page }) => {
  await emit(page, 'ostavel://edge-enter', null);
  await serve(page, { pins: [...PINS, { id: 'd1', label: 'Reports', kind: 'folder', target: 'C:/Reports' }] });
  await emit(page, 'ostavel://outside-change', 'pins');
  await expect(pill(page, 'C:/Reports')).toHaveText('Reports');

  await serve(page, { settings: { ...SETTINGS, edge: 'left' } });
  await emit(page, 'ostavel://outside-change', 'settings');
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-edge-left ov-show');
  const box = await ribbon(page).boundingBox();
  expect(box && box.height > box.width).toBe(true);

  await emit(page, 'ostavel://tray-toggle', 'settings');
  await expect(page.getByRole('dialog', { name: 'Settings' })).toBeVisible();
  await emit(page, 'ostavel://outside-change', 'panel-closed');
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-edge-left ov-show');
  await expect.poll(() => callsOf(page, 'dock_set_panel')).toEqual([{ open: true }, { open: false }]);
  expect(await callsOf(page, 'settings_set')).toEqual([]);
});
