import { describe, expect, it } from 'vitest';
import { filterApps } from './filterApps';

const apps = ['Google Chrome', 'Visual Studio Code', 'Microsoft Excel', 'Chromium'].map((name) => ({
  name,
  target: `C:/${name}.lnk`,
}));

describe('filterApps', () => {
  it.each([
    ['', ['Google Chrome', 'Visual Studio Code', 'Microsoft Excel', 'Chromium']],
    ['   ', ['Google Chrome', 'Visual Studio Code', 'Microsoft Excel', 'Chromium']],
    ['  CHR  ', ['Google Chrome', 'Chromium']],
    ['soft ex', ['Microsoft Excel']],
    ['zalo', []],
  ])('%j lists %j in scan order', (query, names) => {
    expect(filterApps(apps, query).map((a) => a.name)).toEqual(names);
  });
});
