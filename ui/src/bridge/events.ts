import { currentHost, type EventName } from './host';
import { previewWatcher } from './previewWatcher';

export type Unlisten = () => void;

const nothingToUnlisten: Unlisten = () => {};

function listenHosted(event: EventName, callback: (payload: unknown) => void, inPreview: () => Unlisten) {
  const host = currentHost();
  return host ? host.listen(event, callback) : Promise.resolve(inPreview());
}

/** The watcher revealed the dock; the payload carries nothing. */
export function onEdgeEnter(callback: () => void): Promise<Unlisten> {
  return listenHosted('ostavel://edge-enter', () => callback(), () => nothingToUnlisten);
}

/**
 * The tray, a second start or the watcher changed the dock: true, false or "settings".
 * In preview only the preview watcher's false arrives.
 */
export function onTrayToggle(callback: (payload: unknown) => void): Promise<Unlisten> {
  return listenHosted('ostavel://tray-toggle', callback, () => previewWatcher.listen(callback));
}

/**
 * Another program (ostavel-cmd) changed something the page shows: "pins" or "settings" (read
 * them again), or "panel-closed" (close whatever panel is open). A preview has no other program.
 */
export function onOutsideChange(callback: (what: unknown) => void): Promise<Unlisten> {
  return listenHosted('ostavel://outside-change', callback, () => nothingToUnlisten);
}

/**
 * The reveal shortcut: the dock shows with the keyboard focus on its first pill. A preview
 * has no shortcut.
 */
export function onFocusRibbon(callback: () => void): Promise<Unlisten> {
  return listenHosted('ostavel://focus-ribbon', () => callback(), () => nothingToUnlisten);
}
