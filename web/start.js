// The window as the page was built with it, the core's enums by name, and what the page's modules
// share while it runs.
export const WIDTH = 776;
export const HEIGHT = 374;
export const driven = new URLSearchParams(location.search).has('driver');

// The window as the core starts it, which the page was built with: the first frame is drawn
// from it, and the core, whose bytes load meanwhile, is started once that frame is on its way.
export const start = JSON.parse(document.getElementById('start').textContent);
export const { table, fonts } = start;
// The roles, fonts, alignments, mouse buttons, pictures, pointers, slider keys, the keys of the
// table of keys and what each does, as the core names them.
export const { Role, FontRole, Align, MouseButton, Artwork, Pointer, SliderKey, Key, KeyDoes } = start.enums;
// The classic edges' colours and the option mark's lines, as the core measures the frame.
export const { Edge: EdgeColour, OptionMark } = start.enums;

export const now = {
  model: start.model, // the model as the core last gave it
  pixels: [WIDTH, HEIGHT], // the device pixels the window's canvas covers on the screen
  ratio: 1, // device pixels to a pixel of the window, as it is drawn
  pressed: -1, // the control a left press went to, drawn down while the button is a push button
  pressedByKey: false, // whether Space made that press, which the focus leaving it ends
  keyboardFocus: false, // whether the focus ring shows: from a key press on, until the mouse presses
};

// Whether two values of the model are the same.
export function same(a, b) {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((k) => same(a[k], b[k]));
}
