import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { settingsSet } from '../bridge/commands';
import { DEFAULT_SETTINGS, type Settings } from '../bridge/types';
import { translate } from '../i18n/translate';
import { SettingsPanel } from './SettingsPanel';

// What each web view, and a browser showing the preview, says it runs on.
const USER_AGENTS = {
  webView2: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36 Edg/126.0.0.0',
  webKitGtk: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15',
  chromiumOnLinux: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36',
  safariOnMac: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15',
};

// The host's answer to a save: null, or why it refused.
vi.mock('../bridge/commands', () => ({ settingsSet: vi.fn() }));
const saved = vi.mocked(settingsSet);

afterEach(() => {
  vi.restoreAllMocks();
  saved.mockReset();
});

function renderPanel(settings: Partial<Settings> = {}, locale = 'en', userAgent = USER_AGENTS.webView2) {
  vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(userAgent);
  const props = {
    settings: { ...DEFAULT_SETTINGS, ...settings },
    t: (key: Parameters<typeof translate>[1], values?: Parameters<typeof translate>[2]) => translate(locale, key, values),
    style: {},
    onChange: vi.fn(),
    onClose: vi.fn(),
    onDonate: vi.fn(),
  };
  render(<SettingsPanel {...props} />);
  return props;
}

const pressed = (group: string) =>
  within(screen.getByRole('group', { name: group }))
    .getAllByRole('button')
    .filter((b) => b.getAttribute('aria-pressed') === 'true')
    .map((b) => b.textContent);

describe('SettingsPanel', () => {
  it('shows the rows in order with the current values pressed', () => {
    renderPanel({ edge: 'right', theme: 'dark', locale: 'vi' });
    expect(Array.from(document.querySelectorAll('.ov-p-row')).map((r) => r.firstElementChild?.firstChild?.textContent)).toEqual([
      'Edge', 'Size', 'Theme', 'Start with Windows', 'Show over full-screen apps', 'Shortcut', 'Language',
    ]);
    expect(pressed('Edge')).toEqual(['Right']);
    expect(pressed('Size')).toEqual(['Cozy']);
    expect(pressed('Theme')).toEqual(['Dark']);
    expect(pressed('Language')).toEqual(['VI']);
    expect(screen.getByRole('button', { name: 'Right' }).className).toBe('ov-on');
    expect(screen.getByRole('button', { name: 'Left' }).hasAttribute('class')).toBe(false);
  });

  it.each([
    [0.85, ['Compact']],
    [1.149, ['Large']],
    [1.141, ['Large']],
    [1.2, []],
    [0.8, []],
  ])('with uiScale %s the size row presses %j', (uiScale, expected) => {
    renderPanel({ uiScale });
    expect(pressed('Size')).toEqual(expected);
  });

  it('changes only the clicked field and keeps the delays it cannot show', () => {
    const settings = { revealDelayMs: 200, hideDelayMs: 1500, autostart: true };
    const props = renderPanel(settings);
    fireEvent.click(screen.getByRole('button', { name: 'Left' }));
    fireEvent.click(screen.getByRole('button', { name: 'Large' }));
    fireEvent.click(screen.getByRole('switch', { name: 'Start with Windows' }));
    fireEvent.click(screen.getByRole('switch', { name: 'Show over full-screen apps' }));
    fireEvent.click(screen.getByRole('button', { name: 'VI' }));
    const base = { ...DEFAULT_SETTINGS, ...settings };
    expect(props.onChange.mock.calls).toEqual([
      [{ ...base, edge: 'left' }],
      [{ ...base, uiScale: 1.15 }],
      [{ ...base, autostart: false }],
      [{ ...base, revealOverFullScreen: false }],
      [{ ...base, locale: 'vi' }],
    ]);
  });

  it('shows the switch state to assistive technology', () => {
    renderPanel({ autostart: true });
    const toggle = screen.getByRole('switch', { name: 'Start with Windows' });
    expect(toggle.getAttribute('aria-checked')).toBe('true');
    expect(toggle.className).toBe('ov-tgl ov-on');
  });

  it.each([
    ['webView2', 'en', 'Start with Windows'],
    ['webView2', 'vi', 'Khởi động cùng Windows'],
    ['webKitGtk', 'en', 'Start at login'],
    ['webKitGtk', 'vi', 'Khởi động khi đăng nhập'],
    ['chromiumOnLinux', 'en', 'Start at login'],
    ['safariOnMac', 'en', 'Start at login'],
  ] as const)('under %s in %s names the autostart switch %s', (agent, locale, name) => {
    renderPanel({}, locale, USER_AGENTS[agent]);
    expect(screen.getByRole('switch', { name })).toBeTruthy();
    expect(document.querySelectorAll('.ov-p-row')[3].firstElementChild?.firstChild?.textContent).toBe(name);
  });

  it('keeps the language captions EN and VI in Vietnamese too', () => {
    renderPanel({ locale: 'vi' }, 'vi');
    expect(within(screen.getByRole('group', { name: 'Ngôn ngữ' })).getAllByRole('button').map((b) => b.textContent)).toEqual(['EN', 'VI']);
    expect(screen.getByRole('dialog', { name: 'Cài đặt' })).toBeTruthy();
  });

  it('donates and closes through its buttons', () => {
    const props = renderPanel();
    fireEvent.click(screen.getByRole('button', { name: 'Donate' }));
    fireEvent.click(screen.getByRole('button', { name: 'Close settings' }));
    expect(props.onDonate).toHaveBeenCalledTimes(1);
    expect(props.onClose).toHaveBeenCalledTimes(1);
  });

  describe('the reveal shortcut', () => {
    const record = () => fireEvent.click(screen.getByRole('button', { name: /^Record shortcut/ }));
    const recorder = () => screen.getByRole('button', { name: /^Record shortcut/ });

    it('records a combination, saves it with the host first, then takes it', async () => {
      saved.mockResolvedValue(null);
      const props = renderPanel();
      expect(recorder().textContent).toBe('None');
      expect((screen.getByRole('button', { name: 'Clear shortcut' }) as HTMLButtonElement).disabled).toBe(true);
      record();
      expect(recorder().textContent).toBe('Press the keys…');
      fireEvent.keyDown(recorder(), { code: 'ControlLeft', ctrlKey: true });
      fireEvent.keyDown(recorder(), { code: 'KeyK', ctrlKey: true, altKey: true });
      const next = { ...DEFAULT_SETTINGS, revealShortcut: 'Ctrl+Alt+K' };
      expect(saved).toHaveBeenCalledWith(next);
      await waitFor(() => expect(props.onChange).toHaveBeenCalledWith(next));
      expect(screen.queryByRole('alert')).toBeNull();
    });

    it('says why the host refused a combination and keeps the one there was', async () => {
      saved.mockRejectedValue('Ctrl+Alt+T: the shortcut is already taken by another program');
      const props = renderPanel({ revealShortcut: 'Super+D' });
      record();
      fireEvent.keyDown(recorder(), { code: 'KeyT', ctrlKey: true, altKey: true });
      expect((await screen.findByRole('alert')).textContent).toBe(
        'Not set: Ctrl+Alt+T: the shortcut is already taken by another program',
      );
      expect(props.onChange).not.toHaveBeenCalled();
      expect(recorder().textContent).toBe('Super+D');
    });

    it('asks for a modifier, and Escape stops recording without saving or closing', () => {
      const props = renderPanel({}, 'vi');
      const field = () => screen.getByRole('button', { name: /^Ghi phím tắt/ });
      fireEvent.click(field());
      fireEvent.keyDown(field(), { code: 'KeyD', shiftKey: true });
      expect(screen.getByRole('alert').textContent).toBe('Thêm Ctrl, Alt hoặc Super');
      fireEvent.keyDown(field(), { code: 'Escape' });
      expect(field().textContent).toBe('Chưa đặt');
      expect(saved).not.toHaveBeenCalled();
      expect(props.onClose).not.toHaveBeenCalled();
    });

    it('clears the shortcut through its button', async () => {
      saved.mockResolvedValue(null);
      const props = renderPanel({ revealShortcut: 'Super+Alt+D' });
      fireEvent.click(screen.getByRole('button', { name: 'Clear shortcut' }));
      const next = { ...DEFAULT_SETTINGS, revealShortcut: '' };
      expect(saved).toHaveBeenCalledWith(next);
      await waitFor(() => expect(props.onChange).toHaveBeenCalledWith(next));
    });
  });
});
