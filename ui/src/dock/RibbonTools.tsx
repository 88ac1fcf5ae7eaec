import type { Translate } from '../i18n/translate';
import { PlusIcon, SlidersIcon, StoreIcon } from './icons';

interface RibbonToolsProps {
  t: Translate;
  addOpen: boolean;
  settingsOpen: boolean;
  vertical: boolean;
  onAdd(): void;
  onSettings(): void;
  onStore(): void;
}

export function Divider({ vertical }: { vertical: boolean }) {
  return (
    <div
      className="ov-dvd"
      role="separator"
      aria-orientation={vertical ? 'horizontal' : 'vertical'}
    />
  );
}

/** What always follows the pins: add, settings and the maker's store. */
export function RibbonTools({ t, addOpen, settingsOpen, vertical, onAdd, onSettings, onStore }: RibbonToolsProps) {
  return (
    <>
      <Divider vertical={vertical} />
      <button
        type="button"
        id="ov-add"
        className="ov-ibtn ov-dash"
        title={t('pin.add')}
        aria-label={t('pin.add')}
        aria-expanded={addOpen}
        onClick={onAdd}
      >
        <PlusIcon />
      </button>
      <button
        type="button"
        id="ov-gear"
        className="ov-ibtn"
        title={t('settings.title')}
        aria-label={t('settings.title')}
        aria-expanded={settingsOpen}
        onClick={onSettings}
      >
        <SlidersIcon />
      </button>
      <Divider vertical={vertical} />
      <button
        type="button"
        id="ov-store"
        className="ov-ibtn ov-store"
        title={t('store.explore')}
        aria-label={t('store.explore')}
        onClick={onStore}
      >
        <StoreIcon />
      </button>
    </>
  );
}
