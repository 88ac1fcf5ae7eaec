import { useCallback, useEffect, useRef, useState } from 'react';

export const TOAST_MS = 1600;

export interface ToastState {
  main: string;
  sub: string;
  show: boolean;
}

/** One toast at a time: a new one replaces the texts and restarts the countdown. */
export function useToast() {
  const [toast, setToast] = useState<ToastState>({ main: '', sub: '', show: false });
  const timer = useRef<number | undefined>(undefined);

  const showToast = useCallback((main: string, sub: string) => {
    setToast({ main, sub, show: true });
    window.clearTimeout(timer.current);
    // Only visibility goes: the texts stay for the fade-out.
    timer.current = window.setTimeout(() => setToast((t) => ({ ...t, show: false })), TOAST_MS);
  }, []);

  useEffect(() => () => window.clearTimeout(timer.current), []);

  return { toast, showToast };
}
