import type { Locator } from '@playwright/test';
import { emit, injectFakeHost } from './fakeHost';
import { expect, test } from './support';

/** The words of an element's text, grouped by the line each is drawn on. */
function wordsByLine(element: Locator): Promise<string[][]> {
  return element.evaluate((root) => {
    const lines: { top: number; words: string[] }[] = [];
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const word of (node.textContent ?? '').matchAll(/[^ ]+/g)) {
        const range = document.createRange();
        range.setStart(node, word.index);
        range.setEnd(node, word.index + word[0].length);
        const { top, height } = range.getBoundingClientRect();
        const line = lines.at(-1);
        // Glyphs from a fallback font may sit a pixel or two apart on one line.
        if (line && top < line.top + height / 2) line.words.push(word[0]);
        else lines.push({ top, words: [word[0]] });
      }
    }
    return lines.map((line) => line.words);
  });
}

const PLATFORMS = {
  Windows: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36 Edg/126.0.0.0',
  Linux: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15',
};

for (const [platform, userAgent] of Object.entries(PLATFORMS)) {
  test.describe(`on ${platform}`, () => {
    test.use({ userAgent });

    for (const locale of ['en', 'vi']) {
      test(`the settings panel in ${locale} keeps each label and description on one line, and no word alone in the footer`, async ({ page }) => {
        // The panel thickness of a top dock at scale 1.
        await page.setViewportSize({ width: 1920, height: 560 });
        await injectFakeHost(page, {
          pins: [],
          settings: { edge: 'top', theme: 'dark', uiScale: 1, revealDelayMs: 350, hideDelayMs: 900, autostart: false, locale },
        });
        await page.goto('/index.html');
        await emit(page, 'ostavel://tray-toggle', 'settings');
        const panel = page.getByRole('dialog');
        await expect(panel.locator('.ov-p-row')).toHaveCount(7);

        for (const text of await panel.locator('.ov-p-lbl, .ov-p-desc').all()) {
          const lines = await wordsByLine(text);
          expect(lines, lines.flat().join(' ')).toHaveLength(1);
        }
        const credit = await wordsByLine(panel.locator('.ov-p-foot > span'));
        for (const line of credit) expect(line.length, JSON.stringify(credit)).toBeGreaterThan(1);
        expect(await wordsByLine(panel.getByRole('button', { name: locale === 'en' ? 'Donate' : 'Ủng hộ' }))).toHaveLength(1);
      });
    }
  });
}
