import { useEffect, useState, type RefObject } from 'react';

/**
 * Whether the shown ribbon has ended its slide-in. It slides in under a pointer resting on the
 * screen's edge, so a button passes under the pointer on its way; taking the pointer only once
 * the ribbon stands still keeps that button from being hovered, and from showing its tooltip,
 * when the page reads the pointer's entry late on a busy machine.
 */
export function useSlideArrival(shown: boolean, ribbon: RefObject<HTMLElement | null>): boolean {
  const [arrived, setArrived] = useState(shown);

  useEffect(() => {
    if (!shown) {
      setArrived(false);
      return;
    }
    let current = true;
    // Asking for the animations brings the style up to date, so a slide just started is among
    // them; without one (no motion, an engine without the call) the ribbon has arrived. A slide
    // that a new one replaced (the edge changed on the way) is followed by the new one.
    const settle = () => {
      if (!current) return;
      const slides = ribbon.current?.getAnimations?.() ?? [];
      if (slides.length === 0) setArrived(true);
      else void Promise.allSettled(slides.map((slide) => slide.finished)).then(settle);
    };
    settle();
    return () => {
      current = false;
    };
  }, [shown, ribbon]);

  return arrived;
}
