import type { ReactNode } from 'react';
import type { Translate } from '../i18n/translate';
import { PlusIcon, SlidersIcon, StoreIcon } from './icons';

interface RibbonToolsProps {
  t: Translate;
  addOpen: boolean;
  settingsOpen: boolean;
  onAdd(): void;
  onSettings(): void;
  onStore(): void;
}

export function Divider() {
  return <div className="ov-dvd" />;
}

interface IconButtonProps {
  id: string;
  className: string;
  label: string;
  expanded?: boolean;
  onClick(): void;
  children: ReactNode;
}

/** A round icon button whose tooltip is also its accessible name. */
function IconButton({ id, className, label, expanded, onClick, children }: IconButtonProps) {
  return (
    <button
      type="button"
      id={id}
      className={className}
      title={label}
      aria-label={label}
      aria-expanded={expanded}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

/** What always follows the pins: add, settings and the maker's store. */
export function RibbonTools({ t, addOpen, settingsOpen, onAdd, onSettings, onStore }: RibbonToolsProps) {
  return (
    <>
      <Divider />
      <IconButton id="ov-add" className="ov-ibtn ov-dash" label={t('pin.add')} expanded={addOpen} onClick={onAdd}>
        <PlusIcon />
      </IconButton>
      <IconButton id="ov-gear" className="ov-ibtn" label={t('settings.title')} expanded={settingsOpen} onClick={onSettings}>
        <SlidersIcon />
      </IconButton>
      <Divider />
      <IconButton id="ov-store" className="ov-ibtn ov-store" label={t('store.explore')} onClick={onStore}>
        <StoreIcon />
      </IconButton>
    </>
  );
}
