import { describe, expect, it } from 'vitest';
import { en, vi } from './texts';
import { translate } from './translate';

describe('translate', () => {
  it.each([
    ['vi', 'launch.opening', { name: 'Excel' }, 'Đang mở Excel…'],
    ['en', 'launch.error', { name: 'Zalo' }, "Couldn't open Zalo"],
    ['fr', 'pin.edit', undefined, 'Rename'],
    ['vi', 'no.such.key', undefined, 'no.such.key'],
    ['en', 'constructor', undefined, 'constructor'],
    ['toString', 'pin.edit', undefined, 'Rename'],
    ['en', 'launch.focused', undefined, '{name} is already running'],
    ['en', 'launch.focused', { other: 1 }, '{name} is already running'],
    ['en', 'launch.focused', { name: 42 }, '42 is already running'],
    ['en', 'launch.focused', { name: '$& {name}' }, '$& {name} is already running'],
  ] as const)('(%s, %s, %j) gives %s', (locale, key, values, text) => {
    expect(translate(locale, key, values)).toBe(text);
  });

  it('has the same keys in both languages', () => {
    expect(Object.keys(vi).sort()).toEqual(Object.keys(en).sort());
    expect(Object.keys(en)).toHaveLength(40);
  });
});
