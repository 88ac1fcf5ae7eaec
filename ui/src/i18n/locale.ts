export type Locale = 'en' | 'vi';

const STORAGE_KEY = 'ostavel.locale';

const isLocale = (value: unknown): value is Locale => value === 'en' || value === 'vi';

function storedLocale(): Locale | null {
  try {
    const value = window.localStorage.getItem(STORAGE_KEY);
    return isLocale(value) ? value : null;
  } catch {
    return null; // storage can be disabled or throw on access
  }
}

function browserLocale(): Locale {
  try {
    return navigator.language.toLowerCase().startsWith('vi') ? 'vi' : 'en';
  } catch {
    return 'en';
  }
}

/** The language of the first render: the last choice made here, else the browser's. */
export function detectLocale(): Locale {
  return storedLocale() ?? browserLocale();
}

/** Remembers the language chosen in the settings; a storage failure only loses the memory. */
export function rememberLocale(locale: string): void {
  try {
    window.localStorage.setItem(STORAGE_KEY, locale);
  } catch {
    // nothing else depends on it
  }
}
