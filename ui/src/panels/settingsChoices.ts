import type { Settings } from '../bridge/types';
import type { TextKey } from '../i18n/texts';

type Choosable = 'edge' | 'uiScale' | 'theme' | 'locale';

export interface SegmentedRow<F extends Choosable = Choosable> {
  field: F;
  label: TextKey;
  description?: TextKey;
  /** Each value with its caption: a text key, or shown as written when `fixedCaptions`. */
  choices: readonly { value: Settings[F]; caption: string }[];
  fixedCaptions?: boolean;
}

export const EDGE_ROW: SegmentedRow<'edge'> = {
  field: 'edge',
  label: 'settings.edge',
  description: 'settings.edgeDesc',
  choices: [
    { value: 'top', caption: 'settings.edge.top' },
    { value: 'left', caption: 'settings.edge.left' },
    { value: 'right', caption: 'settings.edge.right' },
  ],
};

export const SIZE_ROW: SegmentedRow<'uiScale'> = {
  field: 'uiScale',
  label: 'settings.size',
  description: 'settings.sizeDesc',
  choices: [
    { value: 0.85, caption: 'settings.size.compact' },
    { value: 1, caption: 'settings.size.cozy' },
    { value: 1.15, caption: 'settings.size.large' },
  ],
};

export const THEME_ROW: SegmentedRow<'theme'> = {
  field: 'theme',
  label: 'settings.theme',
  description: 'settings.themeDesc',
  choices: [
    { value: 'system', caption: 'settings.theme.system' },
    { value: 'dark', caption: 'settings.theme.dark' },
    { value: 'light', caption: 'settings.theme.light' },
  ],
};

// Language names stay the same in every language.
export const LANGUAGE_ROW: SegmentedRow<'locale'> = {
  field: 'locale',
  label: 'settings.language',
  choices: [
    { value: 'en', caption: 'EN' },
    { value: 'vi', caption: 'VI' },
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
