import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { appsScan, placesScan } from '../bridge/commands';
import type { ScanEntry } from '../bridge/types';
import type { Translate } from '../i18n/translate';
import { filterApps } from './filterApps';

interface AddPanelProps {
  t: Translate;
  style: CSSProperties;
  onPickItem(entry: ScanEntry): void;
  onBrowseFiles(): void;
  onBrowseFolder(): void;
}

/** Scans afresh on every opening; answers that arrive after closing are dropped. */
function useScans() {
  const [apps, setApps] = useState<ScanEntry[]>([]);
  const [places, setPlaces] = useState<ScanEntry[]>([]);
  const [loading, setLoading] = useState(true);

  useEffect(() => {
    let open = true;
    placesScan()
      .catch((): ScanEntry[] => [])
      .then((found) => open && setPlaces(found));
    appsScan()
      .catch((): ScanEntry[] => [])
      .then((found) => {
        if (!open) return;
        setApps(found);
        setLoading(false);
      });
    return () => {
      open = false;
    };
  }, []);

  return { apps, places, loading };
}

/** A place or an app to pin, its target shown as the tooltip. */
function EntryButton({ className, entry, onPick }: {
  className: string;
  entry: ScanEntry;
  onPick(entry: ScanEntry): void;
}) {
  return (
    <button type="button" className={className} title={entry.target} onClick={() => onPick(entry)}>
      {entry.name}
    </button>
  );
}

export function AddPanel({ t, style, onPickItem, onBrowseFiles, onBrowseFolder }: AddPanelProps) {
  const { apps, places, loading } = useScans();
  const [query, setQuery] = useState('');
  const search = useRef<HTMLInputElement>(null);

  useEffect(() => search.current?.focus(), []);

  const matches = filterApps(apps, query);

  return (
    <div className="ov-pop ov-add-pop" role="dialog" aria-label={t('add.installed')} style={style}>
      {places.length > 0 && (
        <section className="ov-add-places">
          <div className="ov-p-title">{t('add.places')}</div>
          <div className="ov-place-row">
            {places.map((place, i) => (
              <EntryButton key={i} className="ov-place-chip" entry={place} onPick={onPickItem} />
            ))}
          </div>
        </section>
      )}
      <div className="ov-p-title">{t('add.installed')}</div>
      <div className="ov-add-search">
        <input
          ref={search}
          type="text"
          className="ov-input"
          placeholder={t('add.search')}
          aria-label={t('add.search')}
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
      </div>
      <div className="ov-add-list">
        {loading ? (
          <div className="ov-add-note">{t('add.loading')}</div>
        ) : matches.length === 0 ? (
          <div className="ov-add-note">{t('add.none')}</div>
        ) : (
          matches.map((app, i) => (
            <EntryButton key={i} className="ov-add-item" entry={app} onPick={onPickItem} />
          ))
        )}
      </div>
      <div className="ov-add-browse">
        <div className="ov-add-browse-lbl">{t('add.browse')}</div>
        <div className="ov-add-browse-row">
          <button type="button" className="ov-btn" onClick={onBrowseFiles}>
            {t('add.browseFile')}
          </button>
          <button type="button" className="ov-btn" onClick={onBrowseFolder}>
            {t('add.browseFolder')}
          </button>
        </div>
      </div>
    </div>
  );
}
