import { describe, expect, it } from 'vitest';
import { recordPress, type KeyPress } from './keyCombination';

const press = (code: string, mods: Partial<KeyPress> = {}): KeyPress => ({
  code,
  ctrlKey: false,
  altKey: false,
  shiftKey: false,
  metaKey: false,
  ...mods,
});

describe('recording a key combination', () => {
  it.each([
    [press('KeyD', { metaKey: true, altKey: true }), 'Alt+Super+D'],
    [press('Space', { ctrlKey: true, altKey: true }), 'Ctrl+Alt+Space'],
    [press('Digit1', { ctrlKey: true, shiftKey: true }), 'Ctrl+Shift+1'],
    [press('F12', { metaKey: true }), 'Super+F12'],
    [press('ArrowUp', { ctrlKey: true }), 'Ctrl+Up'],
    [press('Escape', { ctrlKey: true }), 'Ctrl+Escape'],
    [press('NumpadEnter', { altKey: true }), 'Alt+Enter'],
  ])('%o is %s', (keys, text) => {
    expect(recordPress(keys)).toEqual({ kind: 'combination', text });
  });

  it.each([
    [press('ControlLeft', { ctrlKey: true }), 'waiting'],
    [press('MetaRight', { metaKey: true }), 'waiting'],
    [press('Escape'), 'cancel'],
    [press('KeyD'), 'needsModifier'],
    [press('KeyD', { shiftKey: true }), 'needsModifier'],
    [press('Numpad5', { ctrlKey: true }), 'unsupported'],
    [press('F25', { ctrlKey: true }), 'unsupported'],
    [press('Backquote', { altKey: true }), 'unsupported'],
  ])('%o is %s', (keys, kind) => {
    expect(recordPress(keys).kind).toBe(kind);
  });
});
