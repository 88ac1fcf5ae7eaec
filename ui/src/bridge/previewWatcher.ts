import { previewStore } from './previewStore';

type Listener = (payload: unknown) => void;

// In a browser tab the ribbon stands for the dock window the native watcher measures.
const DOCK = '.ov-ribbon';

const listeners = new Set<Listener>();
let pointerOnDock = false;
let panelOpen = false;
let countdown: number | undefined;

function stopCountdown(): void {
  window.clearTimeout(countdown);
  countdown = undefined;
}

/** The delay is read when the countdown starts, as the native watcher reads it at each look. */
function startCountdown(): void {
  stopCountdown();
  if (listeners.size === 0) return;
  countdown = window.setTimeout(() => {
    countdown = undefined;
    for (const listener of [...listeners]) listener(false);
  }, previewStore.getSettings().hideDelayMs);
}

function pointerIsOnDock(onDock: boolean): void {
  if (onDock === pointerOnDock) return;
  pointerOnDock = onDock;
  if (onDock) stopCountdown();
  else if (!panelOpen) startCountdown();
}

const onPointerOver = (event: PointerEvent) =>
  pointerIsOnDock(event.target instanceof Element && event.target.closest(DOCK) !== null);

// A pointer that leaves the page has no element to go to.
const onPointerOut = (event: PointerEvent) => {
  if (!event.relatedTarget) pointerIsOnDock(false);
};

/**
 * The preview's stand-in for the native edge watcher's hide countdown: with nothing open
 * and the pointer away from the ribbon for the hide delay, it sends the tray-toggle false
 * that the watcher sends. A page hears nothing of a pointer that never came in, so the
 * countdown starts when the pointer leaves the ribbon, or when the last open thing closes
 * while the pointer is elsewhere. The preview has no edge to reveal the dock from.
 */
export const previewWatcher = {
  listen(listener: Listener): () => void {
    if (listeners.size === 0) {
      document.addEventListener('pointerover', onPointerOver);
      document.addEventListener('pointerout', onPointerOut);
    }
    listeners.add(listener);
    return () => {
      if (!listeners.delete(listener) || listeners.size > 0) return;
      stopCountdown();
      document.removeEventListener('pointerover', onPointerOver);
      document.removeEventListener('pointerout', onPointerOut);
      pointerOnDock = false;
      panelOpen = false;
    };
  },

  /** The page reports its panels and menu here as it does to the backend. */
  setPanel(open: boolean): null {
    if (open !== panelOpen) {
      panelOpen = open;
      if (open) stopCountdown();
      else if (!pointerOnDock) startCountdown();
    }
    return null;
  },
};
