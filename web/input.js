// Input: every event goes to the core, which lets it reach only what the mouse could; the model,
// the tree and the picture follow each one, and the focus moves where the core says.
import { MouseButton, Role, SliderKey, driven, table, now } from './start.js';
import { elements, updateElements } from './tree.js';
import { paint } from './paint.js';

const windowElement = document.getElementById('window');
const live = document.getElementById('live');
let core = null;
const text = (pointer) => core.UTF8ToString(pointer);

let hint = 0;
let byPointer = false; // whether a pointer pressed in the window since the last click
export function refresh(delivered) {
  now.model = JSON.parse(text(core._quorbin_model()));
  // The focus moves to where the next choice is, as on the desktop, before the texts are said,
  // and before what went out of sight leaves the tree.
  const next = delivered ? core._quorbin_focus_next() : -1;
  updateElements(() => {
    const focused = document.activeElement;
    if (next >= 0 && elements[next] && elements.includes(focused) && elements[next] !== focused) elements[next].focus();
  });
  paint();
  if (!delivered) return;
  const said = text(core._quorbin_spoken());
  if (said) {
    // The lines of one answer come in one paragraph, a line each, so that a screen reader says
    // them in their order: paragraphs added to the region side by side may be said in any.
    const answer = document.createElement('p');
    said.split('\n').forEach((s, k) => {
      if (k) answer.append(document.createElement('br'));
      answer.append(Object.assign(document.createElement('span'), { textContent: s }));
    });
    live.replaceChildren(answer);
  }
  // One tick after each event keeps the hint as a millisecond timer would, and an untouched page
  // never wakes up.
  const interval = core._quorbin_timer();
  if (!driven && interval > 0) {
    clearTimeout(hint);
    hint = setTimeout(() => {
      hint = 0;
      core._quorbin_tick();
      refresh(false);
    }, interval);
  }
}

// A press at window pixel (x, y), given to the label in front there.
function pressAt(x, y, button, shift) {
  const n = core._quorbin_front(x, y);
  if (n < 0) return;
  const [ax, ay] = now.model[n].at;
  refresh(core._quorbin_press(n, button, shift, x - ax, y - ay) !== 0);
}

function windowPoint(event) {
  const r = windowElement.getBoundingClientRect();
  return [Math.floor((event.clientX - r.left) / now.scale), Math.floor((event.clientY - r.top) / now.scale)];
}

const buttonOf = (event) =>
  event.button === 2 ? MouseButton.Right : event.button === 1 ? MouseButton.Middle : MouseButton.Left;
const shiftOf = (event) => (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);

// The click a player's Space gives: at the centre of the control, to whatever is in front there.
function clickCentre(n) {
  const [ax, ay] = now.model[n].at;
  const [, , w, h] = now.model[n].rect;
  const front = core._quorbin_front(ax + Math.floor(w / 2), ay + Math.floor(h / 2));
  refresh(front >= 0 && core._quorbin_click(front) !== 0);
}

// The page's names of a slider's keys, and the core's. The core moves the slider, by the press a
// mouse gives where the key's value lies.
const sliderKeys = {
  ArrowLeft: SliderKey.Left,
  ArrowRight: SliderKey.Right,
  ArrowDown: SliderKey.Down,
  ArrowUp: SliderKey.Up,
  PageDown: SliderKey.PageDown,
  PageUp: SliderKey.PageUp,
  Home: SliderKey.Home,
  End: SliderKey.End,
};

// From the core's start on, the window listens to the player.
export function listen(started) {
  core = started;
  windowElement.addEventListener('pointerdown', (event) => {
    if (event.button === 0) byPointer = true;
    now.keyboardFocus = false;
    const [x, y] = windowPoint(event);
    const n = core._quorbin_front(x, y);
    if (n < 0) return;
    const entry = table[n];
    if (entry.kind === 'label') {
      // A press on a slider with any button, at its X in twips.
      pressAt(x, y, buttonOf(event), shiftOf(event));
      event.preventDefault();
    } else if (event.button === 0) {
      now.pressed = n;
      now.pressedByKey = false;
      windowElement.setPointerCapture(event.pointerId);
      paint();
    }
  });

  windowElement.addEventListener('pointerup', (event) => {
    if (event.button !== 0 || now.pressed < 0) return;
    const was = now.pressed;
    now.pressed = -1;
    const [x, y] = windowPoint(event);
    const [ax, ay] = now.model[was].at;
    const [, , w, h] = now.model[was].rect;
    const inside = x >= ax && y >= ay && x < ax + w && y < ay + h;
    refresh(inside && core._quorbin_click(was) !== 0);
  });

  windowElement.addEventListener('pointercancel', () => {
    now.pressed = -1;
    paint();
  });

  // A click that no pointer made is an assistive technology's press (or the page's own): it
  // presses the control as a click at it would. A pointer's click has been given already.
  document.addEventListener(
    'click',
    (event) => {
      const pointer = byPointer;
      byPointer = false;
      const element = event.target instanceof Element ? event.target.closest('#window .control') : null;
      const n = elements.indexOf(element);
      if (pointer || n < 0 || table[n].role === Role.Slider) return;
      clickCentre(n);
    },
    true,
  );
  windowElement.addEventListener('contextmenu', (event) => event.preventDefault());

  windowElement.addEventListener('keydown', (event) => {
    const n = elements.indexOf(document.activeElement);
    if (event.key === 'Tab') return;
    if (n < 0) return;
    const entry = table[n];
    now.keyboardFocus = true;
    if (entry.role === Role.Slider && Object.hasOwn(sliderKeys, event.key)) {
      refresh(core._quorbin_slider_key(n, sliderKeys[event.key]) !== 0);
      event.preventDefault();
      return;
    }
    if (entry.role === Role.RadioButton && event.key.startsWith('Arrow')) {
      // The arrows choose the other option of the pair, as a click on it.
      const partner = table.find((e) => e.parent === entry.parent && e.role === Role.RadioButton && e.n !== n);
      if (partner && now.model[partner.n].seen) {
        elements[partner.n].focus();
        clickCentre(partner.n);
      }
      event.preventDefault();
      return;
    }
    // Enter presses a button at once, as on any web page; Space presses it down, and the click
    // comes as it is let go.
    if (event.key === 'Enter' && entry.role === Role.PushButton) {
      event.preventDefault();
      if (!event.repeat) clickCentre(n);
      return;
    }
    if (event.key === ' ') {
      event.preventDefault();
      if (!event.repeat && entry.role !== Role.Slider) {
        now.pressed = n;
        now.pressedByKey = true;
        paint();
      }
    }
  });

  // Tab shows the focus from then on, the first press too, which comes from outside the window.
  document.addEventListener(
    'keydown',
    (event) => {
      if (event.key === 'Tab') {
        now.keyboardFocus = true;
        requestAnimationFrame(paint);
      }
    },
    true,
  );

  windowElement.addEventListener('keyup', (event) => {
    const n = elements.indexOf(document.activeElement);
    if (event.key !== ' ' || n < 0 || now.pressed !== n) return;
    now.pressed = -1;
    clickCentre(n);
  });

  windowElement.addEventListener('focusin', () => paint());
  // The focus that a mouse press moves to its control leaves the press as it is.
  windowElement.addEventListener('focusout', () => {
    if (now.pressed >= 0 && now.pressedByKey) now.pressed = -1;
    paint();
  });
}
