import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent, type RefObject } from 'react';
import type { Pin } from '../bridge/types';
import { moveWithinGroup, sameOrder, slotAt } from './reorderPins';

/** How far the pointer travels before a press becomes a drag rather than a click. */
export const DRAG_THRESHOLD_PX = 6;

interface Press {
  pin: Pin;
  pointerId: number;
  x: number;
  y: number;
  before: Pin[];
  dragging: boolean;
}

interface PillDragOptions {
  ribbon: RefObject<HTMLElement | null>;
  pins: Pin[];
  vertical: boolean;
  setPins(pins: Pin[]): void;
  /** The drag ended with the group in a new order: save it. */
  onReordered(pins: Pin[]): void;
}

/** The middles along the ribbon's axis of the pills of one kind, the dragged one left out. */
export function groupMiddles(ribbon: HTMLElement, kind: string, except: string, vertical: boolean): number[] {
  return Array.from(ribbon.querySelectorAll<HTMLElement>(`.ov-pill[data-kind="${kind}"]`))
    .filter((pill) => pill.dataset.pinId !== except)
    .map((pill) => {
      const box = pill.getBoundingClientRect();
      return vertical ? box.top + box.height / 2 : box.left + box.width / 2;
    });
}

/**
 * Reordering pills by dragging them within their group, with a mouse, a pen or a finger. The
 * group takes its new order while the pill moves, so the gap shows where it will land; the
 * order is saved once, when the pill is let go, and a cancelled drag puts it back.
 */
export function usePillDrag({ ribbon, pins, vertical, setPins, onReordered }: PillDragOptions) {
  const [draggingId, setDraggingId] = useState<string | null>(null);
  const press = useRef<Press | null>(null);
  const current = useRef(pins);
  current.current = pins;
  // The click that ends a drag lands on the pill; it must not launch it.
  const dragEnded = useRef(false);
  const stop = useRef<() => void>(() => {});

  useEffect(() => () => stop.current(), []);

  const onPillPointerDown = useCallback(
    (pin: Pin, event: ReactPointerEvent) => {
      dragEnded.current = false;
      if (!event.isPrimary || event.button !== 0) return;
      stop.current();
      press.current = { pin, pointerId: event.pointerId, x: event.clientX, y: event.clientY, before: current.current, dragging: false };

      const onMove = (move: PointerEvent) => {
        const held = press.current;
        if (!held || move.pointerId !== held.pointerId) return;
        if (!held.dragging) {
          if (Math.hypot(move.clientX - held.x, move.clientY - held.y) < DRAG_THRESHOLD_PX) return;
          held.dragging = true;
          setDraggingId(held.pin.id);
        }
        move.preventDefault();
        const element = ribbon.current;
        if (!element) return;
        const middles = groupMiddles(element, held.pin.kind, held.pin.id, vertical);
        const slot = slotAt(middles, vertical ? move.clientY : move.clientX);
        const moved = moveWithinGroup(current.current, held.pin.id, slot);
        if (!sameOrder(moved, current.current)) setPins(moved);
      };
      const finish = (end: PointerEvent) => {
        const held = press.current;
        if (!held || end.pointerId !== held.pointerId) return;
        stop.current();
        if (!held.dragging) return;
        dragEnded.current = true;
        if (end.type === 'pointercancel') setPins(held.before);
        else if (!sameOrder(held.before, current.current)) onReordered(current.current);
      };

      stop.current = () => {
        window.removeEventListener('pointermove', onMove);
        window.removeEventListener('pointerup', finish);
        window.removeEventListener('pointercancel', finish);
        press.current = null;
        setDraggingId(null);
        stop.current = () => {};
      };
      window.addEventListener('pointermove', onMove);
      window.addEventListener('pointerup', finish);
      window.addEventListener('pointercancel', finish);
    },
    [ribbon, vertical, setPins, onReordered],
  );

  /** Whether a click is the end of a drag, and so no click at all. */
  const clickEndsDrag = useCallback(() => dragEnded.current, []);

  return { draggingId, onPillPointerDown, clickEndsDrag };
}
