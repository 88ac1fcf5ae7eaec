import type { CSSProperties, ReactNode } from 'react';
import type { Settings } from '../bridge/types';
import { autostartLabel } from '../i18n/autostartLabel';
import type { TextKey } from '../i18n/texts';
import type { Translate } from '../i18n/translate';
import { Segmented } from './Segmented';
import { ShortcutField } from './ShortcutField';
import { EDGE_ROW, LANGUAGE_ROW, SIZE_ROW, THEME_ROW, type SegmentedRow } from './settingsChoices';

interface SettingsPanelProps {
  settings: Settings;
  t: Translate;
  style: CSSProperties;
  onChange(next: Settings): void;
  onClose(): void;
  onDonate(): void;
}

// Out of sight but reachable by screen readers and the keyboard.
const visuallyHidden: CSSProperties = {
  position: 'absolute',
  width: 1,
  height: 1,
  overflow: 'hidden',
  clip: 'rect(0 0 0 0)',
};

function Row({ label, description, t, children }: {
  label: TextKey;
  description?: TextKey;
  t: Translate;
  children: ReactNode;
}) {
  return (
    <div className="ov-p-row">
      <div className="ov-p-lbl">{t(label)}</div>
      {children}
      {description && <div className="ov-p-desc">{t(description)}</div>}
    </div>
  );
}

function SegmentedSetting(props: {
  row: SegmentedRow;
  settings: Settings;
  t: Translate;
  onChange(next: Settings): void;
}) {
  return (
    <Row label={props.row.label} description={props.row.description} t={props.t}>
      <Segmented {...props} />
    </Row>
  );
}

/** Every click saves at once; the panel always shows the ribbon's current record. */
export function SettingsPanel({ settings, t, style, onChange, onClose, onDonate }: SettingsPanelProps) {
  const shared = { settings, t, onChange };
  const autostart = autostartLabel(navigator.userAgent);
  return (
    <div className="ov-pop" role="dialog" aria-label={t('settings.title')} style={style}>
      <div className="ov-p-title">{t('settings.title')}</div>
      <SegmentedSetting row={EDGE_ROW} {...shared} />
      <SegmentedSetting row={SIZE_ROW} {...shared} />
      <SegmentedSetting row={THEME_ROW} {...shared} />
      <Row label={autostart} description="settings.autostartDesc" t={t}>
        <button
          type="button"
          className={settings.autostart ? 'ov-tgl ov-on' : 'ov-tgl'}
          role="switch"
          aria-checked={settings.autostart}
          aria-label={t(autostart)}
          onClick={() => onChange({ ...settings, autostart: !settings.autostart })}
        />
      </Row>
      <Row label="settings.overFullScreen" description="settings.overFullScreenDesc" t={t}>
        <button
          type="button"
          className={settings.revealOverFullScreen ? 'ov-tgl ov-on' : 'ov-tgl'}
          role="switch"
          aria-checked={settings.revealOverFullScreen}
          aria-label={t('settings.overFullScreen')}
          onClick={() => onChange({ ...settings, revealOverFullScreen: !settings.revealOverFullScreen })}
        />
      </Row>
      <Row label="settings.shortcut" description="settings.shortcutDesc" t={t}>
        <ShortcutField {...shared} />
      </Row>
      <SegmentedSetting row={LANGUAGE_ROW} {...shared} />
      <div className="ov-p-foot">
        <span>{t('foot.credit')}</span>
        <button type="button" className="ov-donate ov-donate-btn" onClick={onDonate}>
          {t('foot.donate')}
        </button>
      </div>
      <button
        type="button"
        className="ov-visually-hidden"
        style={visuallyHidden}
        aria-label={t('settings.close')}
        onClick={onClose}
      />
    </div>
  );
}
