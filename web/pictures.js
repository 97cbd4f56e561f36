// Draws one of the game's pictures on a Canvas 2D context from its flat JSON form (written by
// shapes/scenejson.cpp's serialize, whose header documents every shape), at `ratio` device pixels
// per logical pixel. The canvas is expected transparent and round(width × ratio) ×
// round(height × ratio) pixels large; nothing is scaled from another size.

// Halves away from zero, as the desktop rounds; every value rounded here is positive.
const round = (v) => Math.round(v);
const len = (v, ratio) => (v === 0 ? 0 : Math.max(1, round(v * ratio)));
const painted = (colour) => !colour.endsWith('00');

// The filled span [start, length] of a cell along one axis of its box.
function span(align, inset, size, start, length, ratio) {
  const i = len(inset, ratio);
  const p = len(size, ratio);
  switch (align) {
    case 'stretch':
      return [start + i, length - 2 * i];
    case 'start':
      return [start + i, p];
    case 'centre':
      return [start + Math.floor((length - p) / 2), p];
    case 'end':
      return [start + length - i - p, p];
  }
  throw new Error(`unknown align ${align}`);
}

function cell(ctx, s, at, ratio) {
  const [fill, x, y, w, h, ax, ai, as, dx, di, ds] = s.slice(at + 1, at + 12);
  const [left, width] = span(ax, ai, as, round(x * ratio), round(w * ratio), ratio);
  const [top, height] = span(dx, di, ds, round(y * ratio), round(h * ratio), ratio);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = fill;
  ctx.fillRect(left, top, width, height);
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  return at + 12;
}

function fillAndStroke(ctx, fill, stroke, strokeWidth) {
  if (painted(fill)) {
    ctx.fillStyle = fill;
    ctx.fill('nonzero');
  }
  if (painted(stroke)) {
    ctx.strokeStyle = stroke;
    ctx.lineWidth = strokeWidth;
    ctx.stroke();
  }
}

function ellipse(ctx, s, at) {
  const [fill, stroke, strokeWidth, cx, cy, rx, ry] = s.slice(at + 1, at + 8);
  ctx.beginPath();
  ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
  fillAndStroke(ctx, fill, stroke, strokeWidth);
  return at + 8;
}

function path(ctx, s, at) {
  const [fill, stroke, strokeWidth, join, segments] = s.slice(at + 1, at + 6);
  let i = at + 6;
  ctx.beginPath();
  for (let n = 0; n < segments; ++n) {
    switch (s[i]) {
      case 'M':
        ctx.moveTo(s[i + 1], s[i + 2]);
        i += 3;
        break;
      case 'L':
        ctx.lineTo(s[i + 1], s[i + 2]);
        i += 3;
        break;
      case 'Q':
        ctx.quadraticCurveTo(s[i + 1], s[i + 2], s[i + 3], s[i + 4]);
        i += 5;
        break;
      case 'Z':
        ctx.closePath();
        i += 1;
        break;
      default:
        throw new Error(`unknown path command ${s[i]}`);
    }
  }
  ctx.lineJoin = join;
  ctx.lineCap = join === 'round' ? 'round' : 'butt';
  ctx.miterLimit = 4;
  fillAndStroke(ctx, fill, stroke, strokeWidth);
  return i;
}

const quoted = (family) => `"${family.replace(/["\\]/g, '\\$&')}"`;

function text(ctx, s, at) {
  const [fill, characters, count] = s.slice(at + 1, at + 4);
  const families = s.slice(at + 4, at + 4 + count);
  const [pixelSize, weight, cx, cy] = s.slice(at + 4 + count, at + 8 + count);
  ctx.font = `${weight} ${pixelSize}px ${families.map(quoted).join(', ')}, sans-serif`;
  ctx.textAlign = 'left';
  ctx.textBaseline = 'alphabetic';
  // The ink's bounding box, from the origin on the baseline; its centre goes on (cx, cy).
  const m = ctx.measureText(characters);
  const inkX = (m.actualBoundingBoxRight - m.actualBoundingBoxLeft) / 2;
  const inkY = (m.actualBoundingBoxDescent - m.actualBoundingBoxAscent) / 2;
  ctx.fillStyle = fill;
  ctx.fillText(characters, cx - inkX, cy - inkY);
  return at + 8 + count;
}

const shapes = { cell, ellipse, path, text };

export function drawPicture(ctx, picture, ratio) {
  const [width, height, background] = picture;
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalCompositeOperation = 'source-over';
  if (painted(background)) {
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, round(width * ratio), round(height * ratio));
  }
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  for (let at = 3; at < picture.length;) {
    const draw = shapes[picture[at]];
    if (!draw) throw new Error(`unknown shape ${picture[at]}`);
    at = draw(ctx, picture, at, ratio);
  }
  ctx.restore();
}
