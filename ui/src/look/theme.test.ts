import { afterEach, describe, expect, it, vi } from 'vitest';
import { applyTheme, followSystemTheme } from './theme';

/** A system colour scheme that the test can switch, as matchMedia reports it. */
function fakeSystem(dark: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    get matches() {
      return dark;
    },
    addEventListener: (_: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_: string, listener: () => void) => listeners.delete(listener),
  };
  vi.stubGlobal('matchMedia', vi.fn(() => query));
  return {
    switchTo(nowDark: boolean) {
      dark = nowDark;
      for (const listener of [...listeners]) listener();
    },
    listenerCount: () => listeners.size,
  };
}

const dataTheme = () => document.documentElement.getAttribute('data-theme');

afterEach(() => {
  vi.unstubAllGlobals();
  document.documentElement.removeAttribute('data-theme');
});

describe('applyTheme', () => {
  it.each([
    ['system', true, 'dark'],
    ['system', false, 'light'],
    ['dark', false, 'dark'],
    ['light', true, 'light'],
    ['sepia', true, 'sepia'],
  ])('%s with the system dark=%s sets %s', (theme, dark, expected) => {
    fakeSystem(dark);
    applyTheme(theme);
    expect(dataTheme()).toBe(expected);
  });

  it('resolves "system" to light where there is no media query facility', () => {
    vi.stubGlobal('matchMedia', undefined);
    applyTheme('system');
    expect(dataTheme()).toBe('light');
  });
});

describe('followSystemTheme', () => {
  it('follows the system switch while the theme is "system", and stops when told', () => {
    const system = fakeSystem(true);
    applyTheme('system');
    const stop = followSystemTheme('system');

    system.switchTo(false);
    expect(dataTheme()).toBe('light');
    system.switchTo(true);
    expect(dataTheme()).toBe('dark');

    stop();
    expect(system.listenerCount()).toBe(0);
    system.switchTo(false);
    expect(dataTheme()).toBe('dark');
  });

  it('does not listen for a fixed theme', () => {
    const system = fakeSystem(true);
    followSystemTheme('light');
    expect(system.listenerCount()).toBe(0);
  });
});
