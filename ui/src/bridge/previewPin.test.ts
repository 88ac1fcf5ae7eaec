import { describe, expect, it } from 'vitest';
import { buildPreviewPin, mockOutcome } from './previewPin';
import type { Pin } from './types';

describe('buildPreviewPin', () => {
  it.each([
    ['C:/tools/Foo.EXE', 'app', 'Foo'],
    ['C:\\Start Menu\\Chrome.lnk', 'app', 'Chrome'],
    ['C:/tools/my.app.v2.exe', 'app', 'my.app.v2'],
    ['D:/work/', 'folder', 'work'],
    ['D:\\work\\\\', 'folder', 'work'],
    ['D:/notes.txt', 'file', 'notes.txt'],
    ['README', 'file', 'README'],
    ['C:/demo/NewApp-100.exe', 'app', 'NewApp-100'],
  ] as const)('%s becomes a %s labelled %s', (target, kind, label) => {
    expect(buildPreviewPin(target, 'm100')).toEqual({ id: 'm100', label, kind, target });
  });

  it('keeps the whole target as label when nothing is left after the separators', () => {
    expect(buildPreviewPin('/', 'm1').label).toBe('/');
  });
});

describe('mockOutcome', () => {
  const pins: Pin[] = [
    { id: 'm1', label: 'Tabrix', kind: 'app', target: 'C:/apps/Tabrix.exe' },
    { id: 'm2', label: 'Excel', kind: 'app', target: 'C:/apps/Excel.exe' },
    { id: 'm5', label: 'Bao gia', kind: 'folder', target: 'G:/BAOGIA' },
    { id: 'm6', label: 'a.xlsx', kind: 'file', target: 'C:/a.xlsx' },
    { id: 'app', label: 'No digits', kind: 'app', target: 'C:/x.exe' },
    { id: 'm12345678901234567891', label: 'Long', kind: 'app', target: 'C:/l.exe' },
  ];

  it.each([
    ['m1', { action: 'launched' }],
    ['m2', { action: 'focused' }],
    ['m5', { action: 'opened' }],
    ['m6', { action: 'opened' }],
    ['app', { action: 'focused' }],
    ['m12345678901234567891', { action: 'launched' }],
    ['m404', { action: 'launched', error: 'not found' }],
  ])('%s answers %j', (id, outcome) => {
    expect(mockOutcome(pins, id)).toEqual(outcome);
  });
});
