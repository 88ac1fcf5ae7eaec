const FALLOFF = [1, 0.42, 0.14] as const;

/** How strongly a pill glows, by its distance from the hovered pill. */
export function hoverIntensity(index: number, hovered: number | null): number {
  if (hovered === null) return 0;
  return FALLOFF[Math.abs(index - hovered)] ?? 0;
}
