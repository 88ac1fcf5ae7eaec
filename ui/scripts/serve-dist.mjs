// Serves the built page the way the desktop shells do: exact paths from dist/
// only, every response under the page's content policy, 404 for anything else.
import { createServer } from 'node:http';
import { readdir, readFile } from 'node:fs/promises';
import { extname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const CONTENT_POLICY =
  "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; " +
  "script-src 'self'; connect-src 'self'";

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
};

async function listFiles(dir) {
  const entries = await readdir(dir, { withFileTypes: true, recursive: true });
  return entries.filter((e) => e.isFile()).map((e) => join(e.parentPath, e.name));
}

/** The table of servable files, keyed by URL path, read once at start. */
async function loadTable(root) {
  const table = new Map();
  for (const file of await listFiles(root)) {
    const path = '/' + relative(root, file).split(sep).join('/');
    table.set(path, {
      type: MIME[extname(file)] ?? 'application/octet-stream',
      body: await readFile(file),
    });
  }
  return table;
}

const root = fileURLToPath(new URL('../dist', import.meta.url));
const port = Number(process.env.PORT ?? process.argv[2] ?? 4173);
const table = await loadTable(root);
if (!table.has('/index.html')) throw new Error(`no index.html in ${root}: run npm run build first`);

createServer((req, res) => {
  const path = new URL(req.url ?? '/', 'http://localhost').pathname;
  const file = req.method === 'GET' || req.method === 'HEAD' ? table.get(path) : undefined;
  res.setHeader('Content-Security-Policy', CONTENT_POLICY);
  res.setHeader('Cache-Control', 'no-store');
  if (!file) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found');
    return;
  }
  res.writeHead(200, { 'Content-Type': file.type });
  res.end(req.method === 'HEAD' ? undefined : file.body);
}).listen(port, '127.0.0.1', () => {
  console.log(`serving ${root} on http://127.0.0.1:${port}/`);
});
