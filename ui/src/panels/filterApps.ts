import type { ScanEntry } from '../bridge/types';

/** Apps whose name contains the query, ignoring case and surrounding spaces. */
export function filterApps(apps: readonly ScanEntry[], query: string): ScanEntry[] {
  const q = query.trim().toLowerCase();
  if (q === '') return [...apps];
  return apps.filter((app) => app.name.toLowerCase().includes(q));
}
