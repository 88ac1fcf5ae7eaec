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
