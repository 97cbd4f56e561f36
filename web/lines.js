// Lines and fills on whole device pixels, as the desktop draws its edges, outlines and focus rings,
// on the window's canvas at the ratio it is drawn at.
import { EdgeColour, now } from './start.js';

export const canvas = document.getElementById('paint');
export const context = canvas.getContext('2d');

// A 0x00BBGGRR colour as CSS's.
export const css = (bgr) =>
  '#' + [bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff].map((v) => v.toString(16).padStart(2, '0')).join('');

// The classic edges' colours, as the desktop draws them.
export const Edge = Object.fromEntries(Object.entries(EdgeColour).map(([name, bgr]) => [name, css(bgr)]));

// Device pixels of a line one pixel wide: the whole device pixels the ratio holds, at least one (a
// ratio a hair below a whole number counts as it), so that every line is as wide on every side.
export const lineWidth = () => Math.max(1, Math.floor(now.ratio + 1 / 64));

// The device pixels a fill of the rectangle (x, y, w, h) in the context's coordinates covers: each
// edge on the nearest device pixel boundary. Device rectangles are { x, y, w, h }.
export function onDevice(x, y, w, h) {
  const m = context.getTransform();
  const left = Math.round(m.e + m.a * x),
    top = Math.round(m.f + m.d * y);
  return { x: left, y: top, w: Math.round(m.e + m.a * (x + w)) - left, h: Math.round(m.f + m.d * (y + h)) - top };
}
export const shrunk = (r, by) => ({ x: r.x + by, y: r.y + by, w: r.w - 2 * by, h: r.h - 2 * by });
function intersected(a, b) {
  const x = Math.max(a.x, b.x),
    y = Math.max(a.y, b.y);
  return { x, y, w: Math.min(a.x + a.w, b.x + b.w) - x, h: Math.min(a.y + a.h, b.y + b.h) - y };
}

// Runs `draw` with the context on device pixels.
export function onPixels(draw) {
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  draw();
  context.restore();
}

export function fill(x, y, w, h, colour) {
  if (w <= 0 || h <= 0) return;
  context.fillStyle = colour;
  context.fillRect(x, y, w, h);
}

// The control's w × h pixels filled on the device pixels they cover.
export function fillControl(w, h, colour) {
  const r = onDevice(0, 0, w, h);
  onPixels(() => fill(r.x, r.y, r.w, r.h, colour));
}

// Clips the context to the device rectangle `r`, on whole device pixels.
export function clipTo(r) {
  const m = context.getTransform();
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.beginPath();
  context.rect(r.x, r.y, Math.max(0, r.w), Math.max(0, r.h));
  context.clip();
  context.setTransform(m);
}

// Lines `width` device pixels wide along the inside of the device rectangle `r`.
function drawBox(r, width, topLeft, bottomRight) {
  fill(r.x, r.y, r.w - width, width, topLeft);
  fill(r.x, r.y, width, r.h - width, topLeft);
  fill(r.x, r.y + r.h - width, r.w, width, bottomRight);
  fill(r.x + r.w - width, r.y, width, r.h, bottomRight);
}

// An outline `width` device pixels wide inside the device rectangle `r`.
export function outline(r, width, colour) {
  fill(r.x, r.y, r.w, width, colour);
  fill(r.x, r.y + r.h - width, r.w, width, colour);
  fill(r.x, r.y, width, r.h, colour);
  fill(r.x + r.w - width, r.y, width, r.h, colour);
}

// Two boxes of lines round the control's w × h pixels: along its edge, and just inside it.
function edge(w, h, [outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight]) {
  const outer = onDevice(0, 0, w, h);
  const line = lineWidth();
  onPixels(() => {
    drawBox(outer, line, outerTopLeft, outerBottomRight);
    drawBox(shrunk(outer, line), line, innerTopLeft, innerBottomRight);
  });
}
export const raised = (w, h) => edge(w, h, [Edge.Highlight, Edge.DarkShadow, Edge.Light, Edge.Shadow]);
export const pushed = (w, h) => edge(w, h, [Edge.DarkShadow, Edge.DarkShadow, Edge.Shadow, Edge.Shadow]);
export const sunken = (w, h) => edge(w, h, [Edge.Shadow, Edge.Highlight, Edge.DarkShadow, Edge.Light]);
// The device pixels inside those two lines.
export const insideEdge = (w, h) => shrunk(onDevice(0, 0, w, h), 2 * lineWidth());

// A grey outline with a white one a line further in and down: the groove of a frame.
export function etched(w, h) {
  const outer = onDevice(0, 0, w, h);
  const line = lineWidth();
  onPixels(() => {
    outline({ x: outer.x, y: outer.y, w: outer.w - line, h: outer.h - line }, line, Edge.Shadow);
    outline({ x: outer.x + line, y: outer.y + line, w: outer.w - line, h: outer.h - line }, line, Edge.Highlight);
  });
}

// The focus ring, a white line round a black one, just inside the device rectangle `r`.
export function focusRing(r) {
  const line = lineWidth();
  onPixels(() => {
    outline(r, line, '#ffffff');
    outline(shrunk(r, line), line, '#000000');
  });
}

// The ring round `content` (device pixels: a caption's ink, a picture) with a line of air between
// them on every side, within `bounds`: a side with no room for it lies along the edge of `bounds`.
export function focusAround(content, bounds) {
  focusRing(intersected(shrunk(content, -3 * lineWidth()), bounds));
}
