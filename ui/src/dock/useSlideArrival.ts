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
    // Asking for the animations brings the style up to date, so the slide just started is
    // among them; without one (no motion, an engine without the call) the ribbon has arrived.
    const slides = ribbon.current?.getAnimations?.() ?? [];
    if (slides.length === 0) {
      setArrived(true);
      return;
    }
    let current = true;
    Promise.all(slides.map((slide) => slide.finished)).then(
      () => current && setArrived(true),
      // A slide cancelled by a hide: the next reveal starts over.
      () => {},
    );
    return () => {
      current = false;
    };
  }, [shown, ribbon]);

  return arrived;
}
