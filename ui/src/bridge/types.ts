import { settings as SETTING_ROWS } from '../../../src/contract/bridge_contract.json';
import type { Settings } from './settings.generated';

export type { DockEdge, Settings, ThemeMode } from './settings.generated';

export type PinKind = 'app' | 'folder' | 'file';

export interface Pin {
  id: string;
  label: string;
  kind: PinKind;
  target: string;
  args?: string;
}


/** The words a setting of fixed words may take, in the shared contract's order. */
export const settingWords = (key: 'edge' | 'theme'): readonly string[] =>
  SETTING_ROWS.find((row) => row.key === key)?.values ?? [];

/** The backend's defaults (the shared contract's), used until settings_get answers. */
export const DEFAULT_SETTINGS: Readonly<Settings> = Object.freeze(
  Object.fromEntries(SETTING_ROWS.map((row) => [row.key, row.default])) as unknown as Settings,
);

export interface LaunchOutcome {
  action: 'focused' | 'launched' | 'opened';
  error?: string;
}

export interface ScanEntry {
  name: string;
  target: string;
}

/** What "ostavel://tray-toggle" carries: show, hide, or show with the settings open. */
export type TrayToggle = boolean | 'settings';
