// A static server for the browser build, on this machine only: `node tests/web/serve.mjs DIR [PORT]`.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.ogg': 'audio/ogg', '.otf': 'font/otf', '.txt': 'text/plain; charset=utf-8',
};

// Answers files under root only; anything that resolves outside it is not found. Counts what it
// sends: requests, bytes and the times each file's body went out.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const sent = { requests: 0, bytes: 0, files: new Map() };
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    ++sent.requests;
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    fs.stat(file, (missing, stat) => {
      if (missing || !stat.isFile()) {
        response.writeHead(404).end();
        return;
      }
      // As static servers do: a copy the browser holds is confirmed, not sent again.
      const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
      const headers = { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'cache-control': 'no-cache', 'last-modified': modified.toUTCString() };
      const held = request.headers['if-modified-since'];
      if (held && new Date(held) >= modified) {
        response.writeHead(304, headers).end();
        return;
      }
      fs.readFile(file, (error, body) => {
        if (error) {
          response.writeHead(404).end();
          return;
        }
        response.writeHead(200, headers);
        response.end(body);
        sent.bytes += body.length;
        sent.files.set(name, (sent.files.get(name) || 0) + 1);
      });
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    sent: () => ({ requests: sent.requests, bytes: sent.bytes,
                   sentTwice: [...sent.files].filter(([, times]) => times > 1).map(([name]) => name) }),
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node tests/web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve(root, Number(port || 8080));
  console.log(`serving ${root} at ${url}`);
}
