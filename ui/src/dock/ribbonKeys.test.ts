import { describe, expect, it } from 'vitest';
import { ribbonKey } from './ribbonKeys';

describe('ribbonKey', () => {
  it.each([
    // key, shift, vertical, current, count -> action
    ['ArrowRight', false, false, 1, 4, { focus: 2 }],
    ['ArrowLeft', false, false, 1, 4, { focus: 0 }],
    ['ArrowRight', false, false, 3, 4, { focus: 3 }],
    ['ArrowLeft', false, false, 0, 4, { focus: 0 }],
    ['ArrowDown', false, false, 1, 4, null],
    ['ArrowDown', false, true, 1, 4, { focus: 2 }],
    ['ArrowUp', false, true, 1, 4, { focus: 0 }],
    ['ArrowRight', false, true, 1, 4, null],
    ['Home', false, false, 2, 4, { focus: 0 }],
    ['End', false, true, 0, 4, { focus: 3 }],
    ['ContextMenu', false, false, 2, 4, 'menu'],
    ['F10', true, true, 2, 4, 'menu'],
    ['F10', false, false, 2, 4, null],
    ['Enter', false, false, 2, 4, null],
    ['Home', false, false, 0, 0, null],
  ] as const)('%s (shift %s, vertical %s) from %i of %i', (key, shift, vertical, current, count, action) => {
    expect(ribbonKey(key, shift, vertical, current, count)).toEqual(action);
  });
});
