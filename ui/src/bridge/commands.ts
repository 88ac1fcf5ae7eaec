import { currentHost, type CommandName } from './host';
import { previewStore } from './previewStore';
import { previewWatcher } from './previewWatcher';
import type { LaunchOutcome, Pin, ScanEntry, Settings } from './types';

/**
 * Sends a command to the host, or answers from the preview store in an
 * ordinary browser. Failures are passed on untouched: each caller decides.
 */
function command<T>(cmd: CommandName, args: Record<string, unknown>, preview: () => T): Promise<T> {
  const host = currentHost();
  if (host) return host.invoke(cmd, args) as Promise<T>;
  return Promise.resolve(preview());
}

export const pinsList = (): Promise<Pin[]> => command('pins_list', {}, previewStore.listPins);

export const pinsAdd = (target: string): Promise<Pin> =>
  command('pins_add', { target }, () => previewStore.addPin(target));

export const pinsUpdate = (pin: Pin): Promise<null> =>
  command('pins_update', { pin }, () => previewStore.updatePin(pin));

export const pinsRemove = (id: string): Promise<null> =>
  command('pins_remove', { id }, () => previewStore.removePin(id));

/** Puts the pins in the order of `ids`; pins it leaves out keep their order after them. */
export const pinsReorder = (ids: string[]): Promise<null> =>
  command('pins_reorder', { ids }, () => previewStore.reorderPins(ids));

/** The ids of the app pins whose program runs now. */
export const pinsRunning = (): Promise<string[]> => command('pins_running', {}, previewStore.runningPins);

export const dockSetExpanded = (expanded: boolean): Promise<null> =>
  command('dock_set_expanded', { expanded }, () => null);

export const pinLaunch = (id: string): Promise<LaunchOutcome> =>
  command('pin_launch', { id }, () => previewStore.launch(id));

export const settingsGet = (): Promise<Settings> =>
  command('settings_get', {}, previewStore.getSettings);

export const settingsSet = (settings: Settings): Promise<null> =>
  command('settings_set', { settings }, () => previewStore.setSettings(settings));

export const dockSetPanel = (open: boolean): Promise<null> =>
  command('dock_set_panel', { open }, () => previewWatcher.setPanel(open));

export async function openExternal(url: string): Promise<void> {
  await command('open_external', { url }, () => {
    window.open(url, '_blank', 'noopener,noreferrer');
    return null;
  });
}

export const appsScan = (): Promise<ScanEntry[]> => command('apps_scan', {}, previewStore.scanApps);

export const placesScan = (): Promise<ScanEntry[]> =>
  command('places_scan', {}, previewStore.scanPlaces);
