import { describe, expect, it } from 'vitest';
import { menuPosition } from './menuPosition';

describe('menuPosition', () => {
  it.each([
    [[1900, 50, 1920, 560], { left: 1722, top: 50 }],
    [[3, 2, 1920, 560], { left: 8, top: 8 }],
    [[400, 550, 1920, 560], { left: 400, top: 432 }],
    [[400, 300, 0, 0], { left: 400, top: 300 }],
    // A window narrower than the menu: the margin wins.
    [[100, 100, 150, 100], { left: 8, top: 8 }],
  ] as const)('%j gives %j', ([x, y, w, h], position) => {
    expect(menuPosition(x, y, w, h)).toEqual(position);
  });
});
