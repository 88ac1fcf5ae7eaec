import { useCallback, useEffect, useRef } from 'react';

/**
 * The countdown that slides the ribbon out after the pointer has left it.
 * `onHide` must be stable; the delay is read when the countdown starts.
 */
export function useHideTimer(delayMs: number, onHide: () => void) {
  const timer = useRef<number | undefined>(undefined);
  const delay = useRef(delayMs);

  useEffect(() => {
    delay.current = delayMs;
  }, [delayMs]);

  const cancelHide = useCallback(() => {
    window.clearTimeout(timer.current);
    timer.current = undefined;
  }, []);

  const scheduleHide = useCallback(() => {
    cancelHide();
    timer.current = window.setTimeout(() => {
      timer.current = undefined;
      onHide();
    }, delay.current);
  }, [cancelHide, onHide]);

  useEffect(() => cancelHide, [cancelHide]);

  return { scheduleHide, cancelHide };
}
