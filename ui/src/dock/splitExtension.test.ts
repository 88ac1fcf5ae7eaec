import { describe, expect, it } from 'vitest';
import { splitExtension } from './splitExtension';

describe('splitExtension', () => {
  it.each([
    ['KeToan2026.xlsx', 'KeToan2026', 'XLSX'],
    ['archive.tar.gz', 'archive.tar', 'GZ'],
    ['report.backup2024', 'report.backup2024', null],
    ['.env', '', 'ENV'],
    ['notes.md5sum', 'notes', 'MD5SUM'],
    ['README', 'README', null],
    ['trailing.', 'trailing.', null],
    ['bao-gia.đ', 'bao-gia.đ', null],
    ['two\nlines.txt', 'two\nlines', 'TXT'],
  ])('%j shows %j with badge %j', (label, name, extension) => {
    expect(splitExtension(label)).toEqual({ name, extension });
  });
});
