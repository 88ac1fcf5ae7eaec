import { expect, test as base, type Page } from '@playwright/test';

/** Console errors, uncaught page errors and content-policy violations seen by a page. */
async function watchForProblems(page: Page): Promise<string[]> {
  const problems: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.exposeFunction('__reportViolation', (text: string) => problems.push(`policy: ${text}`));
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      const report = (window as unknown as { __reportViolation(text: string): void }).__reportViolation;
      report(`${event.violatedDirective} blocked ${event.blockedURI}`);
    });
  });
  return problems;
}

/**
 * Every test gets a page that fails the test on any console error, page error
 * or content-policy violation, checked after the test's own steps.
 */
export const test = base.extend<{ problems: string[] }>({
  problems: [
    async ({ page }, use) => {
      const problems = await watchForProblems(page);
      await use(problems);
      expect(problems).toEqual([]);
    },
    { auto: true },
  ],
});

export { expect };

export const ribbon = (page: Page) => page.getByRole('toolbar', { name: 'Ostavel' });

/** A pill by its target, which is its tooltip. */
export const pill = (page: Page, target: string) => page.getByTitle(target, { exact: true });

/** What the ribbon holds, in order: group sizes, "|" for dividers, ids for the buttons. */
export function ribbonLayout(page: Page): Promise<(string | number)[]> {
  return ribbon(page).evaluate((nav) =>
    Array.from(nav.children).map((el) =>
      el.classList.contains('ov-dvd') ? '|' : el.classList.contains('ov-group') ? el.children.length : el.id || el.className,
    ),
  );
}
