const MENU_WIDTH = 190;
const MENU_HEIGHT = 120;
const MARGIN = 8;

function clamp(at: number, size: number, room: number): number {
  if (room <= 0) return at;
  return Math.max(MARGIN, Math.min(at, room - size - MARGIN));
}

/** Where the context menu goes so that it stays inside the window. */
export function menuPosition(
  x: number,
  y: number,
  innerWidth: number,
  innerHeight: number,
): { left: number; top: number } {
  return { left: clamp(x, MENU_WIDTH, innerWidth), top: clamp(y, MENU_HEIGHT, innerHeight) };
}
