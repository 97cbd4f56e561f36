// The accessible tree: one element per drawn control, nested as the controls are, named, checked
// and valued as the core says, and reached by Tab at the stops the core gives.
import { Pointer, Role, table, now } from './start.js';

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
      element.setAttribute('role', table.some((e) => e.parent === entry.n && e.role === Role.RadioButton) ? 'radiogroup' : 'group');
      break;
    case Role.PushButton: element.setAttribute('role', 'button'); break;
    case Role.RadioButton: element.setAttribute('role', 'radio'); break;
    case Role.CheckBox: element.setAttribute('role', 'checkbox'); break;
    case Role.Slider: element.setAttribute('role', 'slider'); break;
    case Role.Indicator: element.setAttribute('aria-hidden', 'true'); break;
    default: element.classList.add('text');
  }
  if (entry.keySlot >= 0) element.tabIndex = -1;
  if (entry.hand) element.classList.add('hand');
  elements[entry.n] = element;
}
// Each container lists its controls as a reader meets them, as the desktop's tree does: from the
// top, left to right, and where two begin at one place the one behind first. The tree joins the
// window once the first frame is drawn.
export const tree = document.createDocumentFragment();
const { model } = now;
for (const entry of [...table].reverse().sort((a, b) => model[a.n].rect[1] - model[b.n].rect[1]
  || model[a.n].rect[0] - model[b.n].rect[0])) {
  if (elements[entry.n]) (entry.parent >= 0 ? elements[entry.parent] : tree).appendChild(elements[entry.n]);
}

export function updateElements() {
  const { model } = now;
  // Taken first: a focused element that goes out of sight loses the focus while it changes.
  const focused = document.activeElement;
  for (const entry of table) {
    const element = elements[entry.n];
    if (!element) continue;
    const m = model[entry.n];
    const [left, top, width, height] = m.rect;
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    // Only what a player sees is in the tree; Tab stops where the core says, in its order, and a
    // control it passes by takes the focus only when it is given. A panel stays in the tree while
    // anything in it is seen.
    const seen = m.seen || (entry.role === Role.Grouping && model.slice(entry.n + 1, entry.end).some((c) => c.seen));
    element.style.visibility = m.shown ? '' : 'hidden';
    if (entry.role !== Role.Indicator) element.setAttribute('aria-hidden', seen ? 'false' : 'true');
    if (entry.keySlot >= 0) element.tabIndex = m.tabStop >= 0 ? m.tabStop + 1 : -1;
    const name = m.accessibleName;
    // A label's text is its content, unseen, since the canvas draws it; the others are named.
    if (entry.role === Role.StaticText) {
      if (element.textContent !== name) element.textContent = name;
    } else if (name && entry.role !== Role.Grouping && entry.role !== Role.Indicator) {
      element.setAttribute('aria-label', name);
    }
    if (entry.role === Role.RadioButton) element.setAttribute('aria-checked', String(m.value));
    if (entry.role === Role.CheckBox) element.setAttribute('aria-checked', String(Boolean(m.checked)));
    if (entry.role === Role.PushButton) element.setAttribute('aria-disabled', String(!m.enabled));
    if (entry.role === Role.Slider) {
      const [minimum, maximum, value] = m.slider;
      element.setAttribute('aria-valuemin', String(minimum));
      element.setAttribute('aria-valuemax', String(maximum));
      element.setAttribute('aria-valuenow', String(value));
    }
    if (entry.kind === 'button') {
      if (m.tip) element.title = m.tip; else element.removeAttribute('title');
    }
    if (!entry.hand && (entry.kind === 'button' || entry.kind === 'picture'))
      element.classList.toggle('hand', m.pointer === Pointer.Custom);
  }
  // The focus leaves a control that went out of sight for the first stop of Tab.
  const at = elements.indexOf(focused);
  if (at >= 0 && (!model[at].seen || document.activeElement !== focused)) {
    const first = model.findIndex((m) => m.tabStop === 0);
    if (first >= 0) elements[first].focus(); else focused.blur();
  }
}
