import { afterEach, describe, expect, it, vi } from 'vitest';
import type { OstavelHost } from '../bridge/host';
import { droppedPaths, droppedUriList, pathsOfDrop } from './droppedPaths';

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

describe('pathsOfDrop', () => {
  afterEach(() => {
    delete window.__ostavel;
  });

  const dropOf = (uriList: string, files: File[]) => ({
    getData: (type: string) => (type === 'text/uri-list' ? uriList : ''),
    files: files as unknown as FileList,
  });
  const file = new File(['x'], 'Tool.exe');

  it.each<[string, string, File[], string[] | null | 'fails' | 'no host', string[], boolean]>([
    ['the URI list first, without asking the host', 'file:///C:/Tools/Tool.exe', [file], ['D:/other'], ['C:/Tools/Tool.exe'], false],
    ['what the host reads off the files when there is no list', '', [file], ['C:\\Tools\\Tool.exe'], ['C:\\Tools\\Tool.exe'], true],
    ['nothing where the engine tells no paths', '', [file], null, [], true],
    ['nothing when the host fails to read them', '', [file], 'fails', [], true],
    ['nothing in preview mode', '', [file], 'no host', [], false],
    ['nothing, without asking, for a drop of no files', 'https://example.org/', [], ['D:/other'], [], false],
  ])('%s', async (_, uriList, files, hostAnswer, paths, asked) => {
    const dropPaths = vi.fn((given: File[]) => {
      expect(given).toEqual(files);
      return hostAnswer === 'fails' ? Promise.reject('Unknown command: drop.paths') : Promise.resolve(hostAnswer);
    });
    if (hostAnswer !== 'no host') {
      window.__ostavel = { invoke: vi.fn(), listen: vi.fn(), pick: vi.fn(), dropPaths } as unknown as OstavelHost;
    }
    await expect(pathsOfDrop(dropOf(uriList, files))).resolves.toEqual(paths);
    expect(dropPaths).toHaveBeenCalledTimes(asked ? 1 : 0);
  });
});
