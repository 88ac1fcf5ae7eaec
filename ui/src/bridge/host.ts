export type CommandName =
  | 'pins_list'
  | 'pins_add'
  | 'pins_update'
  | 'pins_remove'
  | 'pins_reorder'
  | 'pin_launch'
  | 'pins_running'
  | 'settings_get'
  | 'settings_set'
  | 'dock_set_expanded'
  | 'dock_set_panel'
  | 'open_external'
  | 'apps_scan'
  | 'places_scan';

export type EventName =
  | 'ostavel://edge-enter'
  | 'ostavel://tray-toggle'
  | 'ostavel://outside-change'
  | 'ostavel://focus-ribbon';

export interface PickOptions {
  directory: boolean;
  multiple: boolean;
}

/** The object a desktop host injects before the page's scripts run (see docs/bridge.md). */
export interface OstavelHost {
  invoke(cmd: CommandName, args: Record<string, unknown>): Promise<unknown>;
  listen(event: EventName, handler: (payload: unknown) => void): Promise<() => void>;
  pick(options: PickOptions): Promise<string | string[] | null>;
  /** The paths of dropped files, where the engine tells them to the host; null where it does not. */
  dropPaths(files: File[]): Promise<string[] | null>;
}

declare global {
  interface Window {
    __ostavel?: OstavelHost;
  }
}

/**
 * The host when the page runs inside the desktop shell, otherwise undefined
 * (an ordinary browser: preview mode). Asked afresh at every call, never cached.
 */
export function currentHost(): OstavelHost | undefined {
  return window.__ostavel;
}
