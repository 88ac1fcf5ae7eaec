import type { Pin, PinKind } from '../bridge/types';

export interface PinGroup {
  kind: PinKind;
  /** Running index of the group's first pill, counted across groups. */
  firstIndex: number;
  pins: Pin[];
}

/** The groups in ribbon order. */
export const PIN_KINDS: readonly PinKind[] = ['app', 'folder', 'file'];

/**
 * The most pills the ribbon draws. A pins file may hold tens of thousands of pins; drawing
 * them all would take the page hundreds of megabytes and many seconds, and no strip can show
 * them. Past this number the ribbon says how many it shows.
 */
export const MOST_PILLS = 300;

/**
 * The non-empty groups in ribbon order (apps, folders, files), each in list order, holding
 * the first `limit` pins of that order.
 */
export function groupPins(pins: readonly Pin[], limit = Infinity): PinGroup[] {
  const groups: PinGroup[] = [];
  let next = 0;
  for (const kind of PIN_KINDS) {
    const members = pins.filter((pin) => pin.kind === kind).slice(0, limit - next);
    if (members.length === 0) continue;
    groups.push({ kind, firstIndex: next, pins: members });
    next += members.length;
  }
  return groups;
}
