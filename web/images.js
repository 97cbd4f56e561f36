// The window's pictures from their one description, each painted afresh by pictures.js at the
// device pixel ratio and kept for that ratio.
import { drawPicture as paint } from './pictures.js';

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

// The picture drawn at `ratio` device pixels per logical pixel, as a canvas of that many pixels.
function pictureCanvas(picture, ratio) {
  const canvas = document.createElement('canvas');
  canvas.width = Math.round(picture[0] * ratio);
  canvas.height = Math.round(picture[1] * ratio);
  paint(canvas.getContext('2d'), picture, ratio);
  return canvas;
}

// A picture as a disabled button shows it: its dark pixels grey over a white copy one device
// pixel step down and right.
function greyed(source, ratio) {
  const w = source.width,
    h = source.height;
  const input = source.getContext('2d').getImageData(0, 0, w, h).data;
  const layer = (colour) => {
    const out = new ImageData(w, h);
    for (let p = 0; p < w * h * 4; p += 4) {
      const gray = (input[p] * 11 + input[p + 1] * 16 + input[p + 2] * 5) >> 5;
      if (input[p + 3] > 127 && gray < 224) out.data.set([...colour, 255], p);
    }
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    canvas.getContext('2d').putImageData(out, 0, 0);
    return canvas;
  };
  const result = document.createElement('canvas');
  result.width = w;
  result.height = h;
  const step = Math.max(1, Math.round(ratio));
  result.getContext('2d').drawImage(layer([255, 255, 255]), step, step);
  result.getContext('2d').drawImage(layer([128, 128, 128]), 0, 0);
  return result;
}

// Draws `image` drawn at `ratio` with its top-left pixel on device pixel (x, y) of `context`, one
// of its pixels on one device pixel, never scaled.
export function drawPicture(context, image, x, y, ratio, disabled) {
  const picture = pictureOf(image);
  if (!picture) return null;
  const key = `${image}@${ratio}${disabled ? 'g' : ''}`;
  let canvas = drawn.get(key);
  if (!canvas) {
    canvas = pictureCanvas(picture, ratio);
    if (disabled) canvas = greyed(canvas, ratio);
    drawn.set(key, canvas);
  }
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.drawImage(canvas, x, y);
  context.restore();
  return { x, y, w: canvas.width, h: canvas.height };
}

// An artwork (the background, the icon, the hand pointer) drawn at `ratio`, or null.
export function artworkCanvas(artwork, ratio) {
  const picture = described.artwork[artwork];
  return picture ? pictureCanvas(picture, ratio) : null;
}

export const handHotSpot = () => described.handHotSpot;
