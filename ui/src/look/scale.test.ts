import { describe, expect, it } from 'vitest';
import { applyScale } from './scale';

describe('applyScale', () => {
  it.each([
    [1.15, '1.15'],
    [1, '1'],
    [0.85, '0.85'],
    [0.5, '0.8'],
    [3, '1.2'],
    [Number.NaN, '1'],
    [Number.POSITIVE_INFINITY, '1'],
    ['1.1', '1'],
    [undefined, '1'],
  ])('%s sets --ov-scale to %s', (uiScale, expected) => {
    applyScale(uiScale);
    expect(document.documentElement.style.getPropertyValue('--ov-scale')).toBe(expected);
  });
});
