import { existsSync, readFileSync, statSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { emit, injectFakeHost } from './fakeHost';
import type { Browser } from '@playwright/test';
import { expect, pill, test } from './support';

const dist = fileURLToPath(new URL('../dist/', import.meta.url));

// React 18's production build alone is 143.7 KB minified. The page's own code was about 21 KB,
// and the keyboard walk, drag and drop, the running dots and the shortcut field brought it to
// about 30 KB: 174 KB in all. This guards against it growing further.
test('the main script, React included, stays within 176 KB', () => {
  const html = readFileSync(`${dist}index.html`, 'utf8');
  const main = /<script type="module"[^>]* src="\/([^"]+)"/.exec(html)?.[1];
  expect(main).toBeTruthy();
  const bytes = statSync(`${dist}${main}`).size;
  test.info().annotations.push({ type: 'main script bytes', description: String(bytes) });
  console.log(`main script ${main}: ${bytes} bytes`);
  expect(bytes).toBeLessThanOrEqual(176_000);
});

test('the first render lands within 100 ms of the script running', async ({ page }) => {
  // The ribbon's insertion into the document is the first render; the page
  // marks the moment its script starts.
  await page.addInitScript(() => {
    new MutationObserver((_, observer) => {
      if (!document.querySelector('.ov-ribbon')) return;
      (window as unknown as { __firstRender: number }).__firstRender = performance.now();
      observer.disconnect();
    }).observe(document, { childList: true, subtree: true });
  });

  const timings: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.goto('/index.html');
    await page.waitForFunction(() => '__firstRender' in window);
    timings.push(
      await page.evaluate(() => {
        const [start] = performance.getEntriesByName('ostavel:script-start');
        return (window as unknown as { __firstRender: number }).__firstRender - start.startTime;
      }),
    );
  }
  const shown = timings.map((t) => t.toFixed(1)).join(', ');
  test.info().annotations.push({ type: 'first render ms', description: shown });
  console.log(`first render after the script started: ${shown} ms`);
  // The median of five loads: the machine is shared, so single loads can stall.
  expect([...timings].sort((a, b) => a - b)[2]).toBeLessThanOrEqual(100);
});

test('hovering animates the registered --t property, never the layout', async ({ page }) => {
  await page.goto('/index.html');
  const layout = () =>
    page.locator('.ov-pill').evaluateAll((pills) =>
      pills.map((el) => [(el as HTMLElement).offsetLeft, (el as HTMLElement).offsetTop, (el as HTMLElement).offsetWidth]),
    );
  const before = await layout();

  const excel = pill(page, 'C:/apps/Excel.exe');
  // Sample --t every frame while the pointer arrives: an animatable number passes
  // through values between 0 and 1, an unregistered property would jump to 1.
  await excel.evaluate((el) => {
    const samples: number[] = [];
    (window as unknown as { __samples: number[] }).__samples = samples;
    const started = performance.now();
    const sample = () => {
      samples.push(Number(getComputedStyle(el).getPropertyValue('--t')));
      if (performance.now() - started < 1000) requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  });
  await excel.hover();
  await expect.poll(() => excel.evaluate((el) => getComputedStyle(el).getPropertyValue('--t'))).toBe('1');
  await page.waitForTimeout(1000);
  const samples = await page.evaluate(() => (window as unknown as { __samples: number[] }).__samples);
  expect(samples.some((t) => t > 0 && t < 1)).toBe(true);
  expect(await pill(page, 'C:/apps/Tabrix.exe').evaluate((el) => getComputedStyle(el).getPropertyValue('--t'))).toBe('0.42');
  expect(await layout()).toEqual(before);
});

// A pins file may hold any number of pins; the page draws a bounded number of them, so its
// size stays about the same whether the list has a thousand or twenty thousand.
// The largest proportional set size of the browser's page processes, in MB (Linux /proc).
async function rendererPssMB(browser: Browser): Promise<number> {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = (await cdp.send('SystemInfo.getProcessInfo')) as { processInfo: { type: string; id: number }[] };
  await cdp.detach();
  const sizes = processInfo
    .filter((info) => info.type === 'renderer' && existsSync(`/proc/${info.id}/smaps_rollup`))
    .map((info) => Number(/^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${info.id}/smaps_rollup`, 'utf8'))?.[1] ?? 0));
  return Math.round(Math.max(0, ...sizes) / 1024);
}

test('the page stays bounded with 1,000 and 20,000 pins', async ({ page, browser }) => {
  const settings = { edge: 'left', theme: 'dark', uiScale: 1, revealDelayMs: 350, hideDelayMs: 900, autostart: false, locale: 'en' };
  const kinds = ['app', 'folder', 'file'] as const;
  const figures: Record<number, { elements: number; layoutObjects: number; heapMB: number; pagePssMB: number; drawn: number }> = {};
  for (const count of [1_000, 20_000]) {
    const pins = Array.from({ length: count }, (_, i) => ({
      id: `p${i}`,
      label: `Pinned item number ${i}.txt`,
      kind: kinds[i % 3],
      target: `C:/pins/item-${i}`,
    }));
    const tab = await page.context().newPage();
    await injectFakeHost(tab, { pins, settings });
    const started = Date.now();
    await tab.goto('/index.html');
    await emit(tab, 'ostavel://edge-enter', null);
    await expect(tab.getByRole('toolbar', { name: 'Ostavel' })).toHaveClass(/ov-show/);
    await expect(tab.locator('.ov-pill').first()).toBeVisible();
    const shownAfter = Date.now() - started;
    const cdp = await tab.context().newCDPSession(tab);
    await cdp.send('HeapProfiler.collectGarbage');
    await cdp.send('Performance.enable');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = (name: string) => metrics.find((m) => m.name === name)?.value ?? 0;
    figures[count] = {
      elements: await tab.evaluate(() => document.getElementsByTagName('*').length),
      layoutObjects: metric('LayoutObjects'),
      heapMB: Math.round((metric('JSHeapUsedSize') / 2 ** 20) * 10) / 10,
      pagePssMB: await rendererPssMB(browser),
      drawn: await tab.locator('.ov-pill').count(),
    };
    const line = `${count} pins: ${JSON.stringify(figures[count])}, shown after ${shownAfter} ms`;
    test.info().annotations.push({ type: 'pins', description: line });
    console.log(line);
    await tab.close();
  }
  expect(figures[20_000].drawn).toBe(figures[1_000].drawn);
  expect(figures[20_000].elements).toBe(figures[1_000].elements);
  // The pins' data itself (twenty thousand records) is what grows; a few MB, not hundreds.
  expect(figures[20_000].heapMB).toBeLessThan(40);
});
