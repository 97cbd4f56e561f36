"""The web page's shots of the four screens against the desktop driver's, pixel by pixel.

Usage: shots_compare.py DESKTOP_DRIVER WEB_DRIVER SCRIPT OUT_DIR

Both drivers play SCRIPT, whose `shot` lines name bare files, in OUT_DIR/desktop and
OUT_DIR/web. Geometry and colour must agree exactly wherever the desktop's picture is flat, a
pixel and its eight neighbours of one colour: that holds every fill, edge line and frame of the
window but not the ink of glyphs, which each rasterizer draws its own way, nor the anti-aliased
rims of the pictures' round shapes. Beside those, at most 5 % of all pixels may differ (the
glyphs alone make about 3 % at ratio 1).
"""

import os
import struct
import subprocess
import sys
import zlib

import numpy

ALLOWED_SHARE = 0.05


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at = 8
    chunks = []
    header = None
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + size
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and interlace == 0 and colour in (2, 6), (path, header)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows = numpy.zeros((height, stride), dtype=numpy.int32)
    previous = numpy.zeros(stride, dtype=numpy.int32)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = numpy.frombuffer(raw[start + 1:start + 1 + stride], dtype=numpy.uint8).astype(numpy.int32)
        if kind == 0:
            out = line
        elif kind == 2:
            out = (line + previous) & 0xFF
        else:
            out = numpy.zeros(stride, dtype=numpy.int32)
            for x in range(stride):
                left = out[x - channels] if x >= channels else 0
                up = previous[x]
                if kind == 1:
                    predicted = left
                elif kind == 3:
                    predicted = (left + up) >> 1
                else:
                    corner = previous[x - channels] if x >= channels else 0
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    predicted = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                out[x] = (line[x] + predicted) & 0xFF
        rows[y] = out
        previous = out
    pixels = rows.reshape(height, width, channels)[:, :, :3]
    return pixels


def flat(image):
    """Pixels whose eight neighbours all have their colour (the border counts as not flat)."""
    h, w, _ = image.shape
    same = numpy.ones((h, w), dtype=bool)
    same[0, :] = same[-1, :] = False
    same[:, 0] = same[:, -1] = False
    centre = image[1:-1, 1:-1]
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            neighbour = image[1 + dy:h - 1 + dy, 1 + dx:w - 1 + dx]
            same[1:-1, 1:-1] &= (neighbour == centre).all(axis=2)
    return same


def compare(desktop, web):
    a, b = read_png(desktop), read_png(web)
    if a.shape != b.shape:
        return "sizes differ: %s against %s" % (a.shape, b.shape)
    differ = (a != b).any(axis=2)
    wrong = differ & flat(a)
    if wrong.any():
        ys, xs = numpy.nonzero(wrong)
        return "%d pixels differ in flat areas, first at (%d, %d): %s against %s" % (
            len(xs), xs[0], ys[0], tuple(a[ys[0], xs[0]]), tuple(b[ys[0], xs[0]]))
    share = differ.mean()
    if share > ALLOWED_SHARE:
        return "%.2f %% of the pixels differ" % (100 * share)
    return None


def main(desktop_driver, web_driver, script, out):
    failures = 0
    names = [line.split()[1] for line in open(script) if line.split()[:1] == ["shot"]]
    for side, driver in (("desktop", desktop_driver), ("web", web_driver)):
        folder = os.path.join(out, side)
        os.makedirs(folder, exist_ok=True)
        with open(script, "rb") as lines:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
            done = subprocess.run([driver], stdin=lines, cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, timeout=50)
        if done.returncode != 0:
            print("%s driver failed: %s" % (side, done.stderr.decode()))
            return 1
    for name in names:
        problem = compare(os.path.join(out, "desktop", name), os.path.join(out, "web", name))
        print("%s: %s" % (name, problem or "same outside glyph ink"))
        failures += problem is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
