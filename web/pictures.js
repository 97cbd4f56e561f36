// The window's pictures painted with Canvas 2D from their one description (the core's flat
// serialization of every picture), each drawn afresh at the device pixel ratio and kept.
let described = { images: [], artwork: [], handHotSpot: [0, 0] };
const drawn = new Map();

export function setPictures(description) {
  described = description;
  drawn.clear();
}

const pictureOf = (image) => described.images[image] || null;

// The size of a picture in logical pixels; [0, 0] for none.
export function pictureSize(image) {
  const p = pictureOf(image);
  return p ? [p[0], p[1]] : [0, 0];
}

const roundAway = (v) => Math.sign(v) * Math.round(Math.abs(v));
const length = (v, ratio) => (v === 0 ? 0 : Math.max(1, roundAway(v * ratio)));

// Where a cell's filled span lies along one axis of its device-pixel box.
function span(start, boxLength, align, inset, size, ratio) {
  const i = length(inset, ratio);
  const p = length(size, ratio);
  switch (align) {
    case 'start': return [start + i, p];
    case 'centre': return [start + Math.floor((boxLength - p) / 2), p];
    case 'end': return [start + boxLength - i - p, p];
    default: return [start + i, boxLength - 2 * i];
  }
}

const visible = (colour) => !colour.endsWith('00');

function paintShapes(context, picture, ratio) {
  const [width, height, background] = picture;
  if (visible(background)) {
    context.fillStyle = background;
    context.fillRect(0, 0, context.canvas.width, context.canvas.height);
  }
  let at = 3;
  const next = () => picture[at++];
  while (at < picture.length) {
    const kind = next();
    if (kind === 'cell') {
      const fill = next();
      const [x, y, w, h] = [next(), next(), next(), next()];
      const across = [next(), next(), next()];
      const down = [next(), next(), next()];
      const [left, spanW] = span(roundAway(x * ratio), roundAway(w * ratio), ...across, ratio);
      const [top, spanH] = span(roundAway(y * ratio), roundAway(h * ratio), ...down, ratio);
      context.fillStyle = fill;
      if (spanW > 0 && spanH > 0) context.fillRect(left, top, spanW, spanH);
    } else if (kind === 'ellipse') {
      const [fill, stroke, strokeWidth, cx, cy, rx, ry] = [next(), next(), next(), next(), next(), next(), next()];
      context.beginPath();
      context.ellipse(cx * ratio, cy * ratio, rx * ratio, ry * ratio, 0, 0, 2 * Math.PI);
      fillAndStroke(context, fill, stroke, strokeWidth * ratio, 'miter');
    } else if (kind === 'path') {
      const [fill, stroke, strokeWidth, join, count] = [next(), next(), next(), next(), next()];
      context.beginPath();
      for (let s = 0; s < count; ++s) {
        const command = next();
        if (command === 'M') context.moveTo(next() * ratio, next() * ratio);
        else if (command === 'L') context.lineTo(next() * ratio, next() * ratio);
        else if (command === 'Q') {
          const [qx, qy, x, y] = [next(), next(), next(), next()];
          context.quadraticCurveTo(qx * ratio, qy * ratio, x * ratio, y * ratio);
        } else context.closePath();
      }
      fillAndStroke(context, fill, stroke, strokeWidth * ratio, join);
    } else if (kind === 'text') {
      const fill = next();
      const text = next();
      const families = [];
      for (let f = next(); f > 0; --f) families.push(next());
      const [pixelSize, weight, cx, cy] = [next(), next(), next(), next()];
      context.font = `${weight} ${pixelSize * ratio}px ${families.map((f) => `"${f}"`).join(', ')}`;
      context.textBaseline = 'alphabetic';
      context.textAlign = 'left';
      // Placed by its ink: the centre of the glyphs' bounds on the given point.
      const m = context.measureText(text);
      context.fillStyle = fill;
      context.fillText(text, cx * ratio - (m.actualBoundingBoxRight - m.actualBoundingBoxLeft) / 2,
        cy * ratio + (m.actualBoundingBoxAscent - m.actualBoundingBoxDescent) / 2);
    } else {
      throw new Error(`unknown shape ${kind}`);
    }
  }
  return [width, height];
}

function fillAndStroke(context, fill, stroke, width, join) {
  if (visible(fill)) {
    context.fillStyle = fill;
    context.fill('nonzero');
  }
  if (visible(stroke) && width > 0) {
    context.strokeStyle = stroke;
    context.lineWidth = width;
    context.lineCap = 'butt';
    context.lineJoin = join;
    context.miterLimit = 4;
    context.stroke();
  }
}

// A picture as a disabled button shows it: its dark pixels grey over a white copy one device
// pixel step down and right.
function greyed(source, ratio) {
  const w = source.width, h = source.height;
  const input = source.getContext('2d').getImageData(0, 0, w, h);
  const ink = (colour) => {
    const out = new ImageData(w, h);
    for (let p = 0; p < w * h * 4; p += 4) {
      const [r, g, b, a] = input.data.subarray(p, p + 4);
      if (a > 127 && ((r * 11 + g * 16 + b * 5) >> 5) < 224) out.data.set([...colour, 255], p);
    }
    return out;
  };
  const result = document.createElement('canvas');
  result.width = w;
  result.height = h;
  const c = result.getContext('2d');
  const layer = document.createElement('canvas');
  layer.width = w;
  layer.height = h;
  const step = Math.max(1, Math.round(ratio));
  layer.getContext('2d').putImageData(ink([255, 255, 255]), 0, 0);
  c.drawImage(layer, step, step);
  layer.getContext('2d').clearRect(0, 0, w, h);
  layer.getContext('2d').putImageData(ink([128, 128, 128]), 0, 0);
  c.drawImage(layer, 0, 0);
  return result;
}

// The picture drawn at `ratio` device pixels per logical pixel, as a canvas of that many pixels.
export function pictureCanvas(picture, ratio) {
  const canvas = document.createElement('canvas');
  canvas.width = Math.round(picture[0] * ratio);
  canvas.height = Math.round(picture[1] * ratio);
  paintShapes(canvas.getContext('2d'), picture, ratio);
  return canvas;
}

// Draws `image` with its top-left corner at (x, y) logical pixels of `context`, whose transform
// is `ratio` device pixels per logical pixel.
export function drawPicture(context, image, x, y, ratio, disabled) {
  const picture = pictureOf(image);
  if (!picture) return;
  const key = `${image}@${ratio}${disabled ? 'g' : ''}`;
  let canvas = drawn.get(key);
  if (!canvas) {
    canvas = pictureCanvas(picture, ratio);
    if (disabled) canvas = greyed(canvas, ratio);
    drawn.set(key, canvas);
  }
  context.drawImage(canvas, x, y, canvas.width / ratio, canvas.height / ratio);
}

// An artwork (the background, the icon, the hand pointer) drawn at `ratio`, or null.
export function artworkCanvas(artwork, ratio) {
  const picture = described.artwork[artwork];
  return picture ? pictureCanvas(picture, ratio) : null;
}

export const handHotSpot = () => described.handHotSpot;
