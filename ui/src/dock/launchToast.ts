import type { LaunchOutcome } from '../bridge/types';
import type { Translate } from '../i18n/translate';

/** The backend's answer for a click it skipped as a repeat. */
const DEBOUNCED = 'debounced';

/** The toast's two lines for a launch answer, or null when nothing is to be shown. */
export function launchToast(
  outcome: LaunchOutcome,
  label: string,
  t: Translate,
): { main: string; sub: string } | null {
  if (outcome.error === DEBOUNCED) return null;
  if (outcome.error) return { main: t('launch.error', { name: label }), sub: outcome.error };
  if (outcome.action === 'focused') {
    return { main: t('launch.focused', { name: label }), sub: t('launch.focusedSub') };
  }
  return { main: t('launch.opening', { name: label }), sub: '' };
}
