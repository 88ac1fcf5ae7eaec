import type { TextKey } from './texts';

/**
 * The start-at-login switch's name for the desktop the page runs on: Windows users know it as
 * starting with Windows, everyone else as starting at login. The user agent is the one sign of
 * the desktop that WebView2 ("Windows NT"), WebKitGTK ("X11; Linux") and a preview browser all
 * give.
 */
export function autostartLabel(userAgent: string): TextKey {
  return userAgent.includes('Windows') ? 'settings.autostart' : 'settings.autostartAtLogin';
}
