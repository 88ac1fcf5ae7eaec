/** The parts of a key press that make a combination. */
export interface KeyPress {
  code: string;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  metaKey: boolean;
}

/** What a press means while the field records. */
export type Recorded =
  | { kind: 'combination'; text: string }
  | { kind: 'waiting' } // a modifier alone: the combination is not complete yet
  | { kind: 'needsModifier' } // a key taken for the whole desktop without Ctrl, Alt or Super
  | { kind: 'cancel' }
  | { kind: 'unsupported' };

const NAMED: Readonly<Record<string, string>> = {
  Space: 'Space',
  Enter: 'Enter',
  NumpadEnter: 'Enter',
  Tab: 'Tab',
  Backspace: 'Backspace',
  Insert: 'Insert',
  Delete: 'Delete',
  Home: 'Home',
  End: 'End',
  PageUp: 'PageUp',
  PageDown: 'PageDown',
  ArrowUp: 'Up',
  ArrowDown: 'Down',
  ArrowLeft: 'Left',
  ArrowRight: 'Right',
  Pause: 'Pause',
  PrintScreen: 'Print',
};

const MODIFIER_CODES = /^(Control|Alt|Shift|Meta|OS)(Left|Right)?$|^(AltGraph|CapsLock|NumLock|Fn)$/;

/**
 * The key by its place on the keyboard (`code`), so that "D" is the same key on every layout,
 * named as the host reads it.
 */
function keyName(code: string): string | undefined {
  const letter = /^Key([A-Z])$/.exec(code);
  if (letter) return letter[1];
  const digit = /^Digit([0-9])$/.exec(code);
  if (digit) return digit[1];
  const fn = /^F([1-9]|1[0-9]|2[0-4])$/.exec(code);
  if (fn) return code;
  return NAMED[code];
}

/** Reads a press as the settings spell it: "Ctrl+Alt+Shift+Super+Key". */
export function recordPress(press: KeyPress): Recorded {
  if (MODIFIER_CODES.test(press.code)) return { kind: 'waiting' };
  const plain = !press.ctrlKey && !press.altKey && !press.shiftKey && !press.metaKey;
  if (press.code === 'Escape' && plain) return { kind: 'cancel' };
  const key = press.code === 'Escape' ? 'Escape' : keyName(press.code);
  if (!key) return { kind: 'unsupported' };
  if (!press.ctrlKey && !press.altKey && !press.metaKey) return { kind: 'needsModifier' };
  const words = [
    press.ctrlKey && 'Ctrl',
    press.altKey && 'Alt',
    press.shiftKey && 'Shift',
    press.metaKey && 'Super',
    key,
  ].filter(Boolean);
  return { kind: 'combination', text: words.join('+') };
}
