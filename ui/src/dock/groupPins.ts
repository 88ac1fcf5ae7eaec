import type { Pin, PinKind } from '../bridge/types';

export interface PinGroup {
  kind: PinKind;
  /** Running index of the group's first pill, counted across groups. */
  firstIndex: number;
  pins: Pin[];
}

const ORDER: readonly PinKind[] = ['app', 'folder', 'file'];

/** The non-empty groups in ribbon order (apps, folders, files), each in list order. */
export function groupPins(pins: readonly Pin[]): PinGroup[] {
  const groups: PinGroup[] = [];
  let next = 0;
  for (const kind of ORDER) {
    const members = pins.filter((pin) => pin.kind === kind);
    if (members.length === 0) continue;
    groups.push({ kind, firstIndex: next, pins: members });
    next += members.length;
  }
  return groups;
}
