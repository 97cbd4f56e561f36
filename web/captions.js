// The captions: broken into lines and placed as the desktop places them, written, and the device
// pixels their ink covers, which the focus ring goes round.
import { fonts } from './start.js';
import { context } from './lines.js';

// The device pixels that writeLines(lines, colour, dx, dy) inks, found by writing the lines once
// more on a canvas of their own moved by whole device pixels, so that each glyph falls on the same
// pixels with the same smoothing.
export function inkOnDevice(lines, role, dx = 0, dy = 0) {
  if (!lines.length) return null;
  context.font = fontOf(role);
  let left = Infinity,
    top = Infinity,
    right = -Infinity,
    bottom = -Infinity;
  for (const l of lines) {
    const metrics = context.measureText(l.text);
    left = Math.min(left, l.x + dx - metrics.actualBoundingBoxLeft);
    right = Math.max(right, l.x + dx + metrics.actualBoundingBoxRight);
    top = Math.min(top, l.y + dy - metrics.actualBoundingBoxAscent);
    bottom = Math.max(bottom, l.y + dy + metrics.actualBoundingBoxDescent);
  }
  const m = context.getTransform();
  const around = {
    x: Math.floor(m.e + m.a * (left - 2)),
    y: Math.floor(m.f + m.d * (top - 2)),
  };
  around.w = Math.ceil(m.e + m.a * (right + 2)) - around.x;
  around.h = Math.ceil(m.f + m.d * (bottom + 2)) - around.y;
  if (around.w <= 0 || around.h <= 0) return null;
  const copy = document.createElement('canvas');
  copy.width = around.w;
  copy.height = around.h;
  const c = copy.getContext('2d', { willReadFrequently: true });
  c.fillStyle = '#ffffff';
  c.fillRect(0, 0, around.w, around.h);
  c.setTransform(m.a, m.b, m.c, m.d, m.e - around.x, m.f - around.y);
  c.font = fontOf(role);
  c.textBaseline = 'alphabetic';
  c.fillStyle = '#000000';
  for (const l of lines) c.fillText(l.text, l.x + dx, l.y + dy);
  const pixels = c.getImageData(0, 0, around.w, around.h).data;
  let x0 = Infinity,
    y0 = Infinity,
    x1 = -1,
    y1 = -1;
  for (let y = 0; y < around.h; ++y) {
    for (let x = 0; x < around.w; ++x) {
      const p = 4 * (y * around.w + x);
      if (pixels[p] !== 255 || pixels[p + 1] !== 255 || pixels[p + 2] !== 255) {
        x0 = Math.min(x0, x);
        x1 = Math.max(x1, x);
        y0 = Math.min(y0, y);
        y1 = Math.max(y1, y);
      }
    }
  }
  return x1 < 0 ? null : { x: around.x + x0, y: around.y + y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

export function fontOf(role) {
  const [heavy, size] = fonts[role];
  return heavy ? `900 ${size}px "Quorbin Heavy"` : `700 ${size}px "Quorbin Plain"`;
}

// A caption broken into lines at blanks to the width of its area [x, y, w, h], the room left
// shared out as `place` says ([across, down], in halves of it before the caption), as the core's
// placement of the desktop's lines does.
export function layOut(caption, role, [x, y, w, h], [across, down]) {
  const [, , ascent, height] = fonts[role];
  context.font = fontOf(role);
  // A line breaks at a blank only after a word; leading blanks stay, as the desktop keeps them.
  const words = caption.split(' ');
  const lines = [];
  let line = words[0];
  for (const word of words.slice(1)) {
    const tried = `${line} ${word}`;
    if (line.trim() !== '' && word !== '' && context.measureText(tried).width > w) {
      lines.push(line);
      line = word;
    } else {
      line = tried;
    }
  }
  lines.push(line);
  const block = lines.length * height;
  const top = y + Math.trunc(((h - block) * down) / 2);
  return lines.map((t, n) => {
    const width = context.measureText(t).width;
    const left = across === 2 ? x + w - width : across === 1 ? x + (w - width) / 2 : x;
    return { text: t, x: left, y: top + n * height + ascent };
  });
}

export function writeLines(lines, colour, dx = 0, dy = 0) {
  context.fillStyle = colour;
  for (const l of lines) context.fillText(l.text, l.x + dx, l.y + dy);
}
