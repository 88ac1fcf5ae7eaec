import { describe, expect, it, vi } from 'vitest';
import contract from '../../../src/contract/bridge_contract.json';
import pageBridge from '../../../src/shell/page_bridge.js?raw';
import type { OstavelHost } from './host';

interface FakeWindow {
  chrome?: { webview: Record<string, unknown> };
  webkit?: { messageHandlers: { ostavel: { postMessage: (text: string) => void } } };
  __ostavel?: OstavelHost;
  __ostavel_receive?: (message: unknown) => void;
}

/** The script the hosts inject, run against a window of the test's own. */
function inject(fake: FakeWindow): { bridge: OstavelHost; receive: (message: unknown) => void } {
  const script = `(${pageBridge})(${JSON.stringify(contract)});`;
  new Function('window', script)(fake);
  return { bridge: fake.__ostavel!, receive: fake.__ostavel_receive! };
}

const files = () => [new File(['x'], 'Zalo.lnk'), new File([], 'Reports')];

describe('the injected script reads dropped files through the host', () => {
  it('on WebView2 hands the files themselves along with one call, and answers what the host read off them', async () => {
    const postMessage = vi.fn();
    const withObjects = vi.fn();
    const fake: FakeWindow = { chrome: { webview: { postMessage, postMessageWithAdditionalObjects: withObjects } } };
    const { bridge, receive } = inject(fake);
    const dropped = files();

    const answer = bridge.dropPaths(dropped);
    expect(postMessage).not.toHaveBeenCalled();
    expect(withObjects).toHaveBeenCalledTimes(1);
    const [text, objects] = withObjects.mock.calls[0];
    const message = JSON.parse(text as string);
    expect(message).toMatchObject({ cmd: 'drop.paths', args: {} });
    expect(objects).toBe(dropped);

    receive({ id: message.id, ok: true, value: ['C:\\Users\\me\\Zalo.lnk', 'D:\\Reports'] });
    await expect(answer).resolves.toEqual(['C:\\Users\\me\\Zalo.lnk', 'D:\\Reports']);
  });

  it('rejects with the reason, as every call does, when the engine refuses the objects', async () => {
    const refuse = () => {
      throw new TypeError('not a DOM object');
    };
    const { bridge } = inject({ chrome: { webview: { postMessage: vi.fn(), postMessageWithAdditionalObjects: refuse } } });
    await expect(bridge.dropPaths(files())).rejects.toBe('TypeError: not a DOM object');
  });

  it.each<[string, FakeWindow]>([
    ['WebKitGTK', { webkit: { messageHandlers: { ostavel: { postMessage: vi.fn() } } } }],
    ['a WebView2 runtime without additional objects', { chrome: { webview: { postMessage: vi.fn() } } }],
  ])('on %s tells no paths and sends nothing', async (_, fake) => {
    const { bridge } = inject(fake);
    await expect(bridge.dropPaths(files())).resolves.toBeNull();
    const sent = fake.webkit?.messageHandlers.ostavel.postMessage ?? fake.chrome?.webview.postMessage;
    expect(sent).not.toHaveBeenCalled();
  });
});
