"""Writes a brotli copy (NAME.br, quality 11) and a gzip copy (NAME.gz, level 9, with no file
name and no time in it) beside each file of a folder, for a server to send to a browser that
takes them. The fonts and the pictures are compressed already and get none, nor does a file that
a copy would not make smaller: those go as they are.

Usage: precompress.py FOLDER
"""

import gzip
import os
import sys

import brotli

COPIES = (".br", ".gz")
COMPRESSED = (".woff2", ".png")


def compressed(data):
    yield ".br", brotli.compress(data, quality=11)
    yield ".gz", gzip.compress(data, compresslevel=9, mtime=0)


def main(folder):
    for top, folders, files in os.walk(folder):
        folders.sort()
        for name in sorted(files):
            if name.endswith(COPIES + COMPRESSED):
                continue
            path = os.path.join(top, name)
            with open(path, "rb") as f:
                data = f.read()
            for end, copy in compressed(data):
                if os.path.exists(path + end):
                    os.remove(path + end)
                if len(copy) < len(data):
                    with open(path + end, "wb") as f:
                        f.write(copy)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: precompress.py FOLDER")
    main(sys.argv[1])
