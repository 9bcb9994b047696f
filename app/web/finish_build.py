#!/usr/bin/env python3
"""Finishes the browser build's folder after the link: copies the page's own files beside rubble.js, .wasm and
.data, writes rubble-build.json (the build's version and the files' sizes, for the loading bar) and the service
worker stamped with that version, and puts a compressed copy of each text and binary file beside it (NAME.br
and NAME.gz), which scripts/web-server.py sends to browsers that take them.

usage: finish_build.py PAGE_SOURCE_DIR OUTPUT_DIR
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

PAGE_FILES = ['index.html', 'loader.js', 'offline.js', 'screen.js', 'manifest.webmanifest', 'icon-192.png',
              'icon-512.png']
BUILT_FILES = ['rubble.js', 'rubble.wasm', 'rubble.data']
COMPRESSED = ('.html', '.js', '.wasm', '.data', '.json', '.webmanifest')


def copy_if_changed(source, target):
    with open(source, 'rb') as f:
        content = f.read()
    write_if_changed(target, content)


def write_if_changed(target, content):
    if os.path.exists(target):
        with open(target, 'rb') as f:
            if f.read() == content:
                return
    with open(target + '.tmp', 'wb') as f:
        f.write(content)
    os.replace(target + '.tmp', target)


def compress(folder, names):
    """Writes NAME.gz and NAME.br for each file whose compressed copies are missing or older than it, all at
    once: zopfli's gzip (a few percent smaller than gzip -9, and what a browser on plain http takes) and brotli
    (which it takes over https)."""
    jobs = []
    for name in names:
        path = os.path.join(folder, name)
        stale = lambda copy: not os.path.exists(copy) or os.path.getmtime(copy) < os.path.getmtime(path)
        if stale(path + '.gz'):
            jobs.append(subprocess.Popen(['zopfli', '--i5', '--gzip', path]))
        if stale(path + '.br'):
            jobs.append(subprocess.Popen(['brotli', '--quality=11', '--large_window=24', '--force', '--keep',
                                          '--output=' + path + '.br', path]))
    failed = [job.args[-1] for job in jobs if job.wait() != 0]
    if failed:
        sys.exit('finish_build: compressing failed on ' + ', '.join(failed))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    for name in PAGE_FILES:
        copy_if_changed(os.path.join(source, name), os.path.join(out, name))
    sizes = {}
    version = hashlib.sha256()
    for name in PAGE_FILES + BUILT_FILES + ['sw.js']:
        path = os.path.join(source if name == 'sw.js' else out, name)
        with open(path, 'rb') as f:
            content = f.read()
        sizes[name] = len(content)
        version.update(name.encode() + b'\0' + content)
    build = {'version': version.hexdigest()[:16], 'sizes': {n: sizes[n] for n in BUILT_FILES}}
    write_if_changed(os.path.join(out, 'rubble-build.json'), (json.dumps(build, indent=1) + '\n').encode())
    with open(os.path.join(source, 'sw.js'), encoding='utf-8') as f:
        worker = f.read().replace("'BUILD_VERSION'", "'" + build['version'] + "'")
    write_if_changed(os.path.join(out, 'sw.js'), worker.encode())
    names = [n for n in sorted(os.listdir(out)) if n.endswith(COMPRESSED) and os.path.isfile(os.path.join(out, n))]
    compress(out, names)


main()
