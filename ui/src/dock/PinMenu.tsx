import { useEffect, useLayoutEffect, useReducer, useRef, useState, type KeyboardEvent, type RefObject } from 'react';
import type { Pin } from '../bridge/types';
import type { Translate } from '../i18n/translate';
import { menuPosition } from './menuPosition';

export interface MenuState {
  pin: Pin;
  x: number;
  y: number;
}

interface PinMenuProps {
  menu: MenuState;
  /** The rename field's text; null while the menu shows its two items. */
  renameText: string | null;
  t: Translate;
  onRenameText(text: string): void;
  onCommitRename(): void;
  onUnpin(): void;
  onClose(): void;
}

/** Keeps its place inside the window as the window grows to panel thickness. */
function useWindowResizes(): void {
  const [, bump] = useReducer((tick: number) => tick + 1, 0);
  useEffect(() => {
    window.addEventListener('resize', bump);
    return () => window.removeEventListener('resize', bump);
  }, []);
}

function moveFocusAmongItems(event: KeyboardEvent<HTMLDivElement>) {
  if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
  const items = Array.from(event.currentTarget.querySelectorAll<HTMLElement>('[role="menuitem"]'));
  if (items.length === 0) return;
  event.preventDefault();
  const current = items.indexOf(document.activeElement as HTMLElement);
  const step = event.key === 'ArrowDown' ? 1 : -1;
  items[(current + step + items.length) % items.length].focus();
}

/**
 * When the menu closes with the focus inside it, the focus goes back to where
 * it was when the menu opened (the pill), so keyboard users keep their place.
 */
function useFocusBackOnClose(menu: RefObject<HTMLDivElement | null>): void {
  const [opener] = useState(() => document.activeElement);
  useLayoutEffect(() => {
    const element = menu.current;
    return () => {
      if (element?.contains(document.activeElement) && opener instanceof HTMLElement) opener.focus();
    };
  }, [menu, opener]);
}

export function PinMenu({ menu, renameText, t, onRenameText, onCommitRename, onUnpin, onClose }: PinMenuProps) {
  const menuElement = useRef<HTMLDivElement>(null);
  useWindowResizes();
  useFocusBackOnClose(menuElement);
  const firstItem = useRef<HTMLButtonElement>(null);
  const renameField = useRef<HTMLInputElement>(null);
  const renaming = renameText !== null;

  // Focus follows the menu so that keyboard users can act on it at once.
  useEffect(() => {
    (renaming ? renameField.current : firstItem.current)?.focus();
  }, [renaming, menu]);

  const onFieldKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      onCommitRename();
    } else if (event.key === 'Escape') {
      event.stopPropagation();
      onClose();
    }
  };

  const { left, top } = menuPosition(menu.x, menu.y, window.innerWidth, window.innerHeight);

  return (
    <div ref={menuElement} className="ov-menu" role="menu" style={{ left, top }} onKeyDown={moveFocusAmongItems}>
      {renaming ? (
        <input
          ref={renameField}
          className="ov-rename-input"
          aria-label={t('pin.rename.title')}
          value={renameText}
          onChange={(event) => onRenameText(event.target.value)}
          onKeyDown={onFieldKey}
        />
      ) : (
        <>
          <button
            ref={firstItem}
            type="button"
            role="menuitem"
            onClick={() => onRenameText(menu.pin.label)}
          >
            {t('pin.edit')}
          </button>
          <button type="button" role="menuitem" className="ov-danger" onClick={onUnpin}>
            {t('pin.remove')}
          </button>
        </>
      )}
    </div>
  );
}
