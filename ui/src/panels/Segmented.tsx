import type { Settings } from '../bridge/types';
import type { TextKey } from '../i18n/texts';
import type { Translate } from '../i18n/translate';
import { isChosen, type SegmentedRow } from './settingsChoices';

interface SegmentedProps {
  row: SegmentedRow;
  settings: Settings;
  t: Translate;
  onChange(next: Settings): void;
}

/** One button per value; the chosen one is pressed. A click changes only this field. */
export function Segmented({ row, settings, t, onChange }: SegmentedProps) {
  return (
    <div className="ov-seg" role="group" aria-label={t(row.label)}>
      {row.choices.map(([value, caption]) => {
        const chosen = isChosen(row, value, settings);
        return (
          <button
            key={caption}
            type="button"
            className={chosen ? 'ov-on' : undefined}
            aria-pressed={chosen}
            onClick={() => onChange({ ...settings, [row.field]: value })}
          >
            {row.fixedCaptions ? caption : t(caption as TextKey)}
          </button>
        );
      })}
    </div>
  );
}
