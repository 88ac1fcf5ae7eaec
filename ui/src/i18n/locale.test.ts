import { afterEach, describe, expect, it, vi } from 'vitest';
import { detectLocale, rememberLocale } from './locale';

function browserLanguage(language: string | undefined) {
  vi.spyOn(navigator, 'language', 'get').mockReturnValue(language as string);
}

afterEach(() => localStorage.clear());

describe('detectLocale', () => {
  it.each([
    [null, 'vi-VN', 'vi'],
    [null, 'VI', 'vi'],
    [null, 'en-US', 'en'],
    [null, 'fr', 'en'],
    [null, undefined, 'en'],
    ['en', 'vi-VN', 'en'],
    ['vi', 'en-US', 'vi'],
    ['de', 'vi-VN', 'vi'],
  ])('stored %s with browser %s gives %s', (stored, language, expected) => {
    if (stored) localStorage.setItem('ostavel.locale', stored);
    browserLanguage(language);
    expect(detectLocale()).toBe(expected);
  });

  it('falls back to the browser language when storage throws', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    browserLanguage('vi-VN');
    expect(detectLocale()).toBe('vi');
  });

  it('remembers a choice, and shrugs off a storage that refuses', () => {
    rememberLocale('vi');
    expect(localStorage.getItem('ostavel.locale')).toBe('vi');
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    expect(() => rememberLocale('en')).not.toThrow();
  });
});
