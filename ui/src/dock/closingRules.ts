/** What can be open over the ribbon. */
export interface OpenThings {
  menu: boolean;
  add: boolean;
  settings: boolean;
}

export type Closable = keyof OpenThings;

/** Where a pointer press landed, as far as the closing rules care. */
export interface PressPlace {
  inMenu: boolean;
  inPanel: boolean;
  onGear: boolean;
  onAdd: boolean;
}

export const anyOpen = (open: OpenThings): boolean => open.menu || open.add || open.settings;

/** Escape closes one thing per press, the innermost first. */
export function closeOnEscape(open: OpenThings): Closable | null {
  if (open.menu) return 'menu';
  if (open.add) return 'add';
  if (open.settings) return 'settings';
  return null;
}

/**
 * A press closes every open thing it landed outside of. A press on the add or
 * settings button leaves both panels to that button's click, which switches
 * them in one step: closing first would report "no panel" to the backend
 * between press and click and make the window shrink and grow again.
 */
export function closeOnPress(open: OpenThings, place: PressPlace): Closable[] {
  const keepsPanels = place.inPanel || place.onGear || place.onAdd;
  const closing: Closable[] = [];
  if (open.menu && !place.inMenu) closing.push('menu');
  if (open.settings && !keepsPanels) closing.push('settings');
  if (open.add && !keepsPanels) closing.push('add');
  return closing;
}

export function pressPlace(target: EventTarget | null): PressPlace {
  const element = target instanceof Element ? target : null;
  const inside = (selector: string) => element?.closest(selector) != null;
  return {
    inMenu: inside('.ov-menu'),
    inPanel: inside('.ov-pop'),
    onGear: inside('#ov-gear'),
    onAdd: inside('#ov-add'),
  };
}
