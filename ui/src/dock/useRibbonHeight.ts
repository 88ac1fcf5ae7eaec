import { useCallback, useEffect, useState, type RefObject } from 'react';

const INITIAL_HEIGHT = 80;

/** The ribbon's rendered height, which places the panels below a top ribbon. */
export function useRibbonHeight(ribbon: RefObject<HTMLElement | null>) {
  const [height, setHeight] = useState(INITIAL_HEIGHT);

  const measure = useCallback(() => {
    const measured = ribbon.current?.offsetHeight ?? 0;
    if (measured > 0) setHeight(measured);
  }, [ribbon]);

  useEffect(() => {
    window.addEventListener('resize', measure);
    const observer = typeof ResizeObserver === 'function' ? new ResizeObserver(measure) : null;
    if (observer && ribbon.current) observer.observe(ribbon.current);
    return () => {
      window.removeEventListener('resize', measure);
      observer?.disconnect();
    };
  }, [measure, ribbon]);

  return { height, measure };
}
