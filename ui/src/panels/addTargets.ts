import { pinsAdd } from '../bridge/commands';
import type { Pin } from '../bridge/types';

/**
 * Pins each target in turn and returns the pins made, in order. A target the
 * backend refuses is skipped so that the others still get pinned.
 */
export async function addTargets(
  targets: readonly string[],
  add: (target: string) => Promise<Pin> = pinsAdd,
): Promise<Pin[]> {
  const created: Pin[] = [];
  for (const target of targets) {
    try {
      created.push(await add(target));
    } catch {
      // skipped silently: the user sees which pins arrived
    }
  }
  return created;
}
