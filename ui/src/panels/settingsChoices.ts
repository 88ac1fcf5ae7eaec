import { settingWords, type DockEdge, type Settings, type ThemeMode } from '../bridge/types';
import type { TextKey } from '../i18n/texts';

type Choosable = 'edge' | 'uiScale' | 'theme' | 'locale';

export interface SegmentedRow<F extends Choosable = Choosable> {
  field: F;
  label: TextKey;
  description?: TextKey;
  /** [value, caption]: the caption is a text key, or shown as written when `fixedCaptions`. */
  choices: readonly (readonly [Settings[F], string])[];
  fixedCaptions?: boolean;
}

export const EDGE_ROW: SegmentedRow<'edge'> = {
  field: 'edge',
  label: 'settings.edge',
  description: 'settings.edgeDesc',
  choices: settingWords('edge').map((edge) => [edge as DockEdge, `settings.edge.${edge}`]),
};

export const SIZE_ROW: SegmentedRow<'uiScale'> = {
  field: 'uiScale',
  label: 'settings.size',
  description: 'settings.sizeDesc',
  choices: [
    [0.85, 'settings.size.compact'],
    [1, 'settings.size.cozy'],
    [1.15, 'settings.size.large'],
  ],
};

export const THEME_ROW: SegmentedRow<'theme'> = {
  field: 'theme',
  label: 'settings.theme',
  description: 'settings.themeDesc',
  choices: settingWords('theme').map((theme) => [theme as ThemeMode, `settings.theme.${theme}`]),
};

// Language names stay the same in every language.
export const LANGUAGE_ROW: SegmentedRow<'locale'> = {
  field: 'locale',
  label: 'settings.language',
  choices: [
    ['en', 'EN'],
    ['vi', 'VI'],
  ],
  fixedCaptions: true,
};

/** Whether a choice is the current one; a stored scale may carry rounding noise. */
export function isChosen(row: SegmentedRow, value: unknown, settings: Settings): boolean {
  const current = settings[row.field];
  if (typeof value === 'number' && typeof current === 'number') {
    return Math.abs(value - current) < 0.01;
  }
  return value === current;
}
