import type { Pin } from '../bridge/types';

/**
 * The pins with `id` moved to `slot` among the pins of its own kind. The ribbon shows each kind
 * as a group, so the other kinds keep their places in the list and only that group's order
 * changes. A slot past the group's end puts it last.
 */
export function moveWithinGroup(pins: readonly Pin[], id: string, slot: number): Pin[] {
  const moving = pins.find((pin) => pin.id === id);
  if (!moving) return [...pins];
  const group = pins.filter((pin) => pin.kind === moving.kind && pin.id !== id);
  group.splice(Math.max(0, Math.min(slot, group.length)), 0, moving);
  let next = 0;
  return pins.map((pin) => (pin.kind === moving.kind ? group[next++] : pin));
}

/**
 * Where a point along the ribbon's axis falls among pills whose middles are given in order:
 * the number of middles before it.
 */
export function slotAt(middles: readonly number[], at: number): number {
  return middles.filter((middle) => middle < at).length;
}

export const pinIds = (pins: readonly Pin[]): string[] => pins.map((pin) => pin.id);

export const sameOrder = (a: readonly Pin[], b: readonly Pin[]): boolean =>
  a.length === b.length && a.every((pin, i) => pin.id === b[i].id);
