import { describe, expect, it } from 'vitest';
import { TEXTS } from './texts';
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

  it('fills the same placeholders in both languages', () => {
    const placeholders = (text: string) => text.match(/\{\w+\}/g)?.sort() ?? [];
    for (const [en, vi] of Object.values(TEXTS)) {
      expect(placeholders(vi)).toEqual(placeholders(en));
    }
  });
});
