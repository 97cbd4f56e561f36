"""The web page's shots of the README's screens against the desktop driver's, pixel by pixel.

Usage: shots_compare.py DESKTOP_DRIVER WEB_DRIVER SCRIPT OUT_DIR [RATIO XVFB_RUN]

Both drivers play SCRIPT, whose `shot` lines name bare files, in OUT_DIR/desktop and
OUT_DIR/web. At ratio 1 the desktop side is quorbin-drive; at another ratio it is
quorbin-screenshots RATIO, the real window under Xvfb at that scale factor, and the page is
opened at that device pixel ratio.

Geometry and colour must agree exactly
- wherever the desktop's picture is flat, a pixel and its neighbours of one colour (one pixel
  away at ratio 1, three at the other ratios, where a glyph's stem is several pixels wide):
  every fill;
- and along the controls' edge lines and outlines, one or two pixels thin: pixels of an edge
  colour in a straight run at least 15 pixels long (30 at the other ratios), longer than a
  glyph's stem, unless they lie within three pixels (nine at the other ratios) of an anti-aliased
  pixel, one of neither an edge colour nor a fill's.
That leaves out only the ink of glyphs, which each rasterizer draws its own way and places to
within a pixel, and the anti-aliased rims of the pictures' round shapes. Beside those, at most
5 % of all pixels may differ (the glyphs alone make about 3 % at ratio 1). And every pixel, glyph
ink too, must be of a colour the desktop's picture has around it: channel by channel within the
range of the desktop's colours up to one pixel away (three at the other ratios), give or take
80 of 255 (two rasterizers' ink stays within about 60), so that a caption drawn in another
colour than the desktop's (a disabled button's grey and white as an enabled one's black) fails.
"""

import os
import subprocess
import sys
import tempfile

import numpy

ALLOWED_SHARE = 0.05
LINE_RUN = 15  # at ratio 1, longer than any glyph's stem; twice as long at ratio 2


def read_png(path):
    """The picture's RGB pixels as an array of rows, decoded by ImageMagick's convert."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], capture_output=True, check=True).stdout
    width, height = map(int, size.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return numpy.frombuffer(raw, dtype=numpy.uint8).reshape(height, width, 3)


def flat(image, r):
    """Pixels whose neighbours up to `r` pixels away all have their colour (the border counts as
    not flat)."""
    h, w, _ = image.shape
    same = numpy.zeros((h, w), dtype=bool)
    same[r : h - r, r : w - r] = True
    centre = image[r : h - r, r : w - r]
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            neighbour = image[r + dy : h - r + dy, r + dx : w - r + dx]
            same[r : h - r, r : w - r] &= (neighbour == centre).all(axis=2)
    return same


def along_lines(image, run):
    """Pixels inside a straight run of `run` pixels of one colour, across or down: the edge lines
    and outlines of the controls, one or two pixels thin."""
    h, w, _ = image.shape
    found = numpy.zeros((h, w), dtype=bool)
    half = run // 2
    across = numpy.ones((h, w - 2 * half), dtype=bool)
    down = numpy.ones((h - 2 * half, w), dtype=bool)
    for d in range(-half, half + 1):
        across &= (image[:, half + d : w - half + d] == image[:, half : w - half]).all(axis=2)
        down &= (image[half + d : h - half + d, :] == image[half : h - half, :]).all(axis=2)
    found[:, half : w - half] |= across
    found[half : h - half, :] |= down
    return found


# The colours of the classic edges, outlines and focus rings.
EDGE_COLOURS = ((255, 255, 255), (227, 227, 227), (128, 128, 128), (0, 0, 0))


def edge_colour(image):
    found = numpy.zeros(image.shape[:2], dtype=bool)
    for colour in EDGE_COLOURS:
        found |= (image == numpy.array(colour, dtype=image.dtype)).all(axis=2)
    return found


def blended(image):
    """Pixels of neither an edge colour nor the colour of a fill (one that fills some pixel and
    its eight neighbours): the anti-aliased rims of glyphs and round shapes."""
    packed = (image[:, :, 0].astype(numpy.int32) << 16) | (image[:, :, 1].astype(numpy.int32) << 8) | image[:, :, 2]
    fills = numpy.unique(packed[flat(image, 1)])
    return ~edge_colour(image) & ~numpy.isin(packed, fills)


def near(mask, distance):
    """Pixels up to `distance` pixels from one of `mask`."""
    grown = mask.copy()
    h, w = mask.shape
    for dy in range(-distance, distance + 1):
        for dx in range(-distance, distance + 1):
            grown[max(0, dy) : h + min(0, dy), max(0, dx) : w + min(0, dx)] |= mask[
                max(0, -dy) : h + min(0, -dy), max(0, -dx) : w + min(0, -dx)
            ]
    return grown


INK_LEEWAY = 80


def beyond_neighbours(a, b, reach):
    """How far each pixel of `b` lies, in its farthest channel, outside the range of the colours
    of `a` up to `reach` pixels around the same place."""
    a, b = a.astype(numpy.int16), b.astype(numpy.int16)
    h, w, _ = a.shape
    low, high = a.copy(), a.copy()
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            into = (slice(max(0, -dy), h + min(0, -dy)), slice(max(0, -dx), w + min(0, -dx)))
            source = a[max(0, dy) : h + min(0, dy), max(0, dx) : w + min(0, dx)]
            low[into] = numpy.minimum(low[into], source)
            high[into] = numpy.maximum(high[into], source)
    return numpy.maximum(low - b, b - high).max(axis=2)


def compare(desktop, web, reach):
    a, b = read_png(desktop), read_png(web)
    if a.shape != b.shape:
        return "sizes differ: %s against %s" % (a.shape, b.shape)
    differ = (a != b).any(axis=2)
    lines = along_lines(a, LINE_RUN * (1 if reach == 1 else 2)) & edge_colour(a) & ~near(blended(a), 3 * reach)
    wrong = differ & (flat(a, reach) | lines)
    if wrong.any():
        ys, xs = numpy.nonzero(wrong)
        return "%d pixels differ in flat areas, first at (%d, %d): %s against %s" % (
            len(xs),
            xs[0],
            ys[0],
            tuple(a[ys[0], xs[0]]),
            tuple(b[ys[0], xs[0]]),
        )
    stray = beyond_neighbours(a, b, reach) > INK_LEEWAY
    if stray.any():
        ys, xs = numpy.nonzero(stray)
        return "%d pixels of colours the desktop has nowhere near, first at (%d, %d): %s against %s" % (
            len(xs),
            xs[0],
            ys[0],
            tuple(a[ys[0], xs[0]]),
            tuple(b[ys[0], xs[0]]),
        )
    share = differ.mean()
    if share > ALLOWED_SHARE:
        return "%.2f %% of the pixels differ" % (100 * share)
    return "%.2f %% differ, in glyph ink alone" % (100 * share)


def main(desktop_driver, web_driver, script, out, ratio="1", under_xvfb=None):
    failures = 0
    names = [line.split()[1] for line in open(script) if line.split()[:1] == ["shot"]]
    if ratio != "1":
        # quorbin-screenshots names its shots NAME@RATIOx.png; the page's take the same names.
        names = [n[:-4] + "@%sx.png" % ratio for n in names]
        with open(script) as lines:
            text = "".join(
                "shot %s@%sx.png\n" % (line.split()[1][:-4], ratio) if line.split()[:1] == ["shot"] else line
                for line in lines
            )
        web_script = os.path.join(out, "script@%sx.txt" % ratio)
        os.makedirs(out, exist_ok=True)
        with open(web_script, "w") as f:
            f.write(text)
    else:
        web_script = script
    # At other ratios the real window on an X server of its own, in a session bus of its own as the
    # other window tests run, so that its accessibility bridge finds a bus and leaks nothing.
    desktop = [desktop_driver] if ratio == "1" else ["bash", under_xvfb, desktop_driver, ratio]
    for side, command, played in (("desktop", desktop, script), ("web", [web_driver], web_script)):
        folder = os.path.join(out, side)
        os.makedirs(folder, exist_ok=True)
        # Qt makes a runtime directory under TMPDIR when XDG_RUNTIME_DIR is unset: the drivers get
        # one of their own, removed afterwards.
        with open(played, "rb") as lines, tempfile.TemporaryDirectory(prefix="quorbin-runtime-") as runtime:
            env = dict(
                os.environ,
                QT_QPA_PLATFORM="offscreen" if ratio == "1" else "xcb",
                QUORBIN_WEB_RATIO=ratio,
                XDG_RUNTIME_DIR=runtime,
            )
            done = subprocess.run(
                command, stdin=lines, cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=50
            )
        if done.returncode != 0:
            print("%s driver failed: %s" % (side, done.stderr.decode()))
            return 1
    for name in names:
        problem = compare(os.path.join(out, "desktop", name), os.path.join(out, "web", name), 1 if ratio == "1" else 3)
        print("%s: %s" % (name, problem))
        failures += "in glyph ink alone" not in problem
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
