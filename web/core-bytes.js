// The game core, asked for from the page's head and compiled as its bytes arrive, while the
// page's script and the fonts load and the first frame is drawn: its one request. A preload would
// not do, as not every browser gives it to a later fetch. (Where it fails, the page says so once
// it awaits it.)
// The driver's page (`?driver`) loads the driver's core in its place.
const file = new URLSearchParams(location.search).has('driver') ? 'quorbin-drive-core.wasm' : 'quorbin-core.wasm';
export const coreModule = WebAssembly.compileStreaming(
  fetch(new URL(file, import.meta.url), { credentials: 'same-origin' }),
);
coreModule.catch(() => {});
