import type { CSSProperties, MouseEvent } from 'react';
import type { Pin } from '../bridge/types';
import { FileIcon, FolderIcon } from './icons';
import { labelColor } from './labelColor';
import { splitExtension } from './splitExtension';

interface PinPillProps {
  pin: Pin;
  index: number;
  intensity: number;
  onHover(index: number): void;
  onLaunch(pin: Pin): void;
  onMenu(pin: Pin, x: number, y: number): void;
}

function PillContent({ pin }: { pin: Pin }) {
  if (pin.kind === 'app') return <span className="ov-label">{pin.label}</span>;
  if (pin.kind === 'folder') {
    return (
      <>
        <FolderIcon />
        <span className="ov-label">{pin.label}</span>
      </>
    );
  }
  const { name, extension } = splitExtension(pin.label);
  return (
    <>
      <FileIcon />
      <span className="ov-label">{name}</span>
      {extension && <span className="ov-ext">{extension}</span>}
    </>
  );
}

/** One pinned item on the ribbon: apps are solid in their own colour, the rest ghosted. */
export function PinPill({ pin, index, intensity, onHover, onLaunch, onMenu }: PinPillProps) {
  const isApp = pin.kind === 'app';
  const style = { '--t': intensity, ...(isApp && { '--c': labelColor(pin.label) }) } as CSSProperties;

  const openMenu = (event: MouseEvent) => {
    event.preventDefault();
    onMenu(pin, event.clientX, event.clientY);
  };

  return (
    <button
      type="button"
      className={isApp ? 'ov-pill ov-solid' : 'ov-pill ov-ghost'}
      style={style}
      title={pin.target}
      onPointerEnter={() => onHover(index)}
      onFocus={() => onHover(index)}
      onClick={() => onLaunch(pin)}
      onContextMenu={openMenu}
    >
      <PillContent pin={pin} />
    </button>
  );
}
