// Painting: the window drawn from the control table and the model, back to front, at the ratio of
// the screen, with the pressed control drawn down and the focus ring where the keyboard is.
import { drawPicture, pictureSize } from './images.js';
import { HEIGHT, WIDTH, OptionMark, Role, same, table, now } from './start.js';
import { elements } from './tree.js';
import {
  Edge,
  canvas,
  clipTo,
  context,
  css,
  etched,
  fill,
  fillControl,
  focusAround,
  focusRing,
  insideEdge,
  lineWidth,
  onDevice,
  onPixels,
  outline,
  pushed,
  raised,
  shrunk,
  sunken,
} from './lines.js';
import { inkOnDevice, layOut, writeLines } from './captions.js';

function paintControl(entry, m, focused) {
  const [, , w, h] = m.rect;
  switch (entry.kind) {
    case 'frame':
      fillControl(w, h, css(m.back));
      etched(w, h);
      break;
    case 'button': {
      fillControl(w, h, css(m.back));
      const down = now.pressed === entry.n && m.enabled;
      if (down) pushed(w, h);
      else raised(w, h);
      const shift = down ? 1 : 0;
      let content = null; // in device pixels, for the focus ring
      if (m.picture) {
        const [pw, ph] = pictureSize(m.picture);
        const at = onDevice(Math.trunc((w - pw) / 2) + shift, Math.trunc((h - ph) / 2) + shift, 0, 0);
        content = drawPicture(context, m.picture, at.x, at.y, now.ratio, !m.enabled);
      } else {
        const lines = layOut(m.caption, entry.font, m.textArea, entry.captionPlace);
        if (m.enabled) {
          writeLines(lines, css(entry.text), shift, shift);
          if (focused) content = inkOnDevice(lines, entry.font, shift, shift);
        } else {
          writeLines(lines, Edge.Highlight, 1, 1);
          writeLines(lines, Edge.Shadow);
        }
      }
      if (focused && content) focusAround(content, insideEdge(w, h));
      break;
    }
    case 'label': {
      if (w <= 0) break;
      fillControl(w, h, css(m.back));
      if (entry.bordered) {
        const r = onDevice(0, 0, w, h);
        onPixels(() => outline(r, lineWidth(), '#000000'));
      }
      if (m.caption) writeLines(layOut(m.caption, entry.font, m.textArea, entry.captionPlace), css(m.fore));
      break;
    }
    case 'picture': {
      sunken(w, h);
      const inner = insideEdge(w, h);
      onPixels(() => fill(inner.x, inner.y, inner.w, inner.h, css(m.back)));
      if (m.picture) {
        // Transparent pixels of the picture let the background show: a marked die shows yellow.
        context.save();
        clipTo(inner);
        drawPicture(context, m.picture, inner.x, inner.y, now.ratio, false);
        context.restore();
      }
      if (focused) focusRing(shrunk(inner, 2 * lineWidth()));
      break;
    }
    case 'option': {
      fillControl(w, h, css(entry.background));
      const [left, top, size] = m.mark;
      const radius = size / 2,
        cx = left + radius,
        cy = top + radius,
        ring = OptionMark.Ring;
      const half = (r, from, colour) => {
        context.fillStyle = colour;
        context.beginPath();
        context.moveTo(cx, cy);
        context.arc(cx, cy, r, from, from + Math.PI, false);
        context.closePath();
        context.fill();
      };
      // The classic round mark: a sunken ring round a white well, a black dot when selected.
      half(radius, Math.PI * 0.75, Edge.Shadow);
      half(radius, -Math.PI * 0.25, Edge.Highlight);
      half(radius - ring, Math.PI * 0.75, Edge.DarkShadow);
      half(radius - ring, -Math.PI * 0.25, Edge.Light);
      context.fillStyle = '#ffffff';
      context.beginPath();
      context.arc(cx, cy, radius - 2 * ring, 0, 2 * Math.PI);
      context.fill();
      if (m.value) {
        context.fillStyle = '#000000';
        context.beginPath();
        context.arc(cx, cy, OptionMark.Dot, 0, 2 * Math.PI);
        context.fill();
      }
      const lines = layOut(m.caption, entry.font, m.textArea, entry.captionPlace);
      writeLines(lines, css(entry.text));
      const ink = focused ? inkOnDevice(lines, entry.font) : null;
      if (ink) focusAround(ink, onDevice(0, 0, w, h));
      break;
    }
  }
}

// The window's part a control covers, with its neighbours' edges, in window pixels.
const MARGIN = 2;
function covered(m) {
  const [x, y] = m.at;
  const [, , w, h] = m.rect;
  return { left: x - MARGIN, top: y - MARGIN, right: x + Math.max(0, w) + MARGIN, bottom: y + h + MARGIN };
}
const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Back to front: the last control of each container first, each clipped to its container; where
// only a part of the window is drawn anew, what lies wholly outside it is passed by.
function paintRange(first, last, part) {
  const order = [];
  for (let n = first; n < last; n = table[n].end) order.push(n);
  for (const n of order.reverse()) {
    const entry = table[n];
    const m = now.model[n];
    if (entry.kind === 'timer' || !m.shown) continue;
    if (part && !part.some((r) => meets(r, covered(m)))) continue;
    const [x, y, w, h] = m.rect;
    context.save();
    context.translate(x, y);
    clipTo(onDevice(0, 0, Math.max(0, w), h));
    const focusedHere = now.keyboardFocus && document.activeElement === elements[n];
    paintControl(entry, m, focusedHere);
    paintRange(n + 1, entry.end, part);
    // A slider's ring goes round its whole track; its fill in front draws the part it covers.
    const track =
      entry.role === Role.Indicator ? table.find((t) => t.fill === n) : entry.role === Role.Slider ? entry : null;
    if (track && now.keyboardFocus && document.activeElement === elements[track.n]) {
      const [tx, ty, tw, th] = now.model[track.n].rect;
      focusRing(onDevice(tx - x + 1, ty - y + 1, tw - 2, th - 2));
    }
    context.restore();
  }
}

// What the canvas shows now: the model, the pressed control and the focus ring it was drawn with,
// and the canvas's size and ratio.
let drawn = null;

// The controls whose picture differs between what was drawn and what is to be drawn now: those
// whose model changed, the pressed one before and now, the focused one before and now (with a
// slider's track round its fill).
function changedSince(was, is) {
  const changed = new Set();
  for (const entry of table)
    if (entry.kind !== 'timer' && !same(was.model[entry.n], is.model[entry.n])) changed.add(entry.n);
  // Only a push button is drawn down while pressed.
  for (const n of [was.pressed, is.pressed]) if (n >= 0 && table[n].kind === 'button') changed.add(n);
  for (const n of [was.focus, is.focus]) if (n >= 0) changed.add(n);
  return [...changed];
}

// The canvas holds one pixel for each device pixel it covers, so that the screen shows the drawing
// as it is drawn, never resampled. The window is drawn at its ratio, as the desktop draws it, along
// each side whose device pixels are as many as that gives; along a side with a pixel more or less
// (where the window's edge falls halfway between two device pixels) its pixels spread over them.
// Only what changed since the last drawing is drawn again: the whole drawing clipped to the device
// pixels round the changed controls, old places and new, which gives them the pixels a whole
// drawing would.
export function paint() {
  const [width, height] = now.pixels;
  const focusedAt = elements.indexOf(document.activeElement);
  const is = {
    model: now.model,
    pressed: now.pressed,
    focus: now.keyboardFocus ? focusedAt : -1,
    width,
    height,
    ratio: now.ratio,
  };
  const whole = !drawn || drawn.width !== width || drawn.height !== height || drawn.ratio !== now.ratio;
  let part = null;
  if (!whole) {
    const was = drawn;
    const changed = changedSince(was, is);
    drawn = is;
    if (!changed.length) return;
    part = [];
    for (const n of changed) for (const m of [was.model[n], is.model[n]]) if (m.shown) part.push(covered(m));
    if (!part.length) return;
  }
  drawn = is;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const along = (pixels, size) => (pixels === Math.round(size * now.ratio) ? now.ratio : pixels / size);
  context.setTransform(along(width, WIDTH), 0, 0, along(height, HEIGHT), 0, 0);
  context.save();
  // The frames cover the window, as on the desktop, which draws no picture of the form's own: the
  // white ground is never seen.
  context.fillStyle = '#ffffff';
  if (part) {
    // The part in device pixels, each rectangle's edges on the device pixels round it.
    const [sx, sy] = [along(width, WIDTH), along(height, HEIGHT)];
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.beginPath();
    for (const r of part) {
      const left = Math.max(0, Math.floor(r.left * sx));
      const top = Math.max(0, Math.floor(r.top * sy));
      const [w, h] = [
        Math.min(width, Math.ceil(r.right * sx)) - left,
        Math.min(height, Math.ceil(r.bottom * sy)) - top,
      ];
      context.rect(left, top, w, h);
      context.fillRect(left, top, w, h);
    }
    context.clip();
    context.setTransform(sx, 0, 0, sy, 0, 0);
  } else {
    context.fillRect(0, 0, WIDTH, HEIGHT);
  }
  context.textBaseline = 'alphabetic';
  paintRange(0, table.length, part);
  context.restore();
}
