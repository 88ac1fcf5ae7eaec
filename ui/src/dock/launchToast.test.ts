import { describe, expect, it } from 'vitest';
import { translate } from '../i18n/translate';
import { launchToast } from './launchToast';

const t = (key: Parameters<typeof translate>[1], values?: Record<string, unknown>) => translate('en', key, values);

describe('launchToast', () => {
  it.each([
    [{ action: 'launched', error: 'debounced' }, null],
    [{ action: 'launched', error: 'not found' }, { main: "Couldn't open Excel", sub: 'not found' }],
    [{ action: 'focused' }, { main: 'Excel is already running', sub: 'Focused the existing window — no duplicates' }],
    [{ action: 'launched' }, { main: 'Opening Excel…', sub: '' }],
    [{ action: 'opened' }, { main: 'Opening Excel…', sub: '' }],
  ] as const)('%j shows %j', (outcome, lines) => {
    expect(launchToast(outcome, 'Excel', t)).toEqual(lines);
  });
});
