import type { Page } from '@playwright/test';
import { pageBridgeScript } from './pageBridge';

export interface FakeHostSetup {
  pins: unknown[];
  settings: Record<string, unknown>;
  pickAnswer?: unknown;
  /** What pins_running answers. */
  running?: string[];
}

export interface RecordedCall {
  cmd: string;
  args: Record<string, unknown>;
}

/**
 * Injects, before the page's scripts, the hosts' bridge script over a stand-in
 * for the native side that records every call, answers from the setup and lets
 * the test fire the backend's events.
 */
export async function injectFakeHost(page: Page, setup: FakeHostSetup): Promise<void> {
  await page.addInitScript((config: FakeHostSetup) => {
    const calls: RecordedCall[] = [];
    const picks: unknown[] = [];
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
          return {
            id: `new${made}`,
            label: `New ${made}`,
            kind: /\.exe$/i.test(String(args.target)) ? 'app' : 'file',
            target: args.target,
          };
        case 'pins_running':
          return config.running ?? [];
        case 'apps_scan':
          return [{ name: 'Google Chrome', target: 'C:/sm/Google Chrome.lnk' }];
        case 'places_scan':
          return [{ name: 'C:', target: 'C:\\' }];
        case 'picker.open':
          return config.pickAnswer ?? null;
        default:
          return null;
      }
    };
    const receive = (message: unknown) =>
      (window as unknown as { __ostavel_receive(message: unknown): void }).__ostavel_receive(message);
    Object.assign(window, {
      chrome: {
        webview: {
          postMessage(text: string) {
            const { id, cmd, args } = JSON.parse(text) as RecordedCall & { id: number };
            if (cmd === 'picker.open') picks.push(args);
            else calls.push({ cmd, args });
            const value = answer(cmd, args);
            // Native replies arrive on a later turn of the event loop.
            setTimeout(() => receive({ id, ok: true, value }), 0);
          },
          // WebView2 hands the native side the files posted with a message, which knows where
          // they lie: here, all in one folder.
          postMessageWithAdditionalObjects(text: string, objects: ArrayLike<File>) {
            const { id, cmd, args } = JSON.parse(text) as RecordedCall & { id: number };
            calls.push({ cmd, args });
            const value = cmd === 'drop.paths' ? Array.from(objects, (file) => `C:\\Dropped\\${file.name}`) : null;
            setTimeout(() => receive({ id, ok: true, value }), 0);
          },
        },
      },
      __fake: {
        calls,
        picks,
        emit: (event: string, payload: unknown) => receive({ event, payload }),
        serve: (data: Partial<FakeHostSetup>) => Object.assign(config, data),
      },
    });
  }, setup);
  await page.addInitScript({ content: pageBridgeScript });
}

type FakeWindow = {
  __fake: {
    calls: RecordedCall[];
    picks: unknown[];
    emit(event: string, payload: unknown): void;
    serve(data: Partial<FakeHostSetup>): void;
  };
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

/** From now on the host answers with these pins or settings, as if another program changed them. */
export const serve = (page: Page, data: Partial<FakeHostSetup>): Promise<void> =>
  page.evaluate((changed) => (window as unknown as FakeWindow).__fake.serve(changed), data);

export const callsOf = async (page: Page, cmd: string) =>
  (await recordedCalls(page)).filter((call) => call.cmd === cmd).map((call) => call.args);
