import { TEXTS, type TextKey } from './texts';

export type TextValues = Readonly<Record<string, unknown>>;

/** The lookup components receive, bound to the current locale. */
export type Translate = (key: TextKey, values?: TextValues) => string;

const PLACEHOLDER = /\{([\p{L}\p{N}_]+)\}/gu;

/**
 * The text for a key in the locale's language (English for any locale but
 * "vi"), or the key itself when there is no such text; {name} placeholders
 * are filled from values when given.
 */
export function translate(locale: string, key: string, values?: TextValues): string {
  // Own keys only: a key such as "constructor" must not reach Object's prototype.
  const texts: readonly string[] | undefined = Object.hasOwn(TEXTS, key)
    ? TEXTS[key as TextKey]
    : undefined;
  const text = texts?.[locale === 'vi' ? 1 : 0] ?? key;
  if (!values) return text;
  return text.replace(PLACEHOLDER, (placeholder: string, word: string) =>
    Object.hasOwn(values, word) ? String(values[word]) : placeholder,
  );
}
