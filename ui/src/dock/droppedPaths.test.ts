import { describe, expect, it } from 'vitest';
import { droppedPaths } from './droppedPaths';

describe('droppedPaths', () => {
  it.each([
    ['a Linux file', 'file:///home/me/notes.txt', ['/home/me/notes.txt']],
    ['escaped spaces and letters', 'file:///home/me/B%C3%A1o%20gi%C3%A1/', ['/home/me/Báo giá/']],
    ['several, with a comment and CRLF', '# from nautilus\r\nfile:///a\r\nfile:///b/c\r\n', ['/a', '/b/c']],
    ['a Windows drive', 'file:///C:/Users/me/app.lnk', ['C:/Users/me/app.lnk']],
    ['a share', 'file://server/share/doc.pdf', ['//server/share/doc.pdf']],
    ['localhost is this computer', 'file://localhost/etc/hosts', ['/etc/hosts']],
    ['a web address is no path', 'https://example.org/x', []],
    ['plain text is no path', 'hello world', []],
    ['nothing', '', []],
  ])('%s', (_, uriList, paths) => {
    expect(droppedPaths(uriList)).toEqual(paths);
  });
});
