import { act, createEvent, fireEvent, render, screen, within } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EventName } from '../bridge/host';
import type { Pin, Settings } from '../bridge/types';
import { previewStore } from '../bridge/previewStore';
import { DEFAULT_SETTINGS } from '../bridge/types';
import { installFakeHost, type FakeHost } from '../testing/fakeHost';
import { DockApp } from './DockApp';

const PINS: Pin[] = [
  { id: 'a1', label: 'Excel', kind: 'app', target: 'C:/apps/Excel.exe' },
  { id: 'a2', label: 'Zalo', kind: 'app', target: 'C:/apps/Zalo.exe' },
  { id: 'd1', label: 'Bao gia', kind: 'folder', target: 'G:/BAOGIA' },
  { id: 'f1', label: 'KeToan2026.xlsx', kind: 'file', target: 'C:/docs/KeToan2026.xlsx' },
];

let host: FakeHost;
let launchAnswer: Record<string, unknown>;

function startHost(settings: Partial<Settings> = {}, pins: Pin[] = PINS) {
  launchAnswer = { action: 'launched' };
  host = installFakeHost({
    pins_list: () => pins,
    settings_get: () => ({ ...DEFAULT_SETTINGS, ...settings }),
    pin_launch: () => launchAnswer,
  });
}

/** Lets pending bridge promises settle and React commit what they set. */
async function settle() {
  await act(async () => {
    for (let i = 0; i < 5; i += 1) await Promise.resolve();
  });
}

async function renderDock() {
  render(
    <StrictMode>
      <DockApp />
    </StrictMode>,
  );
  await settle();
}

const ribbon = () => screen.getByRole('toolbar', { name: 'Ostavel' });
const isShown = () => ribbon().classList.contains('ov-show');
/** What the ribbon holds, in order: group sizes, "|" for dividers, ids for the buttons. */
const ribbonLayout = () =>
  Array.from(ribbon().children).map((el) =>
    el.classList.contains('ov-dvd') ? '|' : el.classList.contains('ov-group') ? el.children.length : el.id,
  );
const pill = (target: string) => screen.getByTitle(target);
const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const emit = (event: EventName, payload: unknown) => act(() => host.emit(event, payload));
const panelReports = () => host.callsOf('dock_set_panel').map((args) => args.open);

beforeEach(() => {
  vi.useFakeTimers();
  startHost();
});

afterEach(() => {
  vi.useRealTimers();
  host.uninstall();
  localStorage.clear();
});

describe('ribbon content', () => {
  it('draws at most 300 pills, the first of the ribbon order, and says how many of how many', async () => {
    const many = (count: number): Pin[] =>
      Array.from({ length: count }, (_, i) => ({ id: `p${i}`, label: `P${i}`, kind: i === 0 ? 'file' : 'app', target: `C:/p${i}` }));
    for (const [count, locale, note] of [
      [300, 'en', null],
      [301, 'en', 'Showing 300 of 301 pins'],
      [20_000, 'vi', 'Đang hiện 300/20.000 ghim'],
    ] as const) {
      startHost({ locale }, many(count));
      const { unmount } = render(<DockApp />);
      await settle();
      const drawn = ribbon().querySelectorAll('.ov-pill');
      expect(drawn).toHaveLength(300);
      // Apps come first, so the one file is the first pin left out once there are more than 300.
      expect(drawn[0].getAttribute('title')).toBe('C:/p1');
      expect(screen.queryByRole('note')?.textContent ?? null).toBe(note);
      unmount();
      host.uninstall();
    }
    startHost();
    // Three ribbons of 300 pills: slow in jsdom on a busy machine.
  }, 30_000);

  it('groups apps, folders and files with dividers and ends with add, settings, store', async () => {
    await renderDock();
    expect(ribbonLayout()).toEqual([2, '|', 1, '|', 1, '|', 'ov-add', 'ov-gear', '|', 'ov-store']);
    expect(pill('C:/apps/Excel.exe').className).toBe('ov-pill ov-solid');
    expect(pill('G:/BAOGIA').className).toBe('ov-pill ov-ghost');
    expect(within(pill('C:/docs/KeToan2026.xlsx')).getByText('XLSX').className).toBe('ov-ext');
    expect(pill('C:/apps/Excel.exe').style.getPropertyValue('--c')).toBe('#707012');
  });

  it.each([
    ['only folders', [PINS[2]], [1, '|', 'ov-add']],
    ['only files', [PINS[3]], [1, '|', 'ov-add']],
    ['folders and files', [PINS[2], PINS[3]], [1, '|', 1, '|', 'ov-add']],
  ])('starts with the first pill, not a divider, with %s pinned', async (_, pins, start) => {
    startHost({}, pins);
    await renderDock();
    expect(ribbonLayout().slice(0, start.length)).toEqual(start);
  });

  it('offers quick-add when nothing is pinned, which opens the add panel', async () => {
    startHost({}, []);
    await renderDock();
    fireEvent.click(screen.getByRole('button', { name: 'Quick-add from your installed apps' }));
    expect(screen.getByRole('dialog', { name: 'Installed apps' })).toBeTruthy();
  });

  it('stays empty with the default settings when start-up fails', async () => {
    host = installFakeHost({
      pins_list: () => {
        throw new Error('disk on fire');
      },
      settings_get: () => ({ ...DEFAULT_SETTINGS, edge: 'left' }),
    });
    await renderDock();
    expect(screen.getByText('Quick-add from your installed apps')).toBeTruthy();
    expect(ribbon().classList.contains('ov-edge-left')).toBe(false);
  });

  it('lights the hovered pill and its neighbours across group boundaries', async () => {
    await renderDock();
    fireEvent.pointerEnter(pill('C:/apps/Zalo.exe'));
    const glow = PINS.map((p) => pill(p.target).style.getPropertyValue('--t'));
    expect(glow).toEqual(['0.42', '1', '0.42', '0.14']);
    fireEvent.pointerLeave(ribbon());
    expect(pill('C:/apps/Zalo.exe').style.getPropertyValue('--t')).toBe('0');
  });
});

describe('showing and hiding', () => {
  it('starts hidden when hosted and follows edge-enter and every tray-toggle payload', async () => {
    await renderDock();
    expect(isShown()).toBe(false);
    emit('ostavel://edge-enter', null);
    expect(isShown()).toBe(true);
    emit('ostavel://tray-toggle', false);
    expect(isShown()).toBe(false);
    emit('ostavel://tray-toggle', true);
    expect(isShown()).toBe(true);
    emit('ostavel://tray-toggle', 'toggle');
    expect(isShown()).toBe(false);
  });

  it('shows the settings panel from the tray without closing the add panel', async () => {
    await renderDock();
    emit('ostavel://edge-enter', null);
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    emit('ostavel://tray-toggle', false);
    emit('ostavel://tray-toggle', 'settings');
    expect(isShown()).toBe(true);
    expect(screen.getByRole('dialog', { name: 'Settings' })).toBeTruthy();
    expect(screen.getByRole('dialog', { name: 'Installed apps' })).toBeTruthy();
  });

  it('leaves hiding to the backend: the pointer leaving or a panel closing asks nothing', async () => {
    startHost({ hideDelayMs: 500 });
    await renderDock();
    emit('ostavel://edge-enter', null);
    fireEvent.pointerEnter(ribbon());
    fireEvent.pointerLeave(ribbon());
    advance(5000);
    fireEvent.click(screen.getByRole('button', { name: 'Settings' }));
    fireEvent.keyDown(window, { key: 'Escape' });
    advance(5000);
    expect(isShown()).toBe(true);
    expect(host.callsOf('dock_set_expanded')).toEqual([]);

    // The watcher's hide arrives as tray-toggle false.
    emit('ostavel://tray-toggle', false);
    expect(isShown()).toBe(false);
  });
});

// In a browser tab no edge watcher runs; the preview host counts the pointer out instead.
describe('hiding in preview', () => {
  const saved = previewStore.getSettings();

  beforeEach(() => {
    host.uninstall();
    previewStore.setSettings({ ...saved, hideDelayMs: 500 });
  });

  afterEach(() => {
    previewStore.setSettings(saved);
  });

  const openSettings = () => fireEvent.click(screen.getByRole('button', { name: 'Settings' }));
  const passOverRibbon = () => {
    fireEvent.pointerEnter(ribbon());
    fireEvent.pointerLeave(ribbon());
  };

  it('shows at once and hides the configured delay after the pointer leaves the ribbon', async () => {
    await renderDock();
    expect(isShown()).toBe(true);
    passOverRibbon();
    advance(499);
    expect(isShown()).toBe(true);
    advance(1);
    expect(isShown()).toBe(false);
  });

  it('does not hide when the pointer comes back in time', async () => {
    await renderDock();
    passOverRibbon();
    advance(400);
    fireEvent.pointerOver(pill('C:/apps/Excel.exe'));
    advance(5000);
    expect(isShown()).toBe(true);
  });

  it('does not start hiding when the pointer leaves with a panel open', async () => {
    await renderDock();
    fireEvent.pointerEnter(ribbon());
    openSettings();
    fireEvent.pointerLeave(ribbon());
    fireEvent.pointerOver(screen.getByRole('dialog', { name: 'Settings' }));
    advance(5000);
    expect(isShown()).toBe(true);
  });

  it.each([
    ['away from the ribbon hides after the delay', false, false],
    ['over the ribbon keeps it', true, true],
  ])('closing a panel with the pointer %s', async (_, overRibbon, stays) => {
    await renderDock();
    if (overRibbon) fireEvent.pointerEnter(ribbon());
    openSettings();
    fireEvent.keyDown(window, { key: 'Escape' });
    advance(499);
    expect(isShown()).toBe(true);
    advance(1);
    expect(isShown()).toBe(stays);
  });

  it('never lets a countdown started before a panel opened take it away', async () => {
    await renderDock();
    passOverRibbon();
    advance(400);
    openSettings();
    advance(5000);
    expect(isShown()).toBe(true);
  });

  it('keeps the ribbon up while the menu closes and a panel stays open', async () => {
    await renderDock();
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    fireEvent.contextMenu(pill('C:/apps/Excel.exe'), { clientX: 10, clientY: 10 });
    passOverRibbon();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
    advance(5000);
    expect(isShown()).toBe(true);
  });
});

describe('panel signalling', () => {
  it('reports each change of "any panel open" once, and nothing at start-up', async () => {
    await renderDock();
    emit('ostavel://edge-enter', null);
    expect(panelReports()).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Settings' }));
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    fireEvent.contextMenu(pill('C:/apps/Excel.exe'), { clientX: 10, clientY: 10 });
    expect(panelReports()).toEqual([true]);

    fireEvent.keyDown(window, { key: 'Escape' });
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(panelReports()).toEqual([true, false]);
  });

  it('switches from one panel to the other without reporting "no panel" in between', async () => {
    await renderDock();
    emit('ostavel://edge-enter', null);
    const press = (name: string) => {
      const button = screen.getByRole('button', { name });
      fireEvent.pointerDown(button);
      fireEvent.click(button);
    };
    press('Settings');
    press('Pin an app, folder or file');
    press('Settings');
    expect(screen.getByRole('dialog', { name: 'Settings' })).toBeTruthy();
    expect(screen.queryByRole('dialog', { name: 'Installed apps' })).toBeNull();
    expect(panelReports()).toEqual([true]);
  });

  it('asks again for the panel thickness when the backend reveals a dock with a panel open', async () => {
    await renderDock();
    emit('ostavel://tray-toggle', 'settings');
    expect(panelReports()).toEqual([true]);
    emit('ostavel://tray-toggle', false);
    emit('ostavel://edge-enter', null);
    emit('ostavel://tray-toggle', 'settings');
    expect(panelReports()).toEqual([true, true, true]);
  });

  it('stops listening when the dock goes away', async () => {
    const { unmount } = render(<DockApp />);
    await settle();
    expect(host.listenerCount('ostavel://tray-toggle')).toBe(1);
    expect(host.listenerCount('ostavel://outside-change')).toBe(1);
    unmount();
    await settle();
    expect(host.listenerCount('ostavel://tray-toggle')).toBe(0);
    expect(host.listenerCount('ostavel://edge-enter')).toBe(0);
    expect(host.listenerCount('ostavel://outside-change')).toBe(0);
  });
});

describe('changes made outside the page', () => {
  it('reads the pins again, or the settings, whichever another program changed', async () => {
    let pins = PINS;
    let settings: Settings = { ...DEFAULT_SETTINGS };
    host.uninstall();
    host = installFakeHost({ pins_list: () => pins, settings_get: () => settings });
    await renderDock();
    emit('ostavel://edge-enter', null);
    const reads = () => [host.callsOf('pins_list').length, host.callsOf('settings_get').length];
    const before = reads();

    pins = [...PINS.slice(1), { id: 'n1', label: 'notes', kind: 'file', target: 'C:/docs/notes.txt' }];
    emit('ostavel://outside-change', 'pins');
    await settle();
    expect(screen.queryByTitle('C:/apps/Excel.exe')).toBeNull();
    expect(pill('C:/docs/notes.txt')).toBeTruthy();
    expect(reads()).toEqual([before[0] + 1, before[1]]);

    settings = { ...DEFAULT_SETTINGS, edge: 'left', theme: 'light', uiScale: 1.15, locale: 'vi' };
    emit('ostavel://outside-change', 'settings');
    await settle();
    expect(ribbon().className).toBe('ov-ribbon ov-edge-left ov-show');
    expect(ribbon().getAttribute('aria-orientation')).toBe('vertical');
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
    expect(document.documentElement.style.getPropertyValue('--ov-scale')).toBe('1.15');
    expect(screen.getByRole('button', { name: 'Cài đặt' })).toBeTruthy();
    expect(reads()).toEqual([before[0] + 1, before[1] + 1]);

    emit('ostavel://outside-change', 'something else');
    await settle();
    expect(reads()).toEqual([before[0] + 1, before[1] + 1]);
    expect(host.callsOf('settings_set')).toEqual([]);
  });

  it('closes the panels and the menu when the panel was closed from outside, and reports it', async () => {
    await renderDock();
    emit('ostavel://tray-toggle', 'settings');
    fireEvent.contextMenu(pill('C:/apps/Excel.exe'), { clientX: 10, clientY: 10 });
    expect(screen.getByRole('dialog', { name: 'Settings' })).toBeTruthy();
    expect(screen.getByRole('menu')).toBeTruthy();

    emit('ostavel://outside-change', 'panel-closed');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.queryByRole('menu')).toBeNull();
    expect(isShown()).toBe(true);
    expect(panelReports()).toEqual([true, false]);
  });
});

describe('launching', () => {
  const toast = () => screen.getByRole('status');

  it.each([
    [{ action: 'focused' }, 'Excel is already running', 'Focused the existing window — no duplicates'],
    [{ action: 'launched' }, 'Opening Excel…', null],
    [{ action: 'launched', error: 'Access is denied. (os error 5)' }, "Couldn't open Excel", 'Access is denied. (os error 5)'],
  ])('answer %j toasts %s / %s', async (answer, main, sub) => {
    await renderDock();
    launchAnswer = answer;
    fireEvent.click(pill('C:/apps/Excel.exe'));
    await settle();
    expect(host.callsOf('pin_launch')).toEqual([{ id: 'a1' }]);
    expect(toast().className).toBe('ov-toast ov-show');
    expect(toast().querySelector('.ov-t-main')?.textContent).toBe(main);
    expect(toast().querySelector('.ov-t-sub')?.textContent ?? null).toBe(sub);
  });

  it('shows nothing for a debounced click or a failed call', async () => {
    await renderDock();
    launchAnswer = { action: 'launched', error: 'debounced' };
    fireEvent.click(pill('C:/apps/Excel.exe'));
    await settle();
    launchAnswer = undefined as never;
    host.uninstall();
    host = installFakeHost({
      pin_launch: () => {
        throw new Error('task panicked');
      },
    });
    fireEvent.click(pill('C:/apps/Excel.exe'));
    await settle();
    expect(toast().className).toBe('ov-toast');
    expect(toast().textContent).toBe('');
  });

  it('hides the toast 1600 ms after the latest launch, keeping its text', async () => {
    await renderDock();
    fireEvent.click(pill('C:/apps/Excel.exe'));
    await settle();
    advance(1000);
    fireEvent.click(pill('C:/apps/Zalo.exe'));
    await settle();
    advance(1000);
    expect(toast().className).toBe('ov-toast ov-show');
    expect(toast().textContent).toBe('Opening Zalo…');
    advance(600);
    expect(toast().className).toBe('ov-toast');
    expect(toast().textContent).toBe('Opening Zalo…');
  });
});

describe('context menu', () => {
  const openMenuOn = (target: string) =>
    fireEvent.contextMenu(pill(target), { clientX: 1900, clientY: 50 });

  it('opens inside the window at the pointer', async () => {
    window.innerWidth = 1920;
    window.innerHeight = 560;
    await renderDock();
    openMenuOn('C:/apps/Excel.exe');
    const menu = screen.getByRole('menu');
    expect(menu.style.left).toBe('1722px');
    expect(menu.style.top).toBe('50px');
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['Rename', 'Unpin']);
  });

  it.each([
    ['the same label', 'Excel'],
    ['white space', '   '],
  ])('sends nothing when renamed to %s', async (_, text) => {
    await renderDock();
    openMenuOn('C:/apps/Excel.exe');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Rename' }));
    const field = screen.getByRole('textbox', { name: 'Rename pin' });
    fireEvent.change(field, { target: { value: text } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await settle();
    expect(screen.queryByRole('menu')).toBeNull();
    expect(host.callsOf('pins_update')).toEqual([]);
  });

  it('renames with the trimmed text and keeps the rest of the pin', async () => {
    await renderDock();
    openMenuOn('C:/apps/Excel.exe');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Rename' }));
    const field = screen.getByRole('textbox', { name: 'Rename pin' });
    expect(document.activeElement).toBe(field);
    expect((field as HTMLInputElement).value).toBe('Excel');
    fireEvent.change(field, { target: { value: '  Sheets  ' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await settle();
    expect(host.callsOf('pins_update')).toEqual([{ pin: { ...PINS[0], label: 'Sheets' } }]);
    expect(pill('C:/apps/Excel.exe').textContent).toBe('Sheets');
  });

  it('unpins, and keeps the pin when the backend refuses', async () => {
    await renderDock();
    openMenuOn('C:/apps/Zalo.exe');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Unpin' }));
    await settle();
    expect(host.callsOf('pins_remove')).toEqual([{ id: 'a2' }]);
    expect(screen.queryByTitle('C:/apps/Zalo.exe')).toBeNull();

    host.uninstall();
    host = installFakeHost({
      pins_remove: () => {
        throw new Error('Access is denied. (os error 5)');
      },
    });
    openMenuOn('C:/apps/Excel.exe');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Unpin' }));
    await settle();
    expect(pill('C:/apps/Excel.exe')).toBeTruthy();
  });

  it('Escape in the rename field closes only the menu', async () => {
    await renderDock();
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    openMenuOn('C:/apps/Excel.exe');
    fireEvent.click(screen.getByRole('menuitem', { name: 'Rename' }));
    fireEvent.keyDown(screen.getByRole('textbox', { name: 'Rename pin' }), { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Installed apps' })).toBeTruthy();
  });
});

describe('closing rules', () => {
  it('Escape closes one thing per press: menu, then add panel, then settings', async () => {
    await renderDock();
    emit('ostavel://tray-toggle', 'settings');
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    emit('ostavel://tray-toggle', 'settings');
    fireEvent.contextMenu(pill('C:/apps/Excel.exe'), { clientX: 10, clientY: 10 });

    const open = () => [
      screen.queryByRole('menu') !== null,
      screen.queryByRole('dialog', { name: 'Installed apps' }) !== null,
      screen.queryByRole('dialog', { name: 'Settings' }) !== null,
    ];
    expect(open()).toEqual([true, true, true]);
    for (const expected of [[false, true, true], [false, false, true], [false, false, false]]) {
      fireEvent.keyDown(window, { key: 'Escape' });
      expect(open()).toEqual(expected);
    }
  });

  it('a press inside a panel keeps both panels; one outside closes them', async () => {
    await renderDock();
    emit('ostavel://tray-toggle', 'settings');
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    emit('ostavel://tray-toggle', 'settings');
    fireEvent.pointerDown(screen.getByRole('dialog', { name: 'Settings' }));
    expect(screen.getAllByRole('dialog')).toHaveLength(2);
    fireEvent.pointerDown(document.body);
    expect(screen.queryAllByRole('dialog')).toHaveLength(0);
  });

  it('the add and settings buttons toggle their panels and say so', async () => {
    await renderDock();
    const add = screen.getByRole('button', { name: 'Pin an app, folder or file' });
    const gear = screen.getByRole('button', { name: 'Settings' });
    fireEvent.click(add);
    expect(add.getAttribute('aria-expanded')).toBe('true');
    fireEvent.pointerDown(gear);
    fireEvent.click(gear);
    expect([add.getAttribute('aria-expanded'), gear.getAttribute('aria-expanded')]).toEqual(['false', 'true']);
    fireEvent.pointerDown(gear);
    fireEvent.click(gear);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('panels', () => {
  it('applies a settings click at once and saves the whole record', async () => {
    startHost({ hideDelayMs: 1200, theme: 'dark' });
    await renderDock();
    fireEvent.click(screen.getByRole('button', { name: 'Settings' }));
    fireEvent.click(screen.getByRole('button', { name: 'Left' }));
    fireEvent.click(screen.getByRole('button', { name: 'Light' }));
    fireEvent.click(screen.getByRole('button', { name: 'Large' }));
    fireEvent.click(screen.getByRole('button', { name: 'VI' }));
    await settle();

    expect(ribbon().className).toBe('ov-ribbon ov-edge-left');
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
    expect(document.documentElement.style.getPropertyValue('--ov-scale')).toBe('1.15');
    expect(localStorage.getItem('ostavel.locale')).toBe('vi');
    expect(screen.getByRole('dialog', { name: 'Cài đặt' })).toBeTruthy();
    const saved = host.callsOf('settings_set').map((args) => args.settings);
    expect(saved[0]).toEqual({ ...DEFAULT_SETTINGS, hideDelayMs: 1200, theme: 'dark', edge: 'left' });
    expect(saved.at(-1)).toEqual({
      ...DEFAULT_SETTINGS,
      hideDelayMs: 1200,
      edge: 'left',
      theme: 'light',
      uiScale: 1.15,
      locale: 'vi',
    });
  });

  it('pins the files chosen in the picker in order, skipping one the backend refuses', async () => {
    host.uninstall();
    let made = 0;
    host = installFakeHost({
      pins_list: () => PINS,
      pins_add: ({ target }) => {
        if (target === 'C:/b.txt') throw new Error('Access is denied. (os error 5)');
        made += 1;
        return { id: `n${made}`, label: String(target).slice(3), kind: 'file', target };
      },
    });
    host.answerPick(['C:/a.txt', 'C:/b.txt', 'C:/c.txt']);
    await import('../bridge/picker'); // loaded on demand; have it ready so the test can settle
    await renderDock();
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    fireEvent.click(screen.getByRole('button', { name: 'App or file…' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    await settle();
    await settle();
    const files = document.querySelectorAll('.ov-group')[2];
    expect(Array.from(files.children).map((el) => el.getAttribute('title'))).toEqual([
      'C:/docs/KeToan2026.xlsx',
      'C:/a.txt',
      'C:/c.txt',
    ]);
  });

  it('drops the browse action when the dialog cannot be shown', async () => {
    host.failPick('No display for the dialog');
    await import('../bridge/picker');
    await renderDock();
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    fireEvent.click(screen.getByRole('button', { name: 'Folder…' }));
    await settle();
    await settle();
    expect(host.picks).toEqual([{ directory: true, multiple: false }]);
    expect(host.callsOf('pins_add')).toEqual([]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('pins a place from its chip and closes the panel without hiding', async () => {
    host.uninstall();
    host = installFakeHost({
      places_scan: () => [{ name: 'D:', target: 'D:\\' }],
      pins_add: ({ target }) => ({ id: 'd', label: 'D:', kind: 'folder', target }),
    });
    await renderDock();
    emit('ostavel://edge-enter', null);
    fireEvent.click(screen.getByRole('button', { name: 'Pin an app, folder or file' }));
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'D:' }));
    await settle();
    expect(host.callsOf('pins_add')).toEqual([{ target: 'D:\\' }]);
    expect(pill('D:\\').className).toBe('ov-pill ov-ghost');
    advance(5000);
    expect(isShown()).toBe(true);
  });
});

describe('language', () => {
  it('renders in the stored language first, then switches to the settings', async () => {
    localStorage.setItem('ostavel.locale', 'vi');
    let answerSettings: (settings: Settings) => void = () => {};
    host.uninstall();
    host = installFakeHost({
      pins_list: () => PINS,
      settings_get: () => new Promise<Settings>((resolve) => (answerSettings = resolve)),
    });
    await renderDock();
    expect(screen.getByRole('button', { name: 'Cài đặt' })).toBeTruthy();
    answerSettings({ ...DEFAULT_SETTINGS, locale: 'en' });
    await settle();
    expect(screen.getByRole('button', { name: 'Settings' })).toBeTruthy();
  });
});

describe('running apps', () => {
  it('marks the running apps when the dock shows and every 2 s while it shows, never while hidden', async () => {
    let runningIds = ['a1'];
    host.uninstall();
    host = installFakeHost({ pins_list: () => PINS, pins_running: () => runningIds });
    await renderDock();
    advance(10_000);
    expect(host.callsOf('pins_running')).toHaveLength(0);

    emit('ostavel://edge-enter', null);
    await settle();
    expect(host.callsOf('pins_running')).toHaveLength(1);
    expect(pill('C:/apps/Excel.exe').querySelector('.ov-dot')).not.toBeNull();
    expect(screen.getByRole('button', { name: 'Excel, running' })).toBe(pill('C:/apps/Excel.exe'));
    expect(screen.getByRole('button', { name: 'Zalo' })).toBe(pill('C:/apps/Zalo.exe'));

    runningIds = ['a2'];
    advance(2000);
    await settle();
    expect(host.callsOf('pins_running')).toHaveLength(2);
    expect(document.querySelectorAll('.ov-dot')).toHaveLength(1);
    expect(pill('C:/apps/Zalo.exe').querySelector('.ov-dot')).not.toBeNull();

    emit('ostavel://tray-toggle', false);
    advance(10_000);
    expect(host.callsOf('pins_running')).toHaveLength(2);
  });

  it('asks nothing when no pin is an app', async () => {
    startHost({}, [PINS[2], PINS[3]]);
    await renderDock();
    emit('ostavel://edge-enter', null);
    advance(5000);
    expect(host.callsOf('pins_running')).toHaveLength(0);
  });
});

describe('the keyboard', () => {
  const key = (k: string, shiftKey = false) => fireEvent.keyDown(document.activeElement ?? document.body, { key: k, shiftKey });
  const focusedTitle = () => document.activeElement?.getAttribute('title');

  it('the reveal shortcut shows the dock with the focus on the first pill; the keys walk the pills', async () => {
    await renderDock();
    emit('ostavel://focus-ribbon', null);
    expect(isShown()).toBe(true);
    expect(focusedTitle()).toBe('C:/apps/Excel.exe');
    const walk = ['ArrowRight', 'ArrowRight', 'ArrowDown', 'End', 'ArrowRight', 'ArrowLeft', 'Home', 'ArrowLeft'].map(
      (k) => {
        key(k);
        return focusedTitle();
      },
    );
    expect(walk).toEqual([
      'C:/apps/Zalo.exe',
      'G:/BAOGIA', // across the divider
      'G:/BAOGIA', // the cross axis does nothing on the top edge
      'C:/docs/KeToan2026.xlsx',
      'C:/docs/KeToan2026.xlsx', // the ends stop the walk
      'G:/BAOGIA',
      'C:/apps/Excel.exe',
      'C:/apps/Excel.exe',
    ]);
  });

  it('walks with up and down on a side edge', async () => {
    startHost({ edge: 'right' });
    await renderDock();
    emit('ostavel://focus-ribbon', null);
    key('ArrowDown');
    expect(focusedTitle()).toBe('C:/apps/Zalo.exe');
    key('ArrowRight');
    expect(focusedTitle()).toBe('C:/apps/Zalo.exe');
    key('ArrowUp');
    expect(focusedTitle()).toBe('C:/apps/Excel.exe');
  });

  it.each([['ContextMenu', false], ['F10', true]] as const)(
    '%s opens the pin menu; Escape closes it, then hides the dock',
    async (menuKey, shift) => {
      await renderDock();
      emit('ostavel://focus-ribbon', null);
      key('ArrowRight');
      key(menuKey, shift);
      expect(screen.getByRole('menu')).toBeTruthy();
      expect(document.activeElement?.textContent).toBe('Rename');
      fireEvent.click(document.activeElement as HTMLElement);
      expect(screen.getByRole('textbox', { name: 'Rename pin' })).toHaveProperty('value', 'Zalo');

      fireEvent.keyDown(window, { key: 'Escape' });
      expect(screen.queryByRole('menu')).toBeNull();
      expect(isShown()).toBe(true);
      expect(host.callsOf('dock_set_expanded')).toEqual([]);
      fireEvent.keyDown(window, { key: 'Escape' });
      expect(isShown()).toBe(false);
      expect(host.callsOf('dock_set_expanded')).toEqual([{ expanded: false }]);
    },
  );
});

describe('drops from the file manager', () => {
  // jsdom lays nothing out: each pill stands 100 px to the right of the one before, 80 px wide.
  function layOutPills() {
    return vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
      const at = Array.from(document.querySelectorAll('.ov-pill')).indexOf(this);
      return DOMRect.fromRect({ x: at * 100, y: 0, width: 80, height: 29 });
    });
  }
  function drop(uriList: string, clientX = 0, files: File[] = []) {
    const event = createEvent.drop(ribbon(), {
      dataTransfer: { getData: (type: string) => (type === 'text/uri-list' ? uriList : ''), files, dropEffect: 'none' },
    });
    // jsdom's drop event carries no pointer position.
    Object.defineProperty(event, 'clientX', { value: clientX });
    fireEvent(ribbon(), event);
  }
  const titles = () => Array.from(document.querySelectorAll('.ov-pill')).map((el) => el.getAttribute('title'));

  it('pins dropped paths where they were let go, each in its own group, and saves the order', async () => {
    const layout = layOutPills();
    host.uninstall();
    let made = 0;
    host = installFakeHost({
      pins_list: () => PINS,
      pins_add: ({ target }) => {
        made += 1;
        const kind = String(target).endsWith('.exe') ? 'app' : 'folder';
        return { id: `n${made}`, label: `N${made}`, kind, target };
      },
    });
    await renderDock();
    // Between Excel (middle 40) and Zalo (middle 140); for folders, before Bao gia (middle 240).
    drop('file:///opt/Tool.exe\r\nfile:///srv/Shared/\r\nfile:///opt/Other.exe', 100);
    await settle();
    await settle();
    expect(host.callsOf('pins_add')).toEqual([
      { target: '/opt/Tool.exe' },
      { target: '/srv/Shared/' },
      { target: '/opt/Other.exe' },
    ]);
    expect(titles()).toEqual([
      'C:/apps/Excel.exe',
      '/opt/Tool.exe',
      '/opt/Other.exe',
      'C:/apps/Zalo.exe',
      '/srv/Shared/',
      'G:/BAOGIA',
      'C:/docs/KeToan2026.xlsx',
    ]);
    // The file keeps its kinds interleaved; the groups' orders are what count.
    expect(host.callsOf('pins_reorder')).toEqual([{ ids: ['a1', 'n1', 'n2', 'f1', 'n3', 'd1', 'a2'] }]);
    layout.mockRestore();
  });

  // WebView2: files without paths and no URI list; the host reads the paths off the files.
  it('pins the paths the host reads off dropped files where they were let go', async () => {
    const layout = layOutPills();
    host.uninstall();
    host = installFakeHost({
      pins_list: () => PINS,
      pins_add: ({ target }) => ({ id: 'n1', label: 'Tool', kind: 'app', target }),
    });
    host.answerDrop(['C:\\Tools\\Tool.exe']);
    await renderDock();
    const file = new File(['x'], 'Tool.exe');
    drop('', 100, [file]);
    await settle();
    await settle();
    expect(host.droppedFiles).toEqual([[file]]);
    expect(host.callsOf('pins_add')).toEqual([{ target: 'C:\\Tools\\Tool.exe' }]);
    expect(titles()).toEqual(['C:/apps/Excel.exe', 'C:\\Tools\\Tool.exe', 'C:/apps/Zalo.exe', 'G:/BAOGIA', 'C:/docs/KeToan2026.xlsx']);
    expect(host.callsOf('pins_reorder')).toHaveLength(1);
    layout.mockRestore();
  });

  it.each([
    ['no path in its URI list', 'https://example.org/page', []],
    ['files whose paths the engine does not tell', '', [new File(['x'], 'Tool.exe')]],
  ])('refuses a drop with %s with a toast and pins nothing', async (_, uriList, files) => {
    await renderDock();
    drop(uriList, 0, files);
    await settle();
    expect(host.callsOf('pins_add')).toEqual([]);
    expect(screen.getByRole('status').querySelector('.ov-t-main')?.textContent).toBe(
      'Only files, folders and apps can be pinned',
    );
  });
});
