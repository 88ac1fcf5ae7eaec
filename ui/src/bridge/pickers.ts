import { currentHost } from './host';
import { previewStore } from './previewStore';

// The dialog code is loaded on first use: most sessions never open a picker.
const loadPicker = () => import('./picker');

/** Files (several allowed) chosen in the host's open dialog; [] when cancelled. */
export async function pickFiles(): Promise<string[]> {
  if (!currentHost()) return [previewStore.pickedFile()];
  const { openPicker } = await loadPicker();
  return openPicker({ directory: false, multiple: true });
}

/** One folder chosen in the host's open dialog; [] when cancelled. */
export async function pickFolder(): Promise<string[]> {
  if (!currentHost()) return [previewStore.pickedFolder()];
  const { openPicker } = await loadPicker();
  return openPicker({ directory: true, multiple: false });
}
