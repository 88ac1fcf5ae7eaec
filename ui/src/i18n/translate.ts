import { en, vi, type TextKey } from './texts';

const tables: Record<string, Partial<Record<string, string>>> = { en, vi };

export type TextValues = Record<string, unknown>;

/** The lookup components receive, bound to the current locale. */
export type Translate = (key: TextKey, values?: TextValues) => string;

const PLACEHOLDER = /\{([\p{L}\p{N}_]+)\}/gu;

/**
 * The text for a key in the locale's table, falling back to English and then to
 * the key itself; {name} placeholders are filled from values when given.
 */
export function translate(locale: string, key: string, values?: TextValues): string {
  const table = Object.hasOwn(tables, locale) ? tables[locale] : en;
  const text = table?.[key] ?? (en as Record<string, string>)[key] ?? key;
  if (!values) return text;
  return text.replace(PLACEHOLDER, (placeholder, word: string) =>
    Object.hasOwn(values, word) ? String(values[word]) : placeholder,
  );
}
