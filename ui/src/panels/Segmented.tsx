import type { Settings } from '../bridge/types';
import type { Translate } from '../i18n/translate';
import type { SegmentedRow } from './settingsChoices';

interface SegmentedProps<F extends keyof Settings> {
  row: SegmentedRow<F>;
  settings: Settings;
  t: Translate;
  onChange(next: Settings): void;
}

/** One button per value; the chosen one is pressed. A click changes only this field. */
export function Segmented<F extends keyof Settings>({ row, settings, t, onChange }: SegmentedProps<F>) {
  return (
    <div className="ov-seg" role="group" aria-label={t(row.label)}>
      {row.choices.map(({ value, caption }) => {
        const current = row.isCurrent(value, settings);
        return (
          <button
            key={String(value)}
            type="button"
            className={current ? 'ov-on' : undefined}
            aria-pressed={current}
            onClick={() => onChange({ ...settings, [row.field]: value })}
          >
            {'key' in caption ? t(caption.key) : caption.text}
          </button>
        );
      })}
    </div>
  );
}
