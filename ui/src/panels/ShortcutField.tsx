import { useState, type KeyboardEvent } from 'react';
import { settingsSet } from '../bridge/commands';
import type { Settings } from '../bridge/types';
import type { Translate } from '../i18n/translate';
import { recordPress } from './keyCombination';

interface ShortcutFieldProps {
  settings: Settings;
  t: Translate;
  onChange(next: Settings): void;
}

/**
 * Records the reveal shortcut: click, then press the combination. The host takes the keys for
 * the whole desktop before it saves them, so the field saves first and tells why a combination
 * was refused (held by another program, a session without global keys) instead of showing it.
 */
export function ShortcutField({ settings, t, onChange }: ShortcutFieldProps) {
  const [recording, setRecording] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const current = settings.revealShortcut;

  const save = (revealShortcut: string) => {
    const next = { ...settings, revealShortcut };
    settingsSet(next).then(
      () => {
        setProblem(null);
        onChange(next);
      },
      (error: unknown) => setProblem(t('settings.shortcut.refused', { reason: String(error) })),
    );
  };

  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (!recording) return;
    // Every key belongs to the recording: none may close the panel or walk the ribbon.
    event.preventDefault();
    event.stopPropagation();
    const recorded = recordPress(event.nativeEvent);
    switch (recorded.kind) {
      case 'waiting':
        return;
      case 'cancel':
        setRecording(false);
        return;
      case 'needsModifier':
        setProblem(t('settings.shortcut.needsModifier'));
        return;
      case 'unsupported':
        setProblem(t('settings.shortcut.unsupported'));
        return;
      case 'combination':
        setRecording(false);
        save(recorded.text);
    }
  };

  let caption = current || t('settings.shortcut.none');
  if (recording) caption = t('settings.shortcut.press');
  return (
    <>
      <div className="ov-seg" role="group" aria-label={t('settings.shortcut')}>
        <button
          type="button"
          className={recording ? 'ov-on' : undefined}
          aria-pressed={recording}
          aria-label={`${t('settings.shortcut.record')}: ${caption}`}
          onClick={() => {
            setProblem(null);
            setRecording(!recording);
          }}
          onBlur={() => setRecording(false)}
          onKeyDown={onKeyDown}
        >
          {caption}
        </button>
        <button
          type="button"
          aria-label={t('settings.shortcut.clear')}
          disabled={!current}
          onClick={() => {
            setRecording(false);
            save('');
          }}
        >
          ×
        </button>
      </div>
      {problem && (
        <div className="ov-p-desc" role="alert">
          {problem}
        </div>
      )}
    </>
  );
}
