const PALETTE = [
  '#d32222', '#9f5c1a', '#707012', '#477a14', '#157e15', '#147d48',
  '#147979', '#1f6ebd', '#5a5ae4', '#9041e0', '#bc1fbc', '#cc2176',
] as const;

/** A stable colour per app name (djb2 over the trimmed, lower-cased label). */
export function labelColor(label: string): string {
  const key = label.trim().toLowerCase() || 'x';
  let hash = 5381;
  for (let i = 0; i < key.length; i += 1) {
    hash = (hash * 33 + key.charCodeAt(i)) >>> 0;
  }
  return PALETTE[hash % PALETTE.length];
}
