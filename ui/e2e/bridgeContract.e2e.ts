import type { Page } from '@playwright/test';
import { pageBridgeScript } from './pageBridge';
import { expect, pill, ribbon, test } from './support';

// The desktop hosts inject src/shell/page_bridge.js with the contract table.
// Here it runs as they inject it, over a stand-in for WebView2's message
// channel that answers the way docs/bridge.md says a native side does.

interface Message {
  id: number;
  cmd: string;
  args: Record<string, unknown>;
}

test.beforeEach(async ({ page }) => {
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
  await page.addInitScript({ content: pageBridgeScript });
});

const posted = (page: Page) =>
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

// The host may reveal or hide the dock before the page has subscribed: the
// events are fired here right after the bridge script, before any page script.
const racedStarts = [
  { name: 'an early reveal', events: [['ostavel://edge-enter', null]], shown: true, settings: false },
  {
    name: 'a reveal then a hide',
    events: [['ostavel://edge-enter', null], ['ostavel://tray-toggle', false]],
    shown: false,
    settings: false,
  },
  {
    name: 'a hide then a reveal',
    events: [['ostavel://tray-toggle', false], ['ostavel://edge-enter', null]],
    shown: true,
    settings: false,
  },
  { name: "the tray's settings item", events: [['ostavel://tray-toggle', 'settings']], shown: true, settings: true },
] as const;

for (const start of racedStarts) {
  test(`the page shows the window's state after ${start.name} before it listened`, async ({ page }) => {
    await page.addInitScript((events) => {
      for (const [event, payload] of events) {
        (window as unknown as { __ostavel_receive(m: unknown): void }).__ostavel_receive({ event, payload });
      }
    }, start.events as unknown as [string, unknown][]);
    await page.goto('/index.html');
    await expect(pill(page, 'C:/np.exe')).toHaveText('Notepad');
    await expect(ribbon(page)).toHaveClass(start.shown ? 'ov-ribbon ov-show' : 'ov-ribbon');
    await expect(page.getByRole('dialog', { name: 'Settings' })).toHaveCount(start.settings ? 1 : 0);
    // Nothing arrives late and turns it around.
    await page.waitForTimeout(300);
    await expect(ribbon(page)).toHaveClass(start.shown ? 'ov-ribbon ov-show' : 'ov-ribbon');
  });
}

test('an unheard event goes once, on a later turn, to the listeners of its name, unless a newer one came', async ({ page }) => {
  // A blank document gets the injected script too, and has no page listening.
  await page.goto('about:blank');
  const heard = await page.evaluate(async () => {
    const inner = window as unknown as {
      __ostavel: { listen(e: string, h: (p: unknown) => void): Promise<() => void> };
      __ostavel_receive(m: unknown): void;
    };
    const log: string[] = [];
    const turn = () => new Promise((resolve) => setTimeout(resolve, 20));

    inner.__ostavel_receive({ event: 'ostavel://tray-toggle', payload: true });
    inner.__ostavel_receive({ event: 'ostavel://tray-toggle', payload: false });
    await inner.__ostavel.listen('ostavel://tray-toggle', (p) => log.push(`a:${String(p)}`));
    await inner.__ostavel.listen('ostavel://tray-toggle', (p) => log.push(`b:${String(p)}`));
    log.push('listened');
    await turn();
    await inner.__ostavel.listen('ostavel://tray-toggle', (p) => log.push(`late:${String(p)}`));
    await turn();

    // Held for edge-enter, then made stale by a newer event before it was handed on.
    inner.__ostavel_receive({ event: 'ostavel://edge-enter', payload: null });
    await inner.__ostavel.listen('ostavel://edge-enter', () => log.push('edge'));
    inner.__ostavel_receive({ event: 'ostavel://tray-toggle', payload: 'settings' });
    await turn();
    return log;
  });
  expect(heard).toEqual(['listened', 'a:false', 'b:false', 'a:settings', 'b:settings', 'late:settings']);
});

test('a change made outside the page goes only to its listeners of the moment and leaves a kept event as it was', async ({ page }) => {
  await page.goto('about:blank');
  const heard = await page.evaluate(async () => {
    const inner = window as unknown as {
      __ostavel: { listen(e: string, h: (p: unknown) => void): Promise<() => void> };
      __ostavel_receive(m: unknown): void;
    };
    const log: string[] = [];
    const turn = () => new Promise((resolve) => setTimeout(resolve, 20));

    inner.__ostavel_receive({ event: 'ostavel://outside-change', payload: 'pins' });
    inner.__ostavel_receive({ event: 'ostavel://tray-toggle', payload: true });
    inner.__ostavel_receive({ event: 'ostavel://outside-change', payload: 'settings' });
    await inner.__ostavel.listen('ostavel://outside-change', (p) => log.push(`outside:${String(p)}`));
    await inner.__ostavel.listen('ostavel://tray-toggle', (p) => log.push(`tray:${String(p)}`));
    // Before the kept event's turn: it is still handed on.
    inner.__ostavel_receive({ event: 'ostavel://outside-change', payload: 'panel-closed' });
    await turn();
    return log;
  });
  expect(heard).toEqual(['outside:panel-closed', 'tray:true']);
});
