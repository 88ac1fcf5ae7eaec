import { currentHost } from './host';
import { previewWatcher } from './previewWatcher';

export type Unlisten = () => void;

const nothingToUnlisten: Unlisten = () => {};

/** The watcher revealed the dock; the payload carries nothing. */
export function onEdgeEnter(callback: () => void): Promise<Unlisten> {
  const host = currentHost();
  if (!host) return Promise.resolve(nothingToUnlisten);
  return host.listen('ostavel://edge-enter', () => callback());
}

/**
 * The tray, a second start or the watcher changed the dock: true, false or "settings".
 * In preview only the preview watcher's false arrives.
 */
export function onTrayToggle(callback: (payload: unknown) => void): Promise<Unlisten> {
  const host = currentHost();
  if (!host) return Promise.resolve(previewWatcher.listen(callback));
  return host.listen('ostavel://tray-toggle', callback);
}
