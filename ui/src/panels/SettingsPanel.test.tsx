import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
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

afterEach(() => vi.restoreAllMocks());

function renderPanel(settings: Partial<Settings> = {}, locale = 'en', userAgent = USER_AGENTS.webView2) {
  vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(userAgent);
  const props = {
    settings: { ...DEFAULT_SETTINGS, ...settings },
    t: (key: Parameters<typeof translate>[1]) => translate(locale, key),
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
      'Edge', 'Size', 'Theme', 'Start with Windows', 'Language',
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
    fireEvent.click(screen.getByRole('button', { name: 'VI' }));
    const base = { ...DEFAULT_SETTINGS, ...settings };
    expect(props.onChange.mock.calls).toEqual([
      [{ ...base, edge: 'left' }],
      [{ ...base, uiScale: 1.15 }],
      [{ ...base, autostart: false }],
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
});
