/** The maker's pages opened from the dock, kept together so they change in one place. */
export const MAKER_PAGES = {
  store: 'https://zorvik.software/apps',
  donate: 'https://zorvik.software/donate',
} as const;
