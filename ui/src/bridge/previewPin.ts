import type { LaunchOutcome, Pin, PinKind } from './types';

const SEPARATORS = /[/\\]/;

function kindOf(target: string): PinKind {
  const lower = target.toLowerCase();
  if (lower.endsWith('.exe') || lower.endsWith('.lnk')) return 'app';
  if (target.endsWith('/') || target.endsWith('\\')) return 'folder';
  return 'file';
}

function labelOf(target: string, kind: PinKind): string {
  const lastPiece = target.replace(/[/\\]+$/, '').split(SEPARATORS).pop() || target;
  return kind === 'app' ? lastPiece.replace(/\.[^.]+$/, '') : lastPiece;
}

/**
 * The pin the backend would make for a target, decided from the text alone
 * because preview mode has no disk to look at.
 */
export function buildPreviewPin(target: string, id: string): Pin {
  const kind = kindOf(target);
  return { id, label: labelOf(target, kind), kind, target };
}

/** A believable launch answer: even-numbered apps are "already running". */
export function mockOutcome(pins: readonly Pin[], id: string): LaunchOutcome {
  const pin = pins.find((p) => p.id === id);
  if (!pin) return { action: 'launched', error: 'not found' };
  if (pin.kind !== 'app') return { action: 'opened' };
  // Parity only needs the last digit, which also keeps long ids exact.
  const lastDigit = id.replace(/\D/g, '').slice(-1);
  const even = lastDigit === '' || Number(lastDigit) % 2 === 0;
  return { action: even ? 'focused' : 'launched' };
}
