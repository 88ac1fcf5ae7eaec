import type { Settings } from '../bridge/types';
import type { TextKey } from '../i18n/texts';

export interface Choice<V> {
  value: V;
  /** A text key, or a caption shown as it is in every language. */
  caption: { key: TextKey } | { text: string };
}

export interface SegmentedRow<F extends keyof Settings = keyof Settings> {
  field: F;
  label: TextKey;
  description?: TextKey;
  choices: readonly Choice<Settings[F]>[];
  isCurrent(value: Settings[F], settings: Settings): boolean;
}

const sameValue = <F extends keyof Settings>(value: Settings[F], settings: Settings, field: F) =>
  settings[field] === value;

export const EDGE_ROW: SegmentedRow<'edge'> = {
  field: 'edge',
  label: 'settings.edge',
  description: 'settings.edgeDesc',
  choices: [
    { value: 'top', caption: { key: 'settings.edge.top' } },
    { value: 'left', caption: { key: 'settings.edge.left' } },
    { value: 'right', caption: { key: 'settings.edge.right' } },
  ],
  isCurrent: (value, settings) => sameValue(value, settings, 'edge'),
};

export const SIZE_ROW: SegmentedRow<'uiScale'> = {
  field: 'uiScale',
  label: 'settings.size',
  description: 'settings.sizeDesc',
  choices: [
    { value: 0.85, caption: { key: 'settings.size.compact' } },
    { value: 1, caption: { key: 'settings.size.cozy' } },
    { value: 1.15, caption: { key: 'settings.size.large' } },
  ],
  // A stored scale may carry rounding noise; close enough counts as chosen.
  isCurrent: (value, settings) => Math.abs(value - settings.uiScale) < 0.01,
};

export const THEME_ROW: SegmentedRow<'theme'> = {
  field: 'theme',
  label: 'settings.theme',
  description: 'settings.themeDesc',
  choices: [
    { value: 'system', caption: { key: 'settings.theme.system' } },
    { value: 'dark', caption: { key: 'settings.theme.dark' } },
    { value: 'light', caption: { key: 'settings.theme.light' } },
  ],
  isCurrent: (value, settings) => sameValue(value, settings, 'theme'),
};

export const LANGUAGE_ROW: SegmentedRow<'locale'> = {
  field: 'locale',
  label: 'settings.language',
  choices: [
    { value: 'en', caption: { text: 'EN' } },
    { value: 'vi', caption: { text: 'VI' } },
  ],
  isCurrent: (value, settings) => sameValue(value, settings, 'locale'),
};
