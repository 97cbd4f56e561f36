// The accessible tree: one element per drawn control, nested as the controls are, named, checked
// and valued as the core says, and reached by Tab at the stops the core gives.
import { Pointer, Role, same, table, now } from './start.js';

export const elements = table.map(() => null);
for (const entry of table) {
  if (entry.kind === 'timer') continue;
  const element = document.createElement('div');
  element.className = 'control';
  element.dataset.name = entry.name;
  element.style.zIndex = String(table.length - entry.n); // earlier in its container lies in front
  switch (entry.role) {
    case Role.Grouping:
      element.classList.add('clip');
      element.setAttribute(
        'role',
        table.some((e) => e.parent === entry.n && e.role === Role.RadioButton) ? 'radiogroup' : 'group',
      );
      break;
    case Role.PushButton:
      element.setAttribute('role', 'button');
      break;
    case Role.RadioButton:
      element.setAttribute('role', 'radio');
      break;
    case Role.CheckBox:
      element.setAttribute('role', 'checkbox');
      break;
    case Role.Slider:
      element.setAttribute('role', 'slider');
      break;
    case Role.Indicator:
      element.setAttribute('aria-hidden', 'true');
      break;
    default:
      element.classList.add('text');
  }
  if (entry.keySlot >= 0) element.tabIndex = -1;
  if (entry.keys) element.setAttribute('aria-keyshortcuts', entry.keys);
  if (entry.hand) element.classList.add('hand');
  elements[entry.n] = element;
}
// Each container lists its controls as a reader meets them, in the core's reading order, which
// follows Tab. The tree joins the window once the first frame is drawn.
export const tree = document.createDocumentFragment();
for (const entry of [...table].sort((a, b) => a.reading - b.reading)) {
  if (elements[entry.n]) (entry.parent >= 0 ? elements[entry.parent] : tree).appendChild(elements[entry.n]);
}

// Whether each control was in the tree when it was last brought up to date, and the model then.
let wasSeen = null;
let modelBefore = null;

// The last update's taking away, while it waits; how long it waits after the focus moved. A
// screen reader hears of the new focus some time after the key (Firefox tells it 40 to 70 ms
// after), and one whose focus was in what is taken away before then says nothing of the new one.
let pendingHide = null;
const LEAVING_MS = 150;
// Whether the tree is all that the core's model says, nothing left to take away.
export const settled = () => pendingHide === null;

// Brings the tree up to what the core's model says, in two steps: first every control that is in
// sight now is shown, and `moveFocus` (if given) moves the focus; only then does what went out of
// sight leave the tree and what Tab passes by for good lose its stop, so that the focus never sits
// in what is taken away. When the focus moved, that waits for a later frame, LEAVING_MS on:
// Chromium tells a screen reader of one frame's changes together, the removals first, and Orca,
// whose focus was in what is removed, would then take the new focus as already known and say
// nothing of it. `said` is what the update gives the live region to say, if anything.
export function updateElements(moveFocus, said = '') {
  pendingHide?.();
  updating = true;
  const { model } = now;
  const focusedBefore = document.activeElement;
  const hidden = [];
  const untabbed = [];
  const described = [];
  const seenNow = table.map(
    (entry) =>
      model[entry.n].seen || (entry.role === Role.Grouping && model.slice(entry.n + 1, entry.end).some((c) => c.seen)),
  );
  for (const entry of table) {
    let element = elements[entry.n];
    if (!element) continue;
    const m = model[entry.n];
    const seen = seenNow[entry.n];
    if (m.accessibleDescription !== undefined) {
      descriptionOf[entry.n] = m.accessibleDescription;
      described.push(entry.n);
    }
    // A control the model leaves as it was, in sight or out of it as it was, keeps its element.
    if (wasSeen && wasSeen[entry.n] === seen && same(modelBefore[entry.n], m)) continue;
    // A control that comes back into sight is a new element, as the desktop gives it a new
    // accessible object: a screen reader may keep what it last knew of the old one (a category
    // used in the last game heard as unavailable).
    if (seen && wasSeen && !wasSeen[entry.n]) {
      const fresh = element.cloneNode(false);
      fresh.append(...element.childNodes);
      element.replaceWith(fresh);
      elements[entry.n] = element = fresh;
    }
    const [left, top, width, height] = m.rect;
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    // Only what a player sees is in the tree. Tab stops where the core says, in its order, which
    // is the tree's; the other option of a pair takes the focus from the arrows, and a control Tab
    // passes by for good (a used category) takes none.
    if (seen || entry.role === Role.Indicator) show(entry, element, m);
    else hidden.push(entry.n);
    if (entry.keySlot >= 0) {
      if (m.tabStop >= 0) element.tabIndex = 0;
      else if (seen && entry.role === Role.RadioButton) element.tabIndex = -1;
      else untabbed.push(element);
    }
    const name = m.accessibleName;
    // A label's text is its content, unseen, since the canvas draws it; the others are named.
    if (entry.role === Role.StaticText) {
      if (element.textContent !== name) element.textContent = name;
    } else if (name && entry.role !== Role.Grouping && entry.role !== Role.Indicator) {
      element.setAttribute('aria-label', name);
    }
    if (entry.role === Role.RadioButton) element.setAttribute('aria-checked', m.value ? 'true' : 'false');
    if (entry.role === Role.CheckBox) element.setAttribute('aria-checked', m.checked ? 'true' : 'false');
    if (entry.role === Role.PushButton) element.setAttribute('aria-disabled', m.enabled ? 'false' : 'true');
    if (entry.role === Role.Slider) {
      const [minimum, maximum, value] = m.slider;
      element.setAttribute('aria-valuemin', String(minimum));
      element.setAttribute('aria-valuemax', String(maximum));
      element.setAttribute('aria-valuenow', String(value));
    }
    if (entry.kind === 'button') {
      if (m.tip) element.title = m.tip;
      else element.removeAttribute('title');
    }
    if (!entry.hand && (entry.kind === 'button' || entry.kind === 'picture'))
      element.classList.toggle('hand', m.pointer === Pointer.Custom);
  }
  if (said) saying = said.split('\n');
  // A description that changes as the focus comes to its button waits with the taking away: the
  // button is heard with its name first, then with the new text, each once.
  const focusBound = moveFocus ? described : [];
  for (const n of described) if (!focusBound.includes(n)) describe(n);
  moveFocus?.();
  const arrived = document.activeElement !== focusedBefore ? elements.indexOf(document.activeElement) : -1;
  const waiting = described.filter((n) => n === arrived && shownText(n) !== descriptionOf[n]);
  for (const n of waiting) describe(n, '');
  for (const n of described) if (focusBound.includes(n) && !waiting.includes(n)) describe(n);
  wasSeen = seenNow;
  modelBefore = model;
  updating = false;
  const hide = () => {
    pendingHide = null;
    const focused = document.activeElement;
    for (const element of untabbed) element.removeAttribute('tabindex');
    for (const n of hidden) {
      elements[n].style.visibility = 'hidden';
      elements[n].setAttribute('aria-hidden', 'true');
    }
    for (const n of described) describe(n);
    // The focus left in a control that went out of sight goes to the first stop of Tab.
    const at = elements.indexOf(focused);
    if (at >= 0 && (!model[at].seen || document.activeElement !== focused)) {
      const first = model.findIndex((m) => m.tabStop === 0);
      if (first >= 0) elements[first].focus();
      else focused.blur();
    }
  };
  if (document.activeElement === focusedBefore || !(hidden.length || untabbed.length || waiting.length)) {
    hide();
  } else {
    pendingHide = hide;
    requestAnimationFrame(() => setTimeout(() => pendingHide === hide && hide(), LEAVING_MS));
  }
}

// A button's description as the core gives it (LANCIO's last throw, what NUOVA PARTITA would
// count): the text of an element of its own among the unseen descriptions, which the button points
// at while there is one. The element itself stays out of the tree, so that a reader going through
// the page does not meet the text a second time. A button with the focus does not change its
// description to a text the live region says: that is said there, and a screen reader would say
// it again as the description of its focus; once the focus leaves, the button holds it again, for
// the player who comes back to it.
const descriptions = document.getElementById('descriptions');
const descriptionOf = table.map(() => '');
let saying = []; // the lines the live region says
let updating = false;
const holderOf = (n) => document.getElementById(`description-${table[n].name}`);
const shownText = (n) => (elements[n].hasAttribute('aria-describedby') ? (holderOf(n)?.textContent ?? '') : '');
function describe(n, wanted = descriptionOf[n]) {
  const element = elements[n];
  const text = element === document.activeElement && wanted !== shownText(n) && saying.includes(wanted) ? '' : wanted;
  const id = `description-${table[n].name}`;
  let holder = holderOf(n);
  if (!holder && text) holder = descriptions.appendChild(Object.assign(document.createElement('div'), { id }));
  if (holder && holder.textContent !== text) holder.textContent = text;
  if (text) element.setAttribute('aria-describedby', id);
  else element.removeAttribute('aria-describedby');
}

// The focus left a control: a description it held back is its own again.
export function redescribe() {
  if (updating || pendingHide) return;
  descriptionOf.forEach((text, n) => text && elements[n] && describe(n));
}

// A control in sight: drawn where the core shows it, and in the tree.
function show(entry, element, m) {
  element.style.visibility = m.shown ? '' : 'hidden';
  if (entry.role !== Role.Indicator) element.setAttribute('aria-hidden', 'false');
}
