// The web page of QUORBIN, as it starts: draws the window from the game core's control table and
// model at the screen's ratio, starts the core once that first frame is on its way, then adds the
// accessible tree, the icon and the hand pointer and listens to the player. The game, its
// geometry, its names and its texts live in the core; the page's modules only paint and listen.
import QuorbinCore from './quorbin-core.js';
import { artworkCanvas, handHotSpot, setPictures } from './images.js';
import { HEIGHT, WIDTH, Artwork, FontRole, driven, start, table, now } from './start.js';
import { settled, tree, updateElements } from './tree.js';
import { paint } from './paint.js';
import { fontOf } from './captions.js';
import { listen, refresh } from './input.js';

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
  document.documentElement.dataset.failed = 'true';
}

// On a screen narrower than the window the whole window is scaled down to fit, and drawn at the
// resulting ratio.
function fit() {
  now.scale = Math.min(1, document.documentElement.clientWidth / WIDTH);
  windowElement.style.transform = now.scale < 1 ? `scale(${now.scale})` : '';
  // The window keeps its own size in the layout: the name below follows what is seen of it.
  windowElement.style.marginBottom = now.scale < 1 ? `${Math.ceil(HEIGHT * now.scale) - HEIGHT}px` : '';
  now.ratio = (window.devicePixelRatio || 1) * now.scale;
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
// Both faces, the heavy and the plain.
await Promise.all([FontRole.ArialBlack12, FontRole.SansSerif10Bold].map((role) => document.fonts.load(fontOf(role))));
fit();

// The core, started as the first frame shows it; what follows listens to the player.
await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
const core = await QuorbinCore().catch((error) => {
  notLoaded();
  throw error;
});
const text = (pointer) => core.UTF8ToString(pointer);
core._quorbin_start(driven ? 1 : 0);
listen(core);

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
    rect: (name) => {
      const e = table.find((t) => t.name === name);
      return e && e.kind !== 'timer' ? [...now.model[e.n].at, now.model[e.n].rect[2], now.model[e.n].rect[3]] : null;
    },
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
document.documentElement.dataset.ready = 'true';
