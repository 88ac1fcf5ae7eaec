import type { CSSProperties, MouseEvent, PointerEvent } from 'react';
import type { Pin } from '../bridge/types';
import { FileIcon, FolderIcon } from './icons';
import { labelColor } from './labelColor';
import { splitExtension } from './splitExtension';

interface PinPillProps {
  pin: Pin;
  index: number;
  intensity: number;
  running: boolean;
  /** Heard after the label on a running pill. */
  runningText: string;
  dragging: boolean;
  onHover(index: number): void;
  onPressDown(pin: Pin, event: PointerEvent): void;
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
export function PinPill({
  pin,
  index,
  intensity,
  running,
  runningText,
  dragging,
  onHover,
  onPressDown,
  onLaunch,
  onMenu,
}: PinPillProps) {
  const isApp = pin.kind === 'app';
  const className = ['ov-pill', isApp ? 'ov-solid' : 'ov-ghost', dragging && 'ov-dragging'].filter(Boolean).join(' ');
  const style = { '--t': intensity, ...(isApp && { '--c': labelColor(pin.label) }) } as CSSProperties;

  const openMenu = (event: MouseEvent) => {
    event.preventDefault();
    onMenu(pin, event.clientX, event.clientY);
  };

  return (
    <button
      type="button"
      className={className}
      style={style}
      title={pin.target}
      // Only apps run, and an app's pill says nothing but its label.
      aria-label={running ? `${pin.label}, ${runningText}` : undefined}
      data-pin-id={pin.id}
      data-kind={pin.kind}
      onPointerDown={(event) => onPressDown(pin, event)}
      onPointerEnter={() => onHover(index)}
      onFocus={() => onHover(index)}
      onClick={() => onLaunch(pin)}
      onContextMenu={openMenu}
    >
      <PillContent pin={pin} />
      {running && <span className="ov-dot" aria-hidden="true" />}
    </button>
  );
}
