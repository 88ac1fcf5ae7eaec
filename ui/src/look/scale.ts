const MIN_SCALE = 0.8;
const MAX_SCALE = 1.2;

/** The size factor of the buttons, clamped as the backend clamps the window. */
export function applyScale(uiScale: unknown): void {
  const value =
    typeof uiScale === 'number' && Number.isFinite(uiScale)
      ? Math.min(MAX_SCALE, Math.max(MIN_SCALE, uiScale))
      : 1;
  document.documentElement.style.setProperty('--ov-scale', String(value));
}
