import { useEffect, useState } from 'react';
import { pinsRunning } from '../bridge/commands';
import type { Pin } from '../bridge/types';

export const RUNNING_POLL_MS = 2000;

const nothing: ReadonlySet<string> = new Set();

/**
 * The ids of the app pins whose program runs, asked when the dock shows and every 2 s while
 * it shows. Nothing is asked while it is hidden, so the dock at rest costs what it did, and
 * nothing at all when no pin is an app.
 */
export function useRunningPins(shown: boolean, pins: readonly Pin[]): ReadonlySet<string> {
  const [running, setRunning] = useState(nothing);
  const anyApp = pins.some((pin) => pin.kind === 'app');

  useEffect(() => {
    if (!shown || !anyApp) return;
    let live = true;
    const ask = () =>
      pinsRunning().then(
        (ids) => {
          if (live) setRunning(new Set(ids));
        },
        // A failed look leaves the dots as they were; the next one may do better.
        () => {},
      );
    void ask();
    const timer = window.setInterval(ask, RUNNING_POLL_MS);
    return () => {
      live = false;
      window.clearInterval(timer);
    };
  }, [shown, anyApp]);

  return running;
}
