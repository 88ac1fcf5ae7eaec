import type { CSSProperties } from 'react';
import type { DockEdge } from '../bridge/types';

/** Where the add and settings panels float, beside or below the ribbon. */
export function panelAnchor(edge: DockEdge, ribbonHeight: number): CSSProperties {
  switch (edge) {
    case 'left':
      return { top: '50%', left: 210, transform: 'translateY(-50%)' };
    case 'right':
      return { top: '50%', right: 210, transform: 'translateY(-50%)' };
    default:
      return { top: 8 + ribbonHeight + 10, left: '50%', transform: 'translateX(-50%)' };
  }
}
