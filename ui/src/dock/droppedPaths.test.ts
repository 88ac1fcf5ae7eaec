import { describe, expect, it } from 'vitest';
import { droppedPaths, droppedUriList } from './droppedPaths';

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

describe('droppedUriList', () => {
  const transfer = (data: Record<string, string>) => ({ getData: (type: string) => data[type] ?? '' });

  it.each([
    ['the list when there is one', { 'text/uri-list': 'file:///a', 'text/html': '<a>file:///b</a>' }, 'file:///a'],
    // What WebKitGTK 2.50 hands the page for a file dragged from a file manager.
    ['a file link in the html when the list reads empty', { 'text/uri-list': '', 'text/html': '<a style="x">file:///tmp/a.txt</a>' }, 'file:///tmp/a.txt'],
    ['a link target before its text', { 'text/html': '<a href="https://example.org/">Example</a>' }, 'https://example.org/'],
    ['nothing', {}, ''],
  ])('%s', (_, data, list) => {
    expect(droppedUriList(transfer(data))).toBe(list);
  });
});
