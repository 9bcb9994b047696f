#!/usr/bin/env python3
"""Serves the browser build's folder on loopback, as `scripts/web --serve` does: a file that has a compressed
copy beside it (NAME.br, NAME.gz: the build writes them) goes out as that copy, with its Content-Encoding,
to a browser that accepts it. Everything is sent with `Cache-Control: no-cache` (the browser asks again each
time, and the service worker keeps the files for offline starts).

usage: web-server.py FOLDER [--port PORT] [--log-sent]
(port 0: any free one; the first line printed gives the address. --log-sent prints "sent BYTES PATH" for
each response, its header and body bytes: what the web benchmark counts as a visit's download.)
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
         '.data': 'application/octet-stream', '.json': 'application/json',
         '.webmanifest': 'application/manifest+json', '.png': 'image/png'}


class Handler(http.server.SimpleHTTPRequestHandler):
    def accepted_encodings(self):
        header = self.headers.get('Accept-Encoding', '')
        accepted = set()
        for part in header.split(','):
            name, _, params = part.strip().partition(';')
            if params.strip().replace(' ', '') in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000'):
                continue
            accepted.add(name.strip().lower())
        return accepted

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?', 1)[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path) or path.endswith(('.br', '.gz')):
            self.send_error(404, 'File not found')
            return None
        encoding, sent = None, path
        accepted = self.accepted_encodings()
        for name, suffix in (('br', '.br'), ('gzip', '.gz')):
            if name in accepted and os.path.isfile(path + suffix) and \
                    os.path.getmtime(path + suffix) >= os.path.getmtime(path):
                encoding, sent = name, path + suffix
                break
        try:
            f = open(sent, 'rb')
        except OSError:
            self.send_error(404, 'File not found')
            return None
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        self.body_bytes = os.fstat(f.fileno()).st_size
        return f

    def end_headers(self):
        self.header_bytes = sum(len(line) for line in getattr(self, '_headers_buffer', []))
        super().end_headers()

    def handle_one_request(self):
        self.header_bytes = self.body_bytes = 0
        super().handle_one_request()
        if self.server.log_sent and getattr(self, 'requestline', ''):
            print(f'sent {self.header_bytes + self.body_bytes} {self.path}', flush=True)

    def log_message(self, format, *args):
        if os.environ.get('RUBBLE_WEB_SERVER_QUIET') != '1':
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--log-sent', action='store_true')
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', options.port), handler)
    server.log_sent = options.log_sent
    print(f'serving {options.folder} at http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    sys.exit(main())
