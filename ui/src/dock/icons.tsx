import type { ReactNode } from 'react';

// Small line icons drawn in the surrounding text colour; decorative only.
function Icon({ size, box, children }: { size: number; box: number; children: ReactNode }) {
  return (
    <svg
      width={size}
      height={size}
      viewBox={`0 0 ${box} ${box}`}
      aria-hidden="true"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.6}
      strokeLinecap="round"
      strokeLinejoin="round"
    >
      {children}
    </svg>
  );
}

export const FolderIcon = () => (
  <Icon size={13} box={16}>
    <path d="M1.8 4.2c0-.8.6-1.4 1.4-1.4h3l1.5 1.6h5.1c.8 0 1.4.6 1.4 1.4v6.3c0 .8-.6 1.4-1.4 1.4H3.2c-.8 0-1.4-.6-1.4-1.4z" />
  </Icon>
);

export const FileIcon = () => (
  <Icon size={13} box={16}>
    <path d="M4 1.8h5l3.2 3.2v8c0 .7-.5 1.2-1.2 1.2H4c-.7 0-1.2-.5-1.2-1.2V3c0-.7.5-1.2 1.2-1.2zM9 1.8V5h3.2" />
  </Icon>
);

export const PlusIcon = () => (
  <Icon size={14} box={14}>
    <path d="M7 2v10M2 7h10" />
  </Icon>
);

export const SlidersIcon = () => (
  <Icon size={15} box={15}>
    <path d="M2 4.5h11M2 10.5h11" />
    <circle cx="5" cy="4.5" r="1.8" fill="currentColor" />
    <circle cx="10" cy="10.5" r="1.8" fill="currentColor" />
  </Icon>
);

export const StoreIcon = () => (
  <Icon size={15} box={15}>
    <path d="M2.5 6.5v6h10v-6M1.5 3.2 2.8 1.5h9.4l1.3 1.7v1.1a1.9 1.9 0 0 1-3.8 0 1.9 1.9 0 0 1-3.7 0 1.9 1.9 0 0 1-3.8 0 1.9 1.9 0 0 1-.7 1.5zM6 12.5V9.3h3v3.2" />
  </Icon>
);
