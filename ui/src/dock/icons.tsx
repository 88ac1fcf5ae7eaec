// Small line icons drawn in the surrounding text colour; decorative only.

const stroke = {
  fill: 'none',
  stroke: 'currentColor',
  strokeWidth: 1.6,
  strokeLinecap: 'round',
  strokeLinejoin: 'round',
} as const;

export function FolderIcon() {
  return (
    <svg width="13" height="13" viewBox="0 0 16 16" aria-hidden="true" {...stroke}>
      <path d="M1.8 4.2c0-.8.6-1.4 1.4-1.4h3l1.5 1.6h5.1c.8 0 1.4.6 1.4 1.4v6.3c0 .8-.6 1.4-1.4 1.4H3.2c-.8 0-1.4-.6-1.4-1.4z" />
    </svg>
  );
}

export function FileIcon() {
  return (
    <svg width="13" height="13" viewBox="0 0 16 16" aria-hidden="true" {...stroke}>
      <path d="M4 1.8h5l3.2 3.2v8c0 .7-.5 1.2-1.2 1.2H4c-.7 0-1.2-.5-1.2-1.2V3c0-.7.5-1.2 1.2-1.2z" />
      <path d="M9 1.8V5h3.2" />
    </svg>
  );
}

export function PlusIcon() {
  return (
    <svg width="14" height="14" viewBox="0 0 14 14" aria-hidden="true" {...stroke}>
      <path d="M7 2v10M2 7h10" />
    </svg>
  );
}

export function SlidersIcon() {
  return (
    <svg width="15" height="15" viewBox="0 0 15 15" aria-hidden="true" {...stroke}>
      <path d="M2 4.5h11M2 10.5h11" />
      <circle cx="5" cy="4.5" r="1.8" fill="currentColor" />
      <circle cx="10" cy="10.5" r="1.8" fill="currentColor" />
    </svg>
  );
}

export function StoreIcon() {
  return (
    <svg width="15" height="15" viewBox="0 0 15 15" aria-hidden="true" {...stroke}>
      <path d="M2.5 6.5v6h10v-6" />
      <path d="M1.5 3.2 2.8 1.5h9.4l1.3 1.7v1.1a1.9 1.9 0 0 1-3.8 0 1.9 1.9 0 0 1-3.7 0 1.9 1.9 0 0 1-3.8 0 1.9 1.9 0 0 1-.7 1.5z" />
      <path d="M6 12.5V9.3h3v3.2" />
    </svg>
  );
}
