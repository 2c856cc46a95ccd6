// Serves a folder over HTTP for the browser build: `node scripts/web-serve.mjs DIR [--host H]
// [--port P]` (127.0.0.1:8080 unless told; port 0 picks a free one). The browser tests import
// serve() to run the same server on a free loopback port.
//
// Only files inside DIR are served (no listings, nothing above it, no dot files), with the types
// the page needs (wasm, the web app manifest). The page and the service worker are always
// revalidated; the program files carry the build in their query, so they can be kept.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
};

export function serve(root, { host = '127.0.0.1', port = 8080 } = {}) {
  const base = path.resolve(root);
  const server = createServer(async (request, response) => {
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
      }
      let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      if (name.endsWith('/')) {
        name += 'index.html';
      }
      const file = path.resolve(base, '.' + name);
      const inside = file.startsWith(base + path.sep);
      if (!inside || name.split('/').some((part) => part.startsWith('.'))) {
        response.writeHead(404).end();
        return;
      }
      const info = await fs.stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        response.writeHead(404).end();
        return;
      }
      const type = TYPES[path.extname(file)] || 'application/octet-stream';
      const always = file.endsWith('.html') || file.endsWith('sw.js');
      response.writeHead(200, {
        'Content-Type': type,
        'Content-Length': info.size,
        'Cache-Control': always ? 'no-cache' : 'max-age=3600',
        'X-Content-Type-Options': 'nosniff',
      });
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(400).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (flag, fallback) => {
    const at = args.indexOf(flag);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const root = args.find((arg, i) => !arg.startsWith('--') && !args[i - 1]?.startsWith('--'));
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/web-serve.mjs DIR [--host H] [--port P]');
    process.exit(2);
  }
  serve(root, { host, port }).then((server) => {
    const shown = host === '0.0.0.0' || host === '::' ? 'this machine\'s address' : host;
    console.log(`web-serve: serving ${root} on http://${shown}:${server.address().port}/ (Ctrl-C stops)`);
  }, (error) => {
    console.error(`web-serve: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
}
