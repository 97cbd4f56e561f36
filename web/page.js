// The web page of QUORBIN: draws the window from the game core's control table and model, and
// gives the core every input through its click and press entries, which apply the reach rule.
// The game, its geometry and its texts live in the core; this script only paints and listens.
import QuorbinCore from './quorbin-core.js';
import { artworkCanvas, drawPicture, handHotSpot, pictureSize, setPictures } from './images.js';

const WIDTH = 776;
const HEIGHT = 374;
const driven = new URLSearchParams(location.search).has('driver');

// The window as the core starts it, which the page was built with: the first frame is drawn
// from it, and the core, whose bytes load meanwhile, is started once that frame is on its way.
const start = JSON.parse(document.getElementById('start').textContent);
const { table, fonts } = start;
let model = start.model;
setPictures(start.pictures);

// Roles of the control table, by number, as the page tells assistive technology.
const Role = { None: 0, Grouping: 1, PushButton: 2, RadioButton: 3, CheckBox: 4, StaticText: 5, Slider: 6, Indicator: 7 };
const Align = { Left: 0, Right: 1, Center: 2 };
const MouseButton = { Left: 1, Right: 2, Middle: 4 };
const Yellow = 0x00ffff;
const Artwork = { Background: 0, Icon: 1, HandPointer: 2 };
const Pointer = { Custom: 99 };

// The classic edges' colours, as the desktop draws them.
const Edge = { Highlight: '#ffffff', Light: '#e3e3e3', Shadow: '#808080', DarkShadow: '#000000' };

const css = (bgr) => '#' + [bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff].map((v) => v.toString(16).padStart(2, '0')).join('');

const windowElement = document.getElementById('window');
const canvas = document.getElementById('paint');
const live = document.getElementById('live');
const context = canvas.getContext('2d');

// ---- The accessible elements: one per drawn control, nested as the controls are ----

const elements = table.map(() => null);
for (const entry of table) {
  if (entry.kind === 'timer') continue;
  const element = document.createElement('div');
  element.className = 'control';
  element.dataset.name = entry.name;
  element.style.zIndex = String(table.length - entry.n); // earlier in its container lies in front
  switch (entry.role) {
    case Role.Grouping:
      element.classList.add('clip');
      element.setAttribute('role', table.some((e) => e.parent === entry.n && e.role === Role.RadioButton) ? 'radiogroup' : 'group');
      break;
    case Role.PushButton: element.setAttribute('role', 'button'); break;
    case Role.RadioButton: element.setAttribute('role', 'radio'); break;
    case Role.CheckBox: element.setAttribute('role', 'checkbox'); break;
    case Role.Slider: element.setAttribute('role', 'slider'); break;
    case Role.Indicator: element.setAttribute('aria-hidden', 'true'); break;
    default: element.classList.add('text');
  }
  if (entry.keySlot >= 0) element.tabIndex = entry.keySlot + 1;
  if (entry.hand) element.classList.add('hand');
  elements[entry.n] = element;
}
// Each container lists its controls as a reader meets them, as the desktop's tree does: from the
// top, left to right, and where two begin at one place the one behind first. The tree joins the
// window once the first frame is drawn.
const tree = document.createDocumentFragment();
for (const entry of [...table].reverse().sort((a, b) => model[a.n].rect[1] - model[b.n].rect[1]
  || model[a.n].rect[0] - model[b.n].rect[0])) {
  if (elements[entry.n]) (entry.parent >= 0 ? elements[entry.parent] : tree).appendChild(elements[entry.n]);
}

// A label that shows a value is named by its row's caption and its value; a slider by its caption.
function nameOf(entry) {
  const m = model[entry.n];
  if (entry.role === Role.Slider) return model[entry.caption].caption.trim();
  if (entry.kind === 'picture') return `DADO ${entry.index + 1}: ${m.face ? m.face : 'non lanciato'}`;
  if (entry.kind === 'label') {
    const value = m.caption.trim();
    if (entry.title < 0) return value;
    const row = captionOf(table[entry.title]);
    return value ? `${row}: ${value}` : row;
  }
  return captionOf(entry);
}

function captionOf(entry) {
  const m = model[entry.n];
  if (entry.kind === 'label') return m.caption.trim();
  if (entry.kind === 'button') return m.caption || m.tip;
  if (entry.kind === 'option') return m.caption;
  return '';
}

function updateElements() {
  // Taken first: a focused element that goes out of sight loses the focus while it changes.
  const focused = document.activeElement;
  for (const entry of table) {
    const element = elements[entry.n];
    if (!element) continue;
    const m = model[entry.n];
    const [left, top, width, height] = m.rect;
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    // Only what a player sees is in the tree; the keyboard reaches only that.
    // A panel stays in the tree while anything in it is seen.
    const seen = m.seen || (entry.role === Role.Grouping && model.slice(entry.n + 1, entry.end).some((c) => c.seen));
    element.style.visibility = m.shown ? '' : 'hidden';
    if (entry.role !== Role.Indicator) element.setAttribute('aria-hidden', seen ? 'false' : 'true');
    if (entry.keySlot >= 0) element.tabIndex = seen ? entry.keySlot + 1 : -1;
    const name = nameOf(entry);
    // A label's text is its content, unseen, since the canvas draws it; the others are named.
    if (entry.role === Role.StaticText) {
      if (element.textContent !== name) element.textContent = name;
    } else if (name && entry.role !== Role.Grouping && entry.role !== Role.Indicator) {
      element.setAttribute('aria-label', name);
    }
    if (entry.role === Role.RadioButton) element.setAttribute('aria-checked', String(m.value));
    if (entry.role === Role.CheckBox) element.setAttribute('aria-checked', String(m.back === Yellow));
    if (entry.role === Role.PushButton) element.setAttribute('aria-disabled', String(!m.enabled));
    if (entry.role === Role.Slider) {
      element.setAttribute('aria-valuemin', String(core._quorbin_slider_min(entry.n)));
      element.setAttribute('aria-valuemax', String(core._quorbin_slider_max(entry.n)));
      element.setAttribute('aria-valuenow', String(core._quorbin_slider_value(entry.n)));
    }
    if (entry.kind === 'button') {
      if (m.tip) element.title = m.tip; else element.removeAttribute('title');
    }
    if (!entry.hand && (entry.kind === 'button' || entry.kind === 'picture'))
      element.classList.toggle('hand', m.pointer === Pointer.Custom);
  }
  // The focus leaves a control that went out of sight for the first one the keyboard reaches.
  if (elements.includes(focused) && (focused.tabIndex < 0 || document.activeElement !== focused)) {
    const next = reachable()[0];
    if (next) next.focus(); else focused.blur();
  }
}

// The controls Tab reaches now, in reading order.
function reachable() {
  return table.filter((e) => e.keySlot >= 0 && model[e.n].seen && !(e.kind === 'button' && !model[e.n].enabled))
    .sort((a, b) => a.keySlot - b.keySlot).map((e) => elements[e.n]);
}

// ---- Painting ----

let ratio = 1;
let scale = 1;
let pressed = -1;     // the control a left press went to, drawn down while the button is a push button
let pressedByKey = false; // whether Space made that press, which the focus leaving it ends
let keyboardFocus = false;

// ---- Lines on whole device pixels, as the desktop draws its edges, outlines and rings ----

// Device pixels of a line one pixel wide: the whole device pixels the ratio holds, at least one (a
// ratio a hair below a whole number counts as it), so that every line is as wide on every side.
const lineWidth = () => Math.max(1, Math.floor(ratio + 1 / 64));

// The device pixels a fill of the rectangle (x, y, w, h) in the context's coordinates covers: each
// edge on the nearest device pixel boundary. Device rectangles are { x, y, w, h }.
function onDevice(x, y, w, h) {
  const m = context.getTransform();
  const left = Math.round(m.e + m.a * x), top = Math.round(m.f + m.d * y);
  return { x: left, y: top, w: Math.round(m.e + m.a * (x + w)) - left, h: Math.round(m.f + m.d * (y + h)) - top };
}
const shrunk = (r, by) => ({ x: r.x + by, y: r.y + by, w: r.w - 2 * by, h: r.h - 2 * by });
function intersected(a, b) {
  const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y);
  return { x, y, w: Math.min(a.x + a.w, b.x + b.w) - x, h: Math.min(a.y + a.h, b.y + b.h) - y };
}

// Runs `draw` with the context on device pixels.
function onPixels(draw) {
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  draw();
  context.restore();
}

function fill(x, y, w, h, colour) {
  if (w <= 0 || h <= 0) return;
  context.fillStyle = colour;
  context.fillRect(x, y, w, h);
}

// The control's w × h pixels filled on the device pixels they cover.
function fillControl(w, h, colour) {
  const r = onDevice(0, 0, w, h);
  onPixels(() => fill(r.x, r.y, r.w, r.h, colour));
}

// Clips the context to the device rectangle `r`, on whole device pixels.
function clipTo(r) {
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
function outline(r, width, colour) {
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
const raised = (w, h) => edge(w, h, [Edge.Highlight, Edge.DarkShadow, Edge.Light, Edge.Shadow]);
const pushed = (w, h) => edge(w, h, [Edge.DarkShadow, Edge.DarkShadow, Edge.Shadow, Edge.Shadow]);
const sunken = (w, h) => edge(w, h, [Edge.Shadow, Edge.Highlight, Edge.DarkShadow, Edge.Light]);
// The device pixels inside those two lines.
const insideEdge = (w, h) => shrunk(onDevice(0, 0, w, h), 2 * lineWidth());

// A grey outline with a white one a line further in and down: the groove of a frame.
function etched(w, h) {
  const outer = onDevice(0, 0, w, h);
  const line = lineWidth();
  onPixels(() => {
    outline({ x: outer.x, y: outer.y, w: outer.w - line, h: outer.h - line }, line, Edge.Shadow);
    outline({ x: outer.x + line, y: outer.y + line, w: outer.w - line, h: outer.h - line }, line, Edge.Highlight);
  });
}

// The focus ring, a white line round a black one, just inside the device rectangle `r`.
function focusRing(r) {
  const line = lineWidth();
  onPixels(() => { outline(r, line, '#ffffff'); outline(shrunk(r, line), line, '#000000'); });
}

// The ring round `content` (device pixels: a caption's ink, a picture) with a line of air between
// them on every side, within `bounds`: a side with no room for it lies along the edge of `bounds`.
function focusAround(content, bounds) {
  focusRing(intersected(shrunk(content, -3 * lineWidth()), bounds));
}

// The device pixels that writeLines(lines, colour, dx, dy) inks, found by writing the lines once
// more on a canvas of their own moved by whole device pixels, so that each glyph falls on the same
// pixels with the same smoothing.
function inkOnDevice(lines, role, dx = 0, dy = 0) {
  if (!lines.length) return null;
  context.font = fontOf(role);
  let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
  for (const l of lines) {
    const metrics = context.measureText(l.text);
    left = Math.min(left, l.x + dx - metrics.actualBoundingBoxLeft);
    right = Math.max(right, l.x + dx + metrics.actualBoundingBoxRight);
    top = Math.min(top, l.y + dy - metrics.actualBoundingBoxAscent);
    bottom = Math.max(bottom, l.y + dy + metrics.actualBoundingBoxDescent);
  }
  const m = context.getTransform();
  const around = {
    x: Math.floor(m.e + m.a * (left - 2)), y: Math.floor(m.f + m.d * (top - 2)),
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
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let y = 0; y < around.h; ++y) {
    for (let x = 0; x < around.w; ++x) {
      const p = 4 * (y * around.w + x);
      if (pixels[p] !== 255 || pixels[p + 1] !== 255 || pixels[p + 2] !== 255) {
        x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
      }
    }
  }
  return x1 < 0 ? null : { x: around.x + x0, y: around.y + y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

function fontOf(role) {
  const [heavy, size] = fonts[role];
  return heavy ? `900 ${size}px "Quorbin Heavy"` : `700 ${size}px "Quorbin Plain"`;
}

// A caption broken into lines at blanks to the width of its area, each placed by the alignment.
function layOut(caption, role, area, horizontal, vertical) {
  const [, , ascent, height] = fonts[role];
  context.font = fontOf(role);
  // A line breaks at a blank only after a word; leading blanks stay, as the desktop keeps them.
  const words = caption.split(' ');
  const lines = [];
  let line = words[0];
  for (const word of words.slice(1)) {
    const tried = `${line} ${word}`;
    if (line.trim() !== '' && word !== '' && context.measureText(tried).width > area.w) {
      lines.push(line);
      line = word;
    } else {
      line = tried;
    }
  }
  lines.push(line);
  const block = lines.length * height;
  const top = vertical === 'centre' ? area.y + Math.trunc((area.h - block) / 2) : area.y;
  return lines.map((t, n) => {
    const width = context.measureText(t).width;
    const left = horizontal === Align.Right ? area.x + area.w - width
      : horizontal === Align.Center ? area.x + (area.w - width) / 2 : area.x;
    return { text: t, x: left, y: top + n * height + ascent };
  });
}

function writeLines(lines, colour, dx = 0, dy = 0) {
  context.fillStyle = colour;
  for (const l of lines) context.fillText(l.text, l.x + dx, l.y + dy);
}

function paintControl(entry, m, focused) {
  const [, , w, h] = m.rect;
  switch (entry.kind) {
    case 'frame':
      fillControl(w, h, css(m.back));
      etched(w, h);
      break;
    case 'button': {
      fillControl(w, h, css(m.back));
      const down = pressed === entry.n && m.enabled;
      if (down) pushed(w, h); else raised(w, h);
      const shift = down ? 1 : 0;
      let content = null; // in device pixels, for the focus ring
      if (m.picture) {
        const [pw, ph] = pictureSize(m.picture);
        const at = onDevice(Math.trunc((w - pw) / 2) + shift, Math.trunc((h - ph) / 2) + shift, 0, 0);
        content = drawPicture(context, m.picture, at.x, at.y, ratio, !m.enabled);
      } else {
        const lines = layOut(m.caption, entry.font, { x: 3, y: 2, w: w - 6, h: h - 4 }, Align.Center, 'centre');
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
      if (entry.bordered) { const r = onDevice(0, 0, w, h); onPixels(() => outline(r, lineWidth(), '#000000')); }
      if (m.caption) {
        const area = entry.bordered ? { x: 2, y: 1, w: w - 4, h: h - 2 } : { x: 0, y: 0, w, h };
        writeLines(layOut(m.caption, entry.font, area, entry.align, 'top'), css(m.fore));
      }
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
        drawPicture(context, m.picture, inner.x, inner.y, ratio, false);
        context.restore();
      }
      if (focused) focusRing(shrunk(inner, 2 * lineWidth()));
      break;
    }
    case 'option': {
      fillControl(w, h, css(entry.background));
      const top = Math.trunc((h - 12) / 2);
      const cx = 2 + 6, cy = top + 6;
      const half = (r, from, colour) => {
        context.fillStyle = colour;
        context.beginPath();
        context.moveTo(cx, cy);
        context.arc(cx, cy, r, from, from + Math.PI, false);
        context.closePath();
        context.fill();
      };
      // The classic round mark: a sunken ring round a white well, a black dot when selected.
      half(6, Math.PI * 0.75, Edge.Shadow);
      half(6, -Math.PI * 0.25, Edge.Highlight);
      half(5, Math.PI * 0.75, Edge.DarkShadow);
      half(5, -Math.PI * 0.25, Edge.Light);
      context.fillStyle = '#ffffff';
      context.beginPath(); context.arc(cx, cy, 4, 0, 2 * Math.PI); context.fill();
      if (m.value) { context.fillStyle = '#000000'; context.beginPath(); context.arc(cx, cy, 2, 0, 2 * Math.PI); context.fill(); }
      const lines = layOut(m.caption, entry.font, { x: 18, y: 0, w: w - 19, h }, Align.Left, 'centre');
      writeLines(lines, css(entry.text));
      const ink = focused ? inkOnDevice(lines, entry.font) : null;
      if (ink) focusAround(ink, onDevice(0, 0, w, h));
      break;
    }
  }
}

// Back to front: the last control of each container first, each clipped to its container.
function paintRange(first, last) {
  const order = [];
  for (let n = first; n < last; n = table[n].end) order.push(n);
  for (const n of order.reverse()) {
    const entry = table[n];
    const m = model[n];
    if (entry.kind === 'timer' || !m.shown) continue;
    const [x, y, w, h] = m.rect;
    context.save();
    context.translate(x, y);
    clipTo(onDevice(0, 0, Math.max(0, w), h));
    const focusedHere = keyboardFocus && document.activeElement === elements[n];
    paintControl(entry, m, focusedHere);
    paintRange(n + 1, entry.end);
    // A slider's ring goes round its whole track; its fill in front draws the part it covers.
    const track = entry.role === Role.Indicator ? table.find((t) => t.fill === n) : entry.role === Role.Slider ? entry : null;
    if (track && keyboardFocus && document.activeElement === elements[track.n]) {
      const [tx, ty, tw, th] = model[track.n].rect;
      focusRing(onDevice(tx - x + 1, ty - y + 1, tw - 2, th - 2));
    }
    context.restore();
  }
}

function paint() {
  const width = Math.round(WIDTH * ratio), height = Math.round(HEIGHT * ratio);
  if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  // The frames cover the window, as on the desktop, which draws no picture of the form's own: the
  // white ground is never seen.
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, WIDTH, HEIGHT);
  context.textBaseline = 'alphabetic';
  paintRange(0, table.length);
}

// The hand pointer drawn for the screen's ratio, with its hot spot at the tip of the finger.
let handRatio = 0;
function showHand() {
  const deviceRatio = window.devicePixelRatio || 1;
  if (handRatio === deviceRatio) return;
  handRatio = deviceRatio;
  const hand = artworkCanvas(Artwork.HandPointer, deviceRatio);
  const [x, y] = handHotSpot();
  windowElement.style.setProperty('--hand',
    `-webkit-image-set(url(${hand.toDataURL()}) ${deviceRatio}x) ${x} ${y}, pointer`);
}

// The game's icon as the page's icon.
function showIcon() {
  const icon = artworkCanvas(Artwork.Icon, 1);
  const link = document.querySelector('link[rel=icon]');
  link.href = icon.toDataURL();
}

// A core that does not load leaves the window drawn but deaf to the player: the page says so.
function notLoaded() {
  const note = Object.assign(document.createElement('p'), { id: 'failed', textContent: 'CARICAMENTO NON RIUSCITO: RICARICA LA PAGINA' });
  note.setAttribute('role', 'alert');
  document.body.append(note);
  document.documentElement.dataset.failed = 'true';
}

// On a screen narrower than the window the whole window is scaled down to fit, and drawn at the
// resulting ratio.
function fit() {
  scale = Math.min(1, document.documentElement.clientWidth / WIDTH);
  windowElement.style.transform = scale < 1 ? `scale(${scale})` : '';
  document.body.style.height = scale < 1 ? `${Math.ceil(HEIGHT * scale)}px` : '';
  ratio = (window.devicePixelRatio || 1) * scale;
  paint();
}

// A resize or a move to another screen: the window and the hand pointer for what the screen is now.
function refit() {
  fit();
  showHand();
}

// A move to a screen of another ratio: the query is for the ratio now, asked anew after each
// change, so that every later move is heard too.
function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener?.('change', () => { refit(); watchRatio(); }, { once: true });
}
window.addEventListener('resize', refit);
watchRatio();
await Promise.all([document.fonts.load(fontOf(3)), document.fonts.load(fontOf(5))]);
fit();

// The core, started as the first frame shows it; what follows listens to the player.
await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
const core = await QuorbinCore().catch((error) => { notLoaded(); throw error; });
const text = (pointer) => core.UTF8ToString(pointer);
core._quorbin_start(driven ? 1 : 0);

// ---- Input: every event goes to the core, which lets it reach only what the mouse could ----

let hint = 0;
function refresh(delivered) {
  model = JSON.parse(text(core._quorbin_model()));
  updateElements();
  paint();
  if (!delivered) return;
  // The focus moves to where the next choice is, as on the desktop, before the texts are said.
  const next = core._quorbin_focus_next();
  const focused = document.activeElement;
  if (next >= 0 && elements[next] && elements.includes(focused) && elements[next] !== focused) elements[next].focus();
  const said = text(core._quorbin_spoken());
  if (said) {
    live.replaceChildren(...said.split('\n').map((s) => Object.assign(document.createElement('p'), { textContent: s })));
  }
  // One tick after each event keeps the hint as a millisecond timer would, and an untouched page
  // never wakes up.
  const interval = core._quorbin_timer();
  if (!driven && interval > 0) {
    clearTimeout(hint);
    hint = setTimeout(() => { hint = 0; core._quorbin_tick(); refresh(false); }, interval);
  }
}

// A press at window pixel (x, y), given to the label in front there.
function pressAt(x, y, button, shift) {
  const n = core._quorbin_front(x, y);
  if (n < 0) return;
  const [ax, ay] = model[n].at;
  refresh(core._quorbin_press(n, button, shift, x - ax, y - ay) !== 0);
}

function windowPoint(event) {
  const r = windowElement.getBoundingClientRect();
  return [Math.floor((event.clientX - r.left) / scale), Math.floor((event.clientY - r.top) / scale)];
}

const buttonOf = (event) => (event.button === 2 ? MouseButton.Right : event.button === 1 ? MouseButton.Middle : MouseButton.Left);
const shiftOf = (event) => (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);

windowElement.addEventListener('pointerdown', (event) => {
  keyboardFocus = false;
  const [x, y] = windowPoint(event);
  const n = core._quorbin_front(x, y);
  if (n < 0) return;
  const entry = table[n];
  if (entry.kind === 'label') {
    // A press on a slider with any button, at its X in twips.
    pressAt(x, y, buttonOf(event), shiftOf(event));
    event.preventDefault();
  } else if (event.button === 0) {
    pressed = n;
    pressedByKey = false;
    windowElement.setPointerCapture(event.pointerId);
    paint();
  }
});

windowElement.addEventListener('pointerup', (event) => {
  if (event.button !== 0 || pressed < 0) return;
  const was = pressed;
  pressed = -1;
  const [x, y] = windowPoint(event);
  const [ax, ay] = model[was].at;
  const [, , w, h] = model[was].rect;
  const inside = x >= ax && y >= ay && x < ax + w && y < ay + h;
  refresh(inside && core._quorbin_click(was) !== 0);
});

windowElement.addEventListener('pointercancel', () => { pressed = -1; paint(); });
windowElement.addEventListener('contextmenu', (event) => event.preventDefault());

// The click a player's Space gives: at the centre of the control, to whatever is in front there.
function clickCentre(n) {
  const [ax, ay] = model[n].at;
  const [, , w, h] = model[n].rect;
  const front = core._quorbin_front(ax + Math.floor(w / 2), ay + Math.floor(h / 2));
  refresh(front >= 0 && core._quorbin_click(front) !== 0);
}

function sliderKey(n, key) {
  const now = core._quorbin_slider_value(n);
  const min = core._quorbin_slider_min(n), max = core._quorbin_slider_max(n);
  const page = Math.max(1, Math.trunc((max - min) / 10));
  const next = { ArrowLeft: now - 1, ArrowDown: now - 1, ArrowRight: now + 1, ArrowUp: now + 1,
    PageDown: now - page, PageUp: now + page, Home: min, End: max }[key];
  if (next === undefined) return false;
  const px = core._quorbin_slider_pixel(n, Math.min(max, Math.max(min, next)));
  if (px >= 0 && next !== now) {
    // A press there as the mouse gives it: to the fill where the fill lies in front.
    const [ax, ay] = model[n].at;
    pressAt(ax + px, ay + Math.floor(model[n].rect[3] / 2), MouseButton.Left, 0);
  }
  return true;
}

windowElement.addEventListener('keydown', (event) => {
  const n = elements.indexOf(document.activeElement);
  if (event.key === 'Tab') return;
  if (n < 0) return;
  const entry = table[n];
  keyboardFocus = true;
  if (entry.role === Role.Slider && sliderKey(n, event.key)) { event.preventDefault(); return; }
  if (entry.role === Role.RadioButton && event.key.startsWith('Arrow')) {
    // The arrows choose the other option of the pair, as a click on it.
    const partner = table.find((e) => e.parent === entry.parent && e.role === Role.RadioButton && e.n !== n);
    if (partner && model[partner.n].seen) { elements[partner.n].focus(); clickCentre(partner.n); }
    event.preventDefault();
    return;
  }
  if (event.key === ' ') {
    event.preventDefault();
    if (!event.repeat && entry.role !== Role.Slider) { pressed = n; pressedByKey = true; paint(); }
  }
});

// Tab shows the focus from then on, the first press too, which comes from outside the window.
document.addEventListener('keydown', (event) => {
  if (event.key === 'Tab') { keyboardFocus = true; requestAnimationFrame(paint); }
}, true);

windowElement.addEventListener('keyup', (event) => {
  const n = elements.indexOf(document.activeElement);
  if (event.key !== ' ' || n < 0 || pressed !== n) return;
  pressed = -1;
  clickCentre(n);
});

windowElement.addEventListener('focusin', () => paint());
// The focus that a mouse press moves to its control leaves the press as it is.
windowElement.addEventListener('focusout', () => { if (pressed >= 0 && pressedByKey) pressed = -1; paint(); });

// What the first frame does not show follows it, so that the window is seen as soon as it can be:
// the controls for assistive technology and the keyboard, the page's icon and the hand pointer.
// The page is ready once they are there.
windowElement.append(tree);
updateElements();
showIcon();
showHand();

// The driver's hooks: the scripted dice, the timer's tick and the state line.
if (driven) {
  window.quorbinDriver = {
    table: table.map((e) => e.name),
    rect: (name) => { const e = table.find((t) => t.name === name); return e && e.kind !== 'timer' ? [...model[e.n].at, model[e.n].rect[2], model[e.n].rect[3]] : null; },
    rand: (values) => values.forEach((v) => core._quorbin_rand(v)),
    ranDry: () => core._quorbin_ran_dry() !== 0,
    tick: () => { core._quorbin_tick(); refresh(false); },
    stateLine: () => text(core._quorbin_state_line()),
    // Whether the core's window now is the one the page was built with and drew first.
    isAsBuilt: () => JSON.stringify(start) === JSON.stringify(JSON.parse(text(core._quorbin_snapshot()))),
  };
}
document.documentElement.dataset.ready = 'true';
