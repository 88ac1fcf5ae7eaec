import { buildPreviewPin, mockOutcome } from './previewPin';
import { DEFAULT_SETTINGS, type LaunchOutcome, type Pin, type ScanEntry, type Settings } from './types';

// Module state: an ordinary browser gets a clickable dock without a backend;
// everything is lost on reload, as nothing here is meant to persist.
let pins: Pin[] = [
  { id: 'm1', label: 'Tabrix', kind: 'app', target: 'C:/apps/Tabrix.exe' },
  { id: 'm2', label: 'Excel', kind: 'app', target: 'C:/apps/Excel.exe' },
  { id: 'm3', label: 'Chrome', kind: 'app', target: 'C:/apps/Chrome.exe' },
  { id: 'm4', label: 'Zalo', kind: 'app', target: 'C:/apps/Zalo.exe' },
  { id: 'm5', label: 'Bao gia', kind: 'folder', target: 'G:/BAOGIA' },
  { id: 'm6', label: 'KeToan2026.xlsx', kind: 'file', target: 'C:/docs/KeToan2026.xlsx' },
];
let settings: Settings = { ...DEFAULT_SETTINGS };
let counter = 100;

const START_MENU = 'C:/ProgramData/Microsoft/Windows/Start Menu/Programs';
const MOCK_APP_NAMES = [
  'Google Chrome',
  'Visual Studio Code',
  'Microsoft Excel',
  'Zalo',
  'Notepad++',
  'UltraViewer',
];
const MOCK_PLACES: readonly ScanEntry[] = [
  { name: 'C:', target: 'C:\\' },
  { name: 'D:', target: 'D:\\' },
  ...['Desktop', 'Downloads', 'Documents', 'Pictures'].map((name) => ({
    name,
    target: `C:\\Users\\me\\${name}`,
  })),
];

const copyPin = (pin: Pin): Pin => ({ ...pin });

export const previewStore = {
  listPins: (): Pin[] => pins.map(copyPin),

  addPin(target: string): Pin {
    const pin = buildPreviewPin(target, `m${counter}`);
    counter += 1;
    pins.push(pin);
    return copyPin(pin);
  },

  updatePin(pin: Pin): null {
    pins = pins.map((p) => (p.id === pin.id ? copyPin(pin) : p));
    return null;
  },

  removePin(id: string): null {
    pins = pins.filter((p) => p.id !== id);
    return null;
  },

  reorderPins(ids: string[]): null {
    const rank = (pin: Pin) => {
      const at = ids.indexOf(pin.id);
      return at < 0 ? ids.length : at;
    };
    pins = [...pins].sort((a, b) => rank(a) - rank(b));
    return null;
  },

  launch: (id: string): LaunchOutcome => mockOutcome(pins, id),

  /** The apps a click would focus run, so the dots and the toasts tell the same story. */
  runningPins: (): string[] =>
    pins.filter((pin) => pin.kind === 'app' && mockOutcome(pins, pin.id).action === 'focused').map((pin) => pin.id),

  getSettings: (): Settings => ({ ...settings }),

  setSettings(next: Settings): null {
    settings = { ...next };
    return null;
  },

  scanApps: (): ScanEntry[] =>
    MOCK_APP_NAMES.map((name) => ({ name, target: `${START_MENU}/${name}.lnk` })),

  scanPlaces: (): ScanEntry[] => MOCK_PLACES.map((place) => ({ ...place })),

  /** The pickers show the counter without advancing it. */
  pickedFile: (): string => `C:/demo/NewApp-${counter}.exe`,
  pickedFolder: (): string => `G:/demo/BaoGia-${counter}/`,
};
