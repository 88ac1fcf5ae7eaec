import { describe, expect, it } from 'vitest';
import contract from '../../../src/contract/bridge_contract.json';
import { TEXTS } from '../i18n/texts';
import { EDGE_ROW, THEME_ROW } from '../panels/settingsChoices';
import type { CommandName, EventName } from './host';
import { DEFAULT_SETTINGS, type Settings } from './types';

// The page's names are TypeScript types, written by hand. Each table below must name every
// member of its type (the compiler checks that), and the test checks it names what the shared
// contract names, so a command, event or setting added on one side only is caught.
const PAGE_COMMANDS: Record<CommandName, true> = {
  pins_list: true,
  pins_add: true,
  pins_update: true,
  pins_remove: true,
  pins_reorder: true,
  pin_launch: true,
  pins_running: true,
  settings_get: true,
  settings_set: true,
  dock_set_expanded: true,
  dock_set_panel: true,
  open_external: true,
  apps_scan: true,
  places_scan: true,
};
const PAGE_EVENTS: Record<EventName, true> = {
  'ostavel://edge-enter': true,
  'ostavel://tray-toggle': true,
  'ostavel://outside-change': true,
  'ostavel://focus-ribbon': true,
};
const PAGE_SETTING_TYPES: Record<keyof Settings, string> = {
  edge: 'string',
  theme: 'string',
  uiScale: 'number',
  revealDelayMs: 'integer',
  hideDelayMs: 'integer',
  autostart: 'boolean',
  locale: 'string',
  revealOverFullScreen: 'boolean',
  revealShortcut: 'string',
};

describe('the page and the shared bridge contract', () => {
  it('name the same commands and events', () => {
    expect(Object.keys(PAGE_COMMANDS).sort()).toEqual([...contract.commands].sort());
    expect(Object.keys(PAGE_EVENTS).sort()).toEqual(Object.values(contract.events).sort());
    expect(contract.commands).not.toContain(contract.picker);
    expect(contract.commands).not.toContain(contract.dropPaths);
  });

  it('name the same settings with the same types, and defaults of those types', () => {
    expect(Object.fromEntries(contract.settings.map((row) => [row.key, row.type]))).toEqual(PAGE_SETTING_TYPES);
    for (const row of contract.settings) {
      const value: unknown = DEFAULT_SETTINGS[row.key as keyof Settings];
      const jsType = row.type === 'integer' ? 'number' : row.type;
      expect(typeof value, row.key).toBe(jsType);
      if (row.type === 'integer') expect(Number.isSafeInteger(value), row.key).toBe(true);
      if (row.values) expect(row.values, row.key).toContain(value);
    }
  });

  it('has a caption for every edge and theme word the settings panel offers from the contract', () => {
    for (const row of [EDGE_ROW, THEME_ROW]) {
      expect(row.choices.length).toBeGreaterThan(0);
      for (const [, caption] of row.choices) expect(Object.hasOwn(TEXTS, caption), caption).toBe(true);
    }
  });
});
