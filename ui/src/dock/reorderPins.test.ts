import { describe, expect, it } from 'vitest';
import type { Pin, PinKind } from '../bridge/types';
import { moveWithinGroup, slotAt } from './reorderPins';

const pin = (id: string, kind: PinKind): Pin => ({ id, label: id, kind, target: `/t/${id}` });
// Kinds interleaved as a hand-edited file may hold them: the ribbon groups them, the file does not.
const PINS = [pin('a1', 'app'), pin('d1', 'folder'), pin('a2', 'app'), pin('f1', 'file'), pin('a3', 'app')];
const ids = (pins: Pin[]) => pins.map((p) => p.id).join(' ');

describe('moveWithinGroup', () => {
  it.each([
    ['last app to the front', 'a3', 0, 'a3 d1 a1 f1 a2'],
    ['first app to the end', 'a1', 2, 'a2 d1 a3 f1 a1'],
    ['a slot past the end means last', 'a1', 99, 'a2 d1 a3 f1 a1'],
    ['a negative slot means first', 'a2', -3, 'a2 d1 a1 f1 a3'],
    ['onto its own place: nothing moves', 'a2', 1, 'a1 d1 a2 f1 a3'],
    ['the only folder stays', 'd1', 0, 'a1 d1 a2 f1 a3'],
    ['an unknown id changes nothing', 'zz', 0, 'a1 d1 a2 f1 a3'],
  ])('%s', (_, id, slot, order) => {
    expect(ids(moveWithinGroup(PINS, id, slot))).toBe(order);
  });

  it('keeps the other kinds at their places in the list', () => {
    const moved = moveWithinGroup(PINS, 'a3', 0);
    expect(moved[1]).toBe(PINS[1]);
    expect(moved[3]).toBe(PINS[3]);
  });
});

describe('slotAt', () => {
  it.each([
    [5, 0],
    [15, 1],
    [20, 1], // on a middle: still before it
    [25, 2],
    [99, 3],
  ])('a point at %i falls in slot %i among middles 10, 20, 30', (at, slot) => {
    expect(slotAt([10, 20, 30], at)).toBe(slot);
  });
});
