// The web page of QUORBIN: draws the window from the game core's control table and model, and
// gives the core every input through its click and press entries, which apply the reach rule.
// The game, its geometry and its texts live in the core; this script only paints and listens.
import QuorbinCore from './quorbin-core.js';
import { artworkCanvas, drawPicture, handHotSpot, pictureSize, setPictures } from './images.js';

const WIDTH = 776;
const HEIGHT = 374;
const driven = new URLSearchParams(location.search).has('driver');

const core = await QuorbinCore();
const text = (pointer) => core.UTF8ToString(pointer);
core._quorbin_start(driven ? 1 : 0);
const table = JSON.parse(text(core._quorbin_table()));
const fonts = JSON.parse(text(core._quorbin_fonts()));
let model = JSON.parse(text(core._quorbin_model()));
setPictures(JSON.parse(text(core._quorbin_pictures())));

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
  (entry.parent >= 0 ? elements[entry.parent] : windowElement).appendChild(element);
  elements[entry.n] = element;
}

// A label that shows a value is named by its row's caption and its value; a slider by its caption.
function nameOf(entry) {
  const m = model[entry.n];
  if (entry.role === Role.Slider) return model[entry.caption].caption.trim();
  if (entry.kind === 'picture') {
    const face = m.picture >= 1 && m.picture <= 12 ? String((m.picture - 1) % 6 + 1) : 'non lanciato';
    return `DADO ${entry.index + 1}: ${face}`;
  }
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
  const focused = document.activeElement;
  if (focused && focused.tabIndex < 0 && elements.includes(focused)) {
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
let background = null;
let scale = 1;
let pressed = -1;     // the control a left press went to, drawn down while the button is a push button
let keyboardFocus = false;

function box(x, y, w, h, topLeft, bottomRight) {
  context.fillStyle = topLeft;
  context.fillRect(x, y, w - 1, 1);
  context.fillRect(x, y, 1, h - 1);
  context.fillStyle = bottomRight;
  context.fillRect(x, y + h - 1, w, 1);
  context.fillRect(x + w - 1, y, 1, h);
}
const raised = (w, h) => { box(0, 0, w, h, Edge.Highlight, Edge.DarkShadow); box(1, 1, w - 2, h - 2, Edge.Light, Edge.Shadow); };
const pushed = (w, h) => { box(0, 0, w, h, Edge.DarkShadow, Edge.DarkShadow); box(1, 1, w - 2, h - 2, Edge.Shadow, Edge.Shadow); };
const sunken = (w, h) => { box(0, 0, w, h, Edge.Shadow, Edge.Highlight); box(1, 1, w - 2, h - 2, Edge.DarkShadow, Edge.Light); };
function outline(x, y, w, h, colour) {
  context.fillStyle = colour;
  context.fillRect(x, y, w, 1);
  context.fillRect(x, y + h - 1, w, 1);
  context.fillRect(x, y, 1, h);
  context.fillRect(x + w - 1, y, 1, h);
}
const focusRing = (x, y, w, h) => { outline(x, y, w, h, '#ffffff'); outline(x + 1, y + 1, w - 2, h - 2, '#000000'); };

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
      context.fillStyle = css(m.back);
      context.fillRect(0, 0, w, h);
      outline(0, 0, w - 1, h - 1, Edge.Shadow);
      outline(1, 1, w - 1, h - 1, Edge.Highlight);
      break;
    case 'button': {
      context.fillStyle = css(m.back);
      context.fillRect(0, 0, w, h);
      const down = pressed === entry.n && m.enabled;
      if (down) pushed(w, h); else raised(w, h);
      const shift = down ? 1 : 0;
      if (m.picture) {
        const [pw, ph] = pictureSize(m.picture);
        drawPicture(context, m.picture, Math.trunc((w - pw) / 2) + shift, Math.trunc((h - ph) / 2) + shift, ratio, !m.enabled);
      } else {
        const lines = layOut(m.caption, entry.font, { x: 3, y: 2, w: w - 6, h: h - 4 }, Align.Center, 'centre');
        if (m.enabled) writeLines(lines, css(entry.text), shift, shift);
        else { writeLines(lines, Edge.Highlight, 1, 1); writeLines(lines, Edge.Shadow); }
      }
      if (focused) focusRing(4, 4, w - 8, h - 8);
      break;
    }
    case 'label': {
      if (w <= 0) break;
      context.fillStyle = css(m.back);
      context.fillRect(0, 0, w, h);
      if (entry.bordered) outline(0, 0, w, h, '#000000');
      if (m.caption) {
        const area = entry.bordered ? { x: 2, y: 1, w: w - 4, h: h - 2 } : { x: 0, y: 0, w, h };
        writeLines(layOut(m.caption, entry.font, area, entry.align, 'top'), css(m.fore));
      }
      break;
    }
    case 'picture': {
      sunken(w, h);
      context.fillStyle = css(m.back);
      context.fillRect(2, 2, w - 4, h - 4);
      if (m.picture) {
        context.save();
        context.beginPath();
        context.rect(2, 2, w - 4, h - 4);
        context.clip();
        drawPicture(context, m.picture, 2, 2, ratio, false);
        context.restore();
      }
      if (focused) focusRing(4, 4, w - 8, h - 8);
      break;
    }
    case 'option': {
      context.fillStyle = css(entry.background);
      context.fillRect(0, 0, w, h);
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
      if (focused && lines.length) {
        const [, , ascent, height] = fonts[entry.font];
        const width = Math.max(...lines.map((l) => context.measureText(l.text).width));
        const x = Math.max(0, Math.floor(lines[0].x) - 3), y = Math.max(0, lines[0].y - ascent - 2);
        focusRing(x, y, Math.min(w - x, Math.ceil(width) + 6), Math.min(h - y, lines.length * height + 4));
      }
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
    context.beginPath();
    context.rect(0, 0, Math.max(0, w), h);
    context.clip();
    const focusedHere = keyboardFocus && document.activeElement === elements[n];
    paintControl(entry, m, focusedHere);
    paintRange(n + 1, entry.end);
    // A slider's ring goes round its whole track; its fill in front draws the part it covers.
    const track = entry.role === Role.Indicator ? table.find((t) => t.fill === n) : entry.role === Role.Slider ? entry : null;
    if (track && keyboardFocus && document.activeElement === elements[track.n]) {
      const [tx, ty, tw, th] = model[track.n].rect;
      focusRing(tx - x + 1, ty - y + 1, tw - 2, th - 2);
    }
    context.restore();
  }
}

function paint() {
  const width = Math.round(WIDTH * ratio), height = Math.round(HEIGHT * ratio);
  if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  // The frames cover the window; the white ground and the background picture are never seen.
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, WIDTH, HEIGHT);
  if (background?.ratio !== ratio) background = { ratio, canvas: artworkCanvas(Artwork.Background, ratio) };
  if (background.canvas) context.drawImage(background.canvas, 0, 0, background.canvas.width / ratio, background.canvas.height / ratio);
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

// On a screen narrower than the window the whole window is scaled down to fit, and drawn at the
// resulting ratio.
function fit() {
  scale = Math.min(1, document.documentElement.clientWidth / WIDTH);
  windowElement.style.transform = scale < 1 ? `scale(${scale})` : '';
  document.body.style.height = scale < 1 ? `${Math.ceil(HEIGHT * scale)}px` : '';
  ratio = (window.devicePixelRatio || 1) * scale;
  showHand();
  paint();
}

// ---- Input: every event goes to the core, which lets it reach only what the mouse could ----

let hint = 0;
function refresh(delivered) {
  model = JSON.parse(text(core._quorbin_model()));
  updateElements();
  paint();
  if (!delivered) return;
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
  if (event.key === 'Tab') { keyboardFocus = true; requestAnimationFrame(paint); return; }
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
    if (!event.repeat && entry.role !== Role.Slider) { pressed = n; paint(); }
  }
});

windowElement.addEventListener('keyup', (event) => {
  const n = elements.indexOf(document.activeElement);
  if (event.key !== ' ' || n < 0 || pressed !== n) return;
  pressed = -1;
  clickCentre(n);
});

windowElement.addEventListener('focusin', () => paint());
windowElement.addEventListener('focusout', () => { if (pressed >= 0 && !driven) pressed = -1; paint(); });

window.addEventListener('resize', fit);
matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener?.('change', fit);

await document.fonts.load(fontOf(3));
await document.fonts.load(fontOf(5));
updateElements();
showIcon();
fit();

// The driver's hooks: the scripted dice, the timer's tick and the state line.
if (driven) {
  window.quorbinDriver = {
    table: table.map((e) => e.name),
    rect: (name) => { const e = table.find((t) => t.name === name); return e && e.kind !== 'timer' ? [...model[e.n].at, model[e.n].rect[2], model[e.n].rect[3]] : null; },
    rand: (values) => values.forEach((v) => core._quorbin_rand(v)),
    ranDry: () => core._quorbin_ran_dry() !== 0,
    tick: () => { core._quorbin_tick(); refresh(false); },
    stateLine: () => text(core._quorbin_state_line()),
  };
}
document.documentElement.dataset.ready = 'true';
