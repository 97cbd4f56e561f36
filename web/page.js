// The web page of QUORBIN, as it starts: draws the window from the game core's control table and
// model at the screen's ratio, starts the core once that first frame is on its way, then adds the
// accessible tree, the icon and the hand pointer and listens to the player. The game, its
// geometry, its names and its texts live in the core; the page's modules only paint and listen.
import QuorbinCore from './quorbin-core.js';
import { coreModule } from './core-bytes.js';
import { artworkCanvas, handHotSpot, setPictures } from './images.js';
import { HEIGHT, WIDTH, Artwork, FontRole, driven, start, table, now } from './start.js';
import { settled, tree, updateElements } from './tree.js';
import { paint } from './paint.js';
import { fontOf } from './captions.js';
import { asksBeforeLeaving, begin, listen, refresh } from './input.js';

setPictures(start.pictures);
const windowElement = document.getElementById('window');

// The hand pointer drawn for the screen's ratio, with its hot spot at the tip of the finger.
let handRatio = 0;
function showHand() {
  const deviceRatio = window.devicePixelRatio || 1;
  if (handRatio === deviceRatio) return;
  handRatio = deviceRatio;
  const hand = artworkCanvas(Artwork.HandPointer, deviceRatio);
  const [x, y] = handHotSpot();
  windowElement.style.setProperty(
    '--hand',
    `-webkit-image-set(url(${hand.toDataURL()}) ${deviceRatio}x) ${x} ${y}, pointer`,
  );
}

// The game's icon as the page's icon.
function showIcon() {
  const icon = artworkCanvas(Artwork.Icon, 1);
  const link = document.querySelector('link[rel=icon]');
  link.href = icon.toDataURL();
}

// A core that does not load leaves the window drawn but deaf to the player: the page says so.
function notLoaded() {
  const note = Object.assign(document.createElement('p'), {
    id: 'failed',
    textContent: 'CARICAMENTO NON RIUSCITO: RICARICA LA PAGINA',
  });
  note.setAttribute('role', 'alert');
  document.querySelector('main').append(note);
  delete document.documentElement.dataset.loading;
  document.documentElement.dataset.failed = 'true';
}

// The window's size is the page's (as large as the screen lets it be, up to its own); the canvas
// holds one pixel for each device pixel it covers. The browser counts those where it can (the
// device-pixel box of a ResizeObserver); elsewhere they are the device pixels between the canvas's
// edges as the page lies now, each edge on the pixel it falls nearest, whichever way that rounds
// the window's size times the ratio. A count more than a pixel away from the canvas's size at the
// screen's ratio now is not taken: DevTools' emulation of another ratio counts CSS pixels there,
// and tells the observer nothing when the ratio changes.
const canvas = document.getElementById('paint');
const layer = Object.assign(document.createElement('div'), { id: 'controls' });
let counted = null; // [width, height] in device pixels, as the browser last counted them
let drawable = false; // whether the fonts are there to draw the window with
function fit() {
  if (!drawable) return;
  const box = canvas.getBoundingClientRect();
  const deviceRatio = window.devicePixelRatio || 1;
  const across = (from, to) => Math.max(1, Math.round(to * deviceRatio) - Math.round(from * deviceRatio));
  const near = (pixels, size) => Math.abs(pixels - size * deviceRatio) <= 1;
  now.pixels =
    counted && near(counted[0], box.width) && near(counted[1], box.height)
      ? counted
      : [across(box.left, box.right), across(box.top, box.bottom)];
  now.ratio = (deviceRatio * box.width) / WIDTH;
  // The controls the keyboard and assistive technology reach lie in the window's own pixels,
  // scaled as the window is.
  const [x, y] = [box.width / WIDTH, box.height / HEIGHT];
  layer.style.transform = x === 1 && y === 1 ? '' : `scale(${x}, ${y})`;
  paint();
}
const observer = new ResizeObserver((entries) => {
  const size = entries.at(-1).devicePixelContentBoxSize?.[0];
  counted = size ? [size.inlineSize, size.blockSize] : null;
  fit();
});
try {
  observer.observe(canvas, { box: 'device-pixel-content-box' });
} catch {
  observer.observe(canvas);
}

// A resize or a move to another screen: the window and the hand pointer for what the screen is now.
function refit() {
  fit();
  showHand();
}

// A move to a screen of another ratio: the query is for the ratio now, asked anew after each
// change, so that every later move is heard too.
function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener?.(
    'change',
    () => {
      refit();
      watchRatio();
    },
    { once: true },
  );
}
window.addEventListener('resize', refit);
watchRatio();
// From the first frame on the window takes every press; those made before the core has started
// are kept, and given to it in order once it has.
document.documentElement.dataset.loading = 'true';
listen();
// Both faces, the heavy and the plain.
await Promise.all([FontRole.ArialBlack12, FontRole.SansSerif10Bold].map((role) => document.fonts.load(fontOf(role))));
drawable = true;
fit();
// The first frame takes the place of what the page says to a browser that never runs this script.
document.getElementById('served')?.remove();

// The core, started as the first frame shows it; what follows listens to the player.
await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
// The driver's page loads the driver's core, which adds the scripted dice and the state line; it
// is a file of its own, which players never fetch. Either is made from the module compiled
// meanwhile and started; a failure there fails the start.
const load = driven ? (await import('./quorbin-drive-core.js')).default : QuorbinCore;
let instanceFailed;
const instanced = new Promise((_, fail) => {
  instanceFailed = fail;
});
const core = await Promise.race([
  load({
    instantiateWasm(imports, take) {
      coreModule
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => take(instance, module)))
        .catch(instanceFailed);
      return {};
    },
  }),
  instanced,
]).catch((error) => {
  notLoaded();
  throw error;
});
const text = (pointer) => core.UTF8ToString(pointer);
core._quorbin_start(driven ? 1 : 0);

// What the first frame does not show follows it, so that the window is seen as soon as it can be:
// the controls for assistive technology and the keyboard, the page's icon and the hand pointer.
// The page is ready once they are there and the presses kept meanwhile have been given.
layer.append(tree);
windowElement.append(layer);
updateElements();
begin(core);
showIcon();
showHand();

// The driver's hooks: the scripted dice, the timer's tick and the state line.
if (driven) {
  window.quorbinDriver = {
    table: table.map((e) => e.name),
    rect: (name) => {
      const e = table.find((t) => t.name === name);
      return e && e.kind !== 'timer' ? [...now.model[e.n].at, now.model[e.n].rect[2], now.model[e.n].rect[3]] : null;
    },
    // Where the window lies on the page, in CSS pixels: [left, top, width, height].
    box: () => {
      const r = windowElement.getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    },
    // Whether leaving the page asks first.
    asksBeforeLeaving,
    rand: (values) => values.forEach((v) => core._quorbin_rand(v)),
    ranDry: () => core._quorbin_ran_dry() !== 0,
    tick: () => {
      core._quorbin_tick();
      refresh(false);
    },
    stateLine: () => text(core._quorbin_state_line()),
    // Whether the accessible tree has taken away all that went out of sight.
    settled,
    // The accessible names of the core's stops of Tab, in its order: the desktop's.
    tabStops: () =>
      now.model
        .filter((m) => m.tabStop >= 0)
        .sort((a, b) => a.tabStop - b.tabStop)
        .map((m) => m.accessibleName),
    // Whether the core's window now is the one the page was built with and drew first.
    isAsBuilt: () => JSON.stringify(start) === JSON.stringify(JSON.parse(text(core._quorbin_snapshot()))),
  };
}
delete document.documentElement.dataset.loading;
document.documentElement.dataset.ready = 'true';
// The moment on the page's timeline, for any browser's tools (and the start-up bench) to read.
performance.mark('quorbin-ready');
