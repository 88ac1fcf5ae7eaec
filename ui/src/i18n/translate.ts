import { en, vi, type TextKey } from './texts';

type Table = Readonly<Record<string, string>>;

const tables: Readonly<Record<string, Table>> = { en, vi };
const english: Table = en;

export type TextValues = Readonly<Record<string, unknown>>;

/** The lookup components receive, bound to the current locale. */
export type Translate = (key: TextKey, values?: TextValues) => string;

const PLACEHOLDER = /\{([\p{L}\p{N}_]+)\}/gu;

// Own entries only: a key such as "constructor" must not reach Object's prototype.
const entry = (table: Table, key: string): string | undefined =>
  Object.hasOwn(table, key) ? table[key] : undefined;

/**
 * The text for a key in the locale's table, falling back to English and then to
 * the key itself; {name} placeholders are filled from values when given.
 */
export function translate(locale: string, key: string, values?: TextValues): string {
  const table = Object.hasOwn(tables, locale) ? tables[locale] : english;
  const text = entry(table, key) ?? entry(english, key) ?? key;
  if (!values) return text;
  return text.replace(PLACEHOLDER, (placeholder: string, word: string) =>
    Object.hasOwn(values, word) ? String(values[word]) : placeholder,
  );
}
