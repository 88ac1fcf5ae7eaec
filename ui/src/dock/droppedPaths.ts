import { currentHost } from '../bridge/host';

/**
 * The local paths in a drop's `text/uri-list` (what file managers offer), in order. Other
 * lines (comments, web addresses) are no paths and are left out. A Windows path comes back as
 * `C:/folder/file`, a share as `//server/share/file`.
 */
export function droppedPaths(uriList: string): string[] {
  const paths: string[] = [];
  for (const line of uriList.split(/\r?\n/)) {
    const uri = line.trim();
    if (uri === '' || uri.startsWith('#') || !/^file:/i.test(uri)) continue;
    let url: URL;
    try {
      url = new URL(uri);
    } catch {
      continue;
    }
    let path: string;
    try {
      path = decodeURIComponent(url.pathname);
    } catch {
      continue;
    }
    if (url.host !== '' && url.host !== 'localhost') path = `//${url.host}${path}`;
    else if (/^\/[A-Za-z]:/.test(path)) path = path.slice(1);
    if (path !== '') paths.push(path);
  }
  return paths;
}

/**
 * The URI list a drop carries. WebKitGTK keeps a file drop's `text/uri-list` from the page (it
 * reads as empty) and hands over only the first file, as the text of a link in `text/html`; that
 * link is read when the list is empty.
 */
export function droppedUriList(data: Pick<DataTransfer, 'getData'>): string {
  const list = data.getData('text/uri-list');
  if (list.trim() !== '') return list;
  const html = data.getData('text/html');
  if (html === '') return '';
  const links = new DOMParser().parseFromString(html, 'text/html').querySelectorAll('a');
  return Array.from(links, (link) => link.getAttribute('href') || link.textContent || '').join('\n');
}

/**
 * The paths a drop holds: those of its URI list, else those the host reads off its files
 * (WebView2 gives the page a dropped file without its path, and no URI list). [] when neither
 * tells any; in preview mode only the URI list counts.
 */
export function pathsOfDrop(data: Pick<DataTransfer, 'getData' | 'files'>): Promise<string[]> {
  // Read before anything waits: a drop's data is gone once its event has been handled.
  const listed = droppedPaths(droppedUriList(data));
  const files = Array.from(data.files ?? []);
  const host = currentHost();
  if (listed.length > 0 || files.length === 0 || !host) return Promise.resolve(listed);
  return host.dropPaths(files).then(
    (paths) => paths ?? [],
    () => [],
  );
}
