/** What a key pressed on a pill asks of the ribbon. */
export type RibbonKeyAction = { focus: number } | 'menu' | null;

/**
 * The keyboard walk over the pills: the arrows along the ribbon (left and right on the top
 * edge, up and down on the sides) step to the neighbour and stop at the ends, Home and End jump
 * there, and the context-menu key or Shift+F10 open the pill's menu. Enter needs nothing here:
 * the pill is a button.
 */
export function ribbonKey(key: string, shift: boolean, vertical: boolean, current: number, count: number): RibbonKeyAction {
  const [back, forward] = vertical ? ['ArrowUp', 'ArrowDown'] : ['ArrowLeft', 'ArrowRight'];
  if (key === 'ContextMenu' || (key === 'F10' && shift)) return 'menu';
  if (count === 0) return null;
  if (key === 'Home') return { focus: 0 };
  if (key === 'End') return { focus: count - 1 };
  if (key === back) return { focus: Math.max(0, current - 1) };
  if (key === forward) return { focus: Math.min(count - 1, current + 1) };
  return null;
}
