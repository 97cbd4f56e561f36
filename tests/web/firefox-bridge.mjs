// Firefox ESR driven over WebDriver BiDi by puppeteer-core, for tests/web/engines.py: one command
// a line on standard input, one answer a line on standard output, and every console message the
// page gives, as it comes.
// Usage: node firefox-bridge.mjs NODE_MODULES WIDTH HEIGHT
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import process from 'node:process';
import { createInterface } from 'node:readline';

const puppeteer = createRequire(join(resolve(process.argv[2]), 'puppeteer-core'))('puppeteer-core');
const [width, height] = [Number(process.argv[3]), Number(process.argv[4])];
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: process.env.QUORBIN_FIREFOX || '/usr/bin/firefox-esr',
  headless: true,
  args: [`--width=${width}`, `--height=${height}`],
  extraPrefsFirefox: { 'browser.startup.homepage_override.mstone': 'ignore' },
});
const page = (await browser.pages())[0] ?? (await browser.newPage());
await page.setViewport({ width, height, deviceScaleFactor: 1 });
const say = (message) => process.stdout.write(JSON.stringify(message) + '\n');
page.on('console', (message) => say({ console: `${message.type()}: ${message.text()}` }));
// Leaving a game in progress asks first: the checks leave.
page.on('dialog', (dialog) => dialog.accept());
page.on('pageerror', (error) => say({ console: `error: ${error.message}` }));

const commands = {
  goto: ({ url }) => page.goto(url).then(() => null),
  eval: ({ expression }) => page.evaluate(expression),
  viewport: ({ ratio }) => page.setViewport({ width, height, deviceScaleFactor: ratio }),
  click: ({ x, y, button }) => page.mouse.click(x, y, { button }),
  key: async ({ key, shift }) => {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
  },
};
for await (const line of createInterface({ input: process.stdin })) {
  const { id, op, ...rest } = JSON.parse(line);
  if (op === 'quit') break;
  try {
    say({ id, value: (await commands[op](rest)) ?? null });
  } catch (error) {
    say({ id, error: String(error) });
  }
}
await browser.close();
