import type { Page } from '@playwright/test';

export interface FakeHostSetup {
  pins: unknown[];
  settings: Record<string, unknown>;
  pickAnswer?: unknown;
}

export interface RecordedCall {
  cmd: string;
  args: Record<string, unknown>;
}

/**
 * Injects, before the page's scripts, a window.__ostavel that records every
 * call, answers from the setup and lets the test fire the backend's events.
 */
export async function injectFakeHost(page: Page, setup: FakeHostSetup): Promise<void> {
  await page.addInitScript((config: FakeHostSetup) => {
    type Handler = (payload: unknown) => void;
    const calls: RecordedCall[] = [];
    const picks: unknown[] = [];
    const handlers = new Map<string, Set<Handler>>();
    let made = 0;
    const answer = (cmd: string, args: Record<string, unknown>): unknown => {
      switch (cmd) {
        case 'pins_list':
          return config.pins;
        case 'settings_get':
          return config.settings;
        case 'pin_launch':
          return { action: args.id === 'a1' ? 'focused' : 'launched' };
        case 'pins_add':
          made += 1;
          return { id: `new${made}`, label: `New ${made}`, kind: 'file', target: args.target };
        case 'apps_scan':
          return [{ name: 'Google Chrome', target: 'C:/sm/Google Chrome.lnk' }];
        case 'places_scan':
          return [{ name: 'C:', target: 'C:\\' }];
        default:
          return null;
      }
    };
    Object.assign(window, {
      __ostavel: {
        invoke(cmd: string, args: Record<string, unknown>) {
          calls.push({ cmd, args: JSON.parse(JSON.stringify(args)) });
          return Promise.resolve(answer(cmd, args));
        },
        listen(event: string, handler: Handler) {
          const set = handlers.get(event) ?? new Set<Handler>();
          set.add(handler);
          handlers.set(event, set);
          return Promise.resolve(() => set.delete(handler));
        },
        pick(options: unknown) {
          picks.push(options);
          return Promise.resolve(config.pickAnswer ?? null);
        },
      },
      __fake: {
        calls,
        picks,
        emit(event: string, payload: unknown) {
          for (const handler of handlers.get(event) ?? []) handler(payload);
        },
      },
    });
  }, setup);
}

type FakeWindow = {
  __fake: { calls: RecordedCall[]; picks: unknown[]; emit(event: string, payload: unknown): void };
};

export const recordedCalls = (page: Page): Promise<RecordedCall[]> =>
  page.evaluate(() => (window as unknown as FakeWindow).__fake.calls);

export const recordedPicks = (page: Page): Promise<unknown[]> =>
  page.evaluate(() => (window as unknown as FakeWindow).__fake.picks);

export const emit = (page: Page, event: string, payload: unknown): Promise<void> =>
  page.evaluate(
    ([name, value]) => (window as unknown as FakeWindow).__fake.emit(name as string, value),
    [event, payload] as const,
  );

export const callsOf = async (page: Page, cmd: string) =>
  (await recordedCalls(page)).filter((call) => call.cmd === cmd).map((call) => call.args);
