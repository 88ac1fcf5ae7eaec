import { describe, expect, it } from 'vitest';
import type { Pin, PinKind } from '../bridge/types';
import { groupPins } from './groupPins';

const pin = (id: string, kind: PinKind): Pin => ({ id, label: id, kind, target: id });

describe('groupPins', () => {
  it('orders apps, folders, files, each in list order, with running indexes', () => {
    const pins = [pin('f1', 'file'), pin('a1', 'app'), pin('d1', 'folder'), pin('a2', 'app'), pin('f2', 'file')];
    expect(groupPins(pins).map((g) => [g.kind, g.firstIndex, g.pins.map((p) => p.id)])).toEqual([
      ['app', 0, ['a1', 'a2']],
      ['folder', 2, ['d1']],
      ['file', 3, ['f1', 'f2']],
    ]);
  });

  it('leaves out empty groups', () => {
    expect(groupPins([pin('f1', 'file')]).map((g) => [g.kind, g.firstIndex])).toEqual([['file', 0]]);
    expect(groupPins([])).toEqual([]);
  });
});

describe('groupPins with a limit', () => {
  it('keeps the first pins of the ribbon order, across groups, and drops groups left empty', () => {
    const pins = [pin('f1', 'file'), pin('a1', 'app'), pin('d1', 'folder'), pin('a2', 'app'), pin('d2', 'folder')];
    const ids = (limit: number) => groupPins(pins, limit).map((g) => [g.kind, g.firstIndex, g.pins.map((p) => p.id)]);
    expect(ids(3)).toEqual([
      ['app', 0, ['a1', 'a2']],
      ['folder', 2, ['d1']],
    ]);
    expect(ids(2)).toEqual([['app', 0, ['a1', 'a2']]]);
    expect(ids(5)).toEqual(ids(Infinity));
  });
});
