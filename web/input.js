// Input: every event goes to the core, which lets it reach only what the mouse could; the model,
// the tree and the picture follow each one, and the focus moves where the core says.
import { HEIGHT, WIDTH, Key, KeyDoes, MouseButton, Role, driven, table, now } from './start.js';
import { elements, redescribe, updateElements } from './tree.js';
import { paint } from './paint.js';

const windowElement = document.getElementById('window');
const live = document.getElementById('live');
let core = null;
const text = (pointer) => core.UTF8ToString(pointer);

let byPointer = false; // whether a pointer pressed in the window since the last click
let modelText = ''; // the model as the core last wrote it
// Brings the page up to the core after an event (`delivered` where a handler ran): the model, the
// tree, the picture of what changed and what is said, once for each event. The hint timer's tick
// that the desktop's millisecond timer gives after each event is given here at once, in the same
// update: no second pass a millisecond later, and an untouched page never wakes up.
export function refresh(delivered) {
  if (delivered && !driven && core._quorbin_timer() > 0) core._quorbin_tick();
  const written = text(core._quorbin_model());
  if (written !== modelText) {
    modelText = written;
    now.model = JSON.parse(written);
  }
  // The focus moves to where the next choice is, as on the desktop, before the texts are said,
  // and before what went out of sight leaves the tree.
  const next = delivered ? core._quorbin_focus_next() : -1;
  const said = delivered ? text(core._quorbin_spoken()) : '';
  // The caret goes with the focus: one left in a control that leaves the tree (EXIT) would fall
  // back to the end of the controls, and Orca 48 would read on from there.
  updateElements(() => {
    const focused = document.activeElement;
    if (next >= 0 && elements[next] && elements.includes(focused) && elements[next] !== focused) {
      elements[next].focus();
      document.getSelection()?.collapse(elements[next], 0);
    }
  }, said);
  paint();
  guardLeaving();
  if (said) {
    // The lines of one answer go straight into the live region, a line each, in one change, so
    // that a screen reader says them in their order; in the region itself, as Orca 48 drops a
    // text that comes soon after another unless the element it lands in is live.
    const lines = [];
    said.split('\n').forEach((s, k) => {
      if (k) lines.push(document.createElement('br'));
      lines.push(Object.assign(document.createElement('span'), { textContent: s }));
    });
    live.replaceChildren(...lines);
  }
}

// Leaving the page while a game is under way, which the core knows, asks first; at any other time
// it does not, and the page keeps no handler that would slow the browser's leaving.
const askFirst = (event) => {
  event.preventDefault();
  event.returnValue = '';
};
let asking = false;
export const asksBeforeLeaving = () => asking;
function guardLeaving() {
  const inGame = core._quorbin_in_progress() !== 0;
  if (inGame === asking) return;
  asking = inGame;
  if (inGame) window.addEventListener('beforeunload', askFirst);
  else window.removeEventListener('beforeunload', askFirst);
}

// A press at window pixel (x, y), given to the label in front there.
function pressAt(x, y, button, shift) {
  const n = core._quorbin_front(x, y);
  if (n < 0) return;
  const [ax, ay] = now.model[n].at;
  refresh(core._quorbin_press(n, button, shift, x - ax, y - ay) !== 0);
}

// The window pixel under the pointer, wherever the window lies and however it is scaled.
function windowPoint(event) {
  const r = windowElement.getBoundingClientRect();
  return [
    Math.floor(((event.clientX - r.left) * WIDTH) / r.width),
    Math.floor(((event.clientY - r.top) * HEIGHT) / r.height),
  ];
}

const buttonOf = (event) =>
  event.button === 2 ? MouseButton.Right : event.button === 1 ? MouseButton.Middle : MouseButton.Left;
const shiftOf = (event) => (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);

// A pointer's press or release as the core takes it: where in the window, which button, which
// modifiers, which pointer. Taken as it happens, so that one kept for later still says where it was.
const pressOf = (event) => ({
  point: windowPoint(event),
  left: event.button === 0,
  button: buttonOf(event),
  shift: shiftOf(event),
  pointerId: event.pointerId,
  kept: false,
});

// A press: on a slider with any button, at its X in twips; on another control with the left button,
// drawn down until it is let go. Returns whether it went to a slider.
function pressDown(press) {
  const [x, y] = press.point;
  const n = core._quorbin_front(x, y);
  if (n < 0) return false;
  if (table[n].kind === 'label') {
    pressAt(x, y, press.button, press.shift);
    return true;
  }
  if (press.left) {
    now.pressed = n;
    now.pressedByKey = false;
    // A press kept from before the core started may come from a pointer already lifted: its
    // release, kept too or still to come, finds the window as a touch's does, where it began.
    if (!press.kept) windowElement.setPointerCapture(press.pointerId);
    paint();
  }
  return false;
}

// A release of the left button: a click on the control it was pressed on, if it is still over it.
function letGo(press) {
  if (!press.left || now.pressed < 0) return;
  const was = now.pressed;
  now.pressed = -1;
  const [x, y] = press.point;
  refresh(core._quorbin_release(was, x, y) !== 0);
}

function cancelled() {
  now.pressed = -1;
  paint();
}

// The click a player's Space gives: at the centre of the control, to whatever is in front there.
function clickCentre(n) {
  const [ax, ay] = now.model[n].at;
  const [, , w, h] = now.model[n].rect;
  const front = core._quorbin_front(ax + Math.floor(w / 2), ay + Math.floor(h / 2));
  refresh(front >= 0 && core._quorbin_click(front) !== 0);
}

// A key as the core's table of keys names it: Space for " ", a letter in capitals. A key held
// with Ctrl, Alt or Meta has no name there, and is the browser's.
const keyOf = (event) => (event.key === ' ' ? 'Space' : event.key.length === 1 ? event.key.toUpperCase() : event.key);
const keyName = (event) => (event.ctrlKey || event.altKey || event.metaKey ? '' : keyOf(event));
let heldKey = ''; // the key that holds the pressed control down, whose release clicks it

// The presses and releases made before the core started, in order.
const kept = [];

// From the page's start on, the window listens to the player; what a pointer does before the core
// has started is kept for it.
export function listen() {
  windowElement.addEventListener('pointerdown', (event) => {
    if (event.button === 0) byPointer = true;
    now.keyboardFocus = false;
    const press = pressOf(event);
    if (!core) {
      kept.push(() => pressDown({ ...press, kept: true }));
      // Only a slider takes another button than the left, and nothing else it does is wanted.
      if (!press.left) event.preventDefault();
    } else if (pressDown(press)) {
      event.preventDefault();
    }
  });

  windowElement.addEventListener('pointerup', (event) => {
    const press = pressOf(event);
    if (!core) kept.push(() => letGo(press));
    else letGo(press);
  });

  windowElement.addEventListener('pointercancel', () => {
    if (!core) kept.push(cancelled);
    else cancelled();
  });

  // A click that no pointer made is an assistive technology's press (or the page's own): it
  // presses the control as a click at it would. A pointer's click has been given already.
  document.addEventListener(
    'click',
    (event) => {
      const pointer = byPointer;
      byPointer = false;
      if (!core) return;
      const element = event.target instanceof Element ? event.target.closest('#window .control') : null;
      const n = elements.indexOf(element);
      if (pointer || n < 0 || table[n].role === Role.Slider) return;
      clickCentre(n);
    },
    true,
  );
  windowElement.addEventListener('contextmenu', (event) => event.preventDefault());

  // Each key does what the core's table of keys says, at the control with the focus.
  windowElement.addEventListener('keydown', (event) => {
    const n = elements.indexOf(document.activeElement);
    if (event.key === 'Tab') return;
    if (n < 0) return;
    now.keyboardFocus = true;
    const key = Key[keyName(event)];
    if (key === undefined) return;
    event.preventDefault();
    const action = core._quorbin_key(n, key);
    if (action < 0) return;
    const [does, target, step] = [action & 255, (action >> 8) & 255, action >> 16];
    if (does === KeyDoes.SliderStep) {
      refresh(core._quorbin_slider_key(target, step) !== 0);
      return;
    }
    // A key held down repeats only a slider's step.
    if (event.repeat) return;
    if (does === KeyDoes.Hold) {
      // Held, the control is drawn down, and the click comes as the key is let go.
      now.pressed = target;
      now.pressedByKey = true;
      heldKey = keyOf(event);
      paint();
    } else {
      if (does === KeyDoes.OtherOption) elements[target].focus();
      clickCentre(target);
    }
  });

  // Tab shows the focus from then on, the first press too, which comes from outside the window
  // (where WebKit may name Shift+Tab's key "Unidentified", its code still "Tab").
  document.addEventListener(
    'keydown',
    (event) => {
      if (event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab')) {
        now.keyboardFocus = true;
        // Before the core has started no control in the window takes the focus.
        if (core) requestAnimationFrame(paint);
      }
    },
    true,
  );

  windowElement.addEventListener('keyup', (event) => {
    const n = elements.indexOf(document.activeElement);
    if (keyOf(event) !== heldKey || n < 0 || now.pressed !== n || !now.pressedByKey) return;
    now.pressed = -1;
    clickCentre(n);
  });

  windowElement.addEventListener('focusin', () => paint());
  // The focus that a mouse press moves to its control leaves the press as it is.
  windowElement.addEventListener('focusout', () => {
    if (now.pressed >= 0 && now.pressedByKey) now.pressed = -1;
    redescribe();
    paint();
  });
}

// The core has started: the presses kept meanwhile are given to it in order, and from now on each
// goes to it as it comes.
export function begin(started) {
  core = started;
  for (const given of kept.splice(0)) given();
  guardLeaving();
}
