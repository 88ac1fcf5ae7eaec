import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { expect, pill, ribbon, test } from './support';

// The desktop hosts inject the script written in docs/bridge.md. Here it runs
// as written, over a stand-in for WebView2's message channel that answers the
// way the document says a native side does.
const contract = readFileSync(fileURLToPath(new URL('../../docs/bridge.md', import.meta.url)), 'utf8');
const referenceScript = /## Reference injected script[\s\S]*?```js\n([\s\S]*?)```/.exec(contract)?.[1];

interface Message {
  id: number;
  cmd: string;
  args: Record<string, unknown>;
}

test.beforeEach(async ({ page }) => {
  expect(referenceScript).toBeTruthy();
  await page.addInitScript(() => {
    const posted: unknown[] = [];
    const receive = (message: unknown) =>
      (window as unknown as { __ostavel_receive(message: unknown): void }).__ostavel_receive(message);
    const reply = (message: Message) => {
      switch (message.cmd) {
        case 'pins_list':
          return { id: message.id, ok: true, value: [{ id: 'a', label: 'Notepad', kind: 'app', target: 'C:/np.exe' }] };
        case 'settings_get':
          return { id: message.id, ok: true, value: { edge: 'top', theme: 'light', uiScale: 1, revealDelayMs: 350, hideDelayMs: 900, autostart: false, locale: 'en' } };
        case 'pins_remove':
          return { id: message.id, ok: false, error: 'Access is denied. (os error 5)' };
        case 'apps_scan':
        case 'places_scan':
          return { id: message.id, ok: true, value: [] };
        case 'pins_add':
          return { id: message.id, ok: true, value: { id: 'b', label: 'one.txt', kind: 'file', target: message.args.target } };
        case 'picker.open':
          return { id: message.id, ok: true, value: 'C:/one.txt' };
        default:
          return { id: message.id, ok: true, value: null };
      }
    };
    Object.assign(window, {
      chrome: {
        webview: {
          postMessage(text: string) {
            const message = JSON.parse(text) as Message;
            posted.push(message);
            // Native replies arrive later, on their own turn of the event loop.
            setTimeout(() => receive(reply(message)), 5);
          },
        },
      },
      __posted: posted,
      __nativeEmit: (event: string, payload: unknown) => receive({ event, payload }),
    });
  });
  await page.addInitScript({ content: referenceScript! });
});

const posted = (page: import('@playwright/test').Page) =>
  page.evaluate(() => (window as unknown as { __posted: Message[] }).__posted);

test('the page runs hosted over the documented messages', async ({ page }) => {
  await page.goto('/index.html');
  await expect(pill(page, 'C:/np.exe')).toHaveText('Notepad');
  const start = await posted(page);
  expect(start.map((m) => [m.cmd, m.args])).toEqual(
    expect.arrayContaining([
      ['pins_list', {}],
      ['settings_get', {}],
    ]),
  );
  expect(new Set(start.map((m) => m.id)).size).toBe(start.length);

  await page.evaluate(() =>
    (window as unknown as { __nativeEmit(e: string, p: unknown): void }).__nativeEmit('ostavel://edge-enter', null),
  );
  await expect(ribbon(page)).toHaveClass('ov-ribbon ov-show');

  await page.evaluate(() =>
    (window as unknown as { __nativeEmit(e: string, p: unknown): void }).__nativeEmit('ostavel://tray-toggle', 'settings'),
  );
  await expect(page.getByRole('dialog', { name: 'Settings' })).toBeVisible();
  await page.getByRole('button', { name: 'Pin an app, folder or file' }).click();
  await page.getByRole('button', { name: 'App or file…' }).click();
  await expect.poll(async () => (await posted(page)).filter((m) => m.cmd === 'pins_add').map((m) => m.args)).toEqual([
    { target: 'C:/one.txt' },
  ]);
  const pick = (await posted(page)).find((m) => m.cmd === 'picker.open');
  expect(pick?.args).toEqual({ directory: false, multiple: true });
});

test('the injected object rejects with plain texts, refuses unknown names and cannot be replaced', async ({ page }) => {
  await page.goto('/index.html');
  const outcome = await page.evaluate(async () => {
    const host = (window as unknown as { __ostavel: { invoke(c: string, a: object): Promise<unknown>; listen(e: string, h: () => void): Promise<unknown> } }).__ostavel;
    const refusedCommand = await host.invoke('Pins_list', {}).catch((reason: unknown) => reason);
    const failed = await host.invoke('pins_remove', { id: 'a' }).catch((reason: unknown) => reason);
    const refusedEvent = await host.listen('ostavel://other', () => {}).catch((reason: unknown) => reason);
    (window as unknown as { __ostavel: unknown }).__ostavel = null;
    return { refusedCommand, failed, refusedEvent, stillThere: (window as unknown as { __ostavel: unknown }).__ostavel !== null };
  });
  expect(outcome).toEqual({
    refusedCommand: 'Unknown command: Pins_list',
    failed: 'Access is denied. (os error 5)',
    refusedEvent: 'Unknown event: ostavel://other',
    stillThere: true,
  });
  expect((await posted(page)).map((m) => m.cmd)).not.toContain('Pins_list');
});
