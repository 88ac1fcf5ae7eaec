import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, type FakeHost } from '../testing/fakeHost';

// The preview store is module state: each test gets a fresh copy of the bridge.
async function freshBridge() {
  vi.resetModules();
  return {
    ...(await import('./commands')),
    ...(await import('./events')),
    ...(await import('./pickers')),
  };
}

describe('preview mode', () => {
  it('lists the six preview pins and appends new ones from m100 on', async () => {
    const bridge = await freshBridge();
    expect((await bridge.pinsList()).map((p) => p.id)).toEqual(['m1', 'm2', 'm3', 'm4', 'm5', 'm6']);

    const added = await bridge.pinsAdd('C:/tools/Foo.EXE');
    expect(added).toEqual({ id: 'm100', label: 'Foo', kind: 'app', target: 'C:/tools/Foo.EXE' });
    expect((await bridge.pinsAdd('D:/work/')).id).toBe('m101');
    expect((await bridge.pinsList()).slice(-2).map((p) => p.label)).toEqual(['Foo', 'work']);
  });

  it('hands out copies, so a caller cannot change the store behind its back', async () => {
    const bridge = await freshBridge();
    const [first] = await bridge.pinsList();
    first.label = 'Changed';
    expect((await bridge.pinsList())[0].label).toBe('Tabrix');

    const settings = { ...(await bridge.settingsGet()), edge: 'left' as const };
    await bridge.settingsSet(settings);
    const stored = await bridge.settingsGet();
    expect(stored).toEqual(settings);
    expect(stored).not.toBe(settings);
  });

  it('renames by id and unpins every pin with the id', async () => {
    const bridge = await freshBridge();
    const [tabrix] = await bridge.pinsList();
    await bridge.pinsUpdate({ ...tabrix, label: 'Tab' });
    await bridge.pinsRemove('m2');
    const pins = await bridge.pinsList();
    expect(pins[0].label).toBe('Tab');
    expect(pins.map((p) => p.id)).not.toContain('m2');
  });

  it('launches from the mock outcome', async () => {
    const bridge = await freshBridge();
    expect(await bridge.pinLaunch('m4')).toEqual({ action: 'focused' });
    expect(await bridge.pinLaunch('nope')).toEqual({ action: 'launched', error: 'not found' });
  });

  it('scans the mock apps as Start-menu shortcuts and the mock places in order', async () => {
    const bridge = await freshBridge();
    const apps = await bridge.appsScan();
    expect(apps.map((a) => a.name)).toEqual([
      'Google Chrome', 'Visual Studio Code', 'Microsoft Excel', 'Zalo', 'Notepad++', 'UltraViewer',
    ]);
    expect(apps[3].target).toBe('C:/ProgramData/Microsoft/Windows/Start Menu/Programs/Zalo.lnk');
    expect((await bridge.placesScan()).map((p) => p.target)).toEqual([
      'C:\\', 'D:\\', 'C:\\Users\\me\\Desktop', 'C:\\Users\\me\\Downloads',
      'C:\\Users\\me\\Documents', 'C:\\Users\\me\\Pictures',
    ]);
  });

  it('pickers show the counter without advancing it', async () => {
    const bridge = await freshBridge();
    expect(await bridge.pickFiles()).toEqual(['C:/demo/NewApp-100.exe']);
    expect(await bridge.pickFolder()).toEqual(['G:/demo/BaoGia-100/']);
    await bridge.pinsAdd('G:/demo/BaoGia-100/');
    expect(await bridge.pickFiles()).toEqual(['C:/demo/NewApp-101.exe']);
  });

  it('opens external pages in a new tab without an opener', async () => {
    const bridge = await freshBridge();
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await bridge.openExternal('https://example.com/store');
    expect(open).toHaveBeenCalledWith('https://example.com/store', '_blank', 'noopener,noreferrer');
  });

  it('yields unsubscribers that are harmless to call twice', async () => {
    const bridge = await freshBridge();
    for (const unlisten of [await bridge.onEdgeEnter(() => {}), await bridge.onTrayToggle(() => {})]) {
      unlisten();
      expect(() => unlisten()).not.toThrow();
    }
  });
});

describe('hosted', () => {
  let host: FakeHost;
  beforeEach(() => {
    host = installFakeHost({
      pins_add: ({ target }) => {
        if (target === '') throw new Error('Empty path');
        return { id: 'u1', label: 'x', kind: 'file', target };
      },
    });
  });
  afterEach(() => host.uninstall());

  it('sends each wrapper as its command with named arguments', async () => {
    const bridge = await freshBridge();
    const pin = { id: 'a', label: 'A', kind: 'app' as const, target: 'C:/a.exe' };
    await bridge.pinsList();
    await bridge.pinsAdd('C:/a.exe');
    await bridge.pinsUpdate(pin);
    await bridge.pinsRemove('a');
    await bridge.pinLaunch('a');
    await bridge.settingsGet();
    await bridge.dockSetPanel(true);
    await bridge.openExternal('https://example.com');
    await bridge.appsScan();
    await bridge.placesScan();
    expect(host.calls).toEqual([
      { cmd: 'pins_list', args: {} },
      { cmd: 'pins_add', args: { target: 'C:/a.exe' } },
      { cmd: 'pins_update', args: { pin } },
      { cmd: 'pins_remove', args: { id: 'a' } },
      { cmd: 'pin_launch', args: { id: 'a' } },
      { cmd: 'settings_get', args: {} },
      { cmd: 'dock_set_panel', args: { open: true } },
      { cmd: 'open_external', args: { url: 'https://example.com' } },
      { cmd: 'apps_scan', args: {} },
      { cmd: 'places_scan', args: {} },
    ]);
  });

  it('passes a failure text through unchanged', async () => {
    const bridge = await freshBridge();
    await expect(bridge.pinsAdd('')).rejects.toBe('Empty path');
  });

  it('asks for the host at every call, not once', async () => {
    const bridge = await freshBridge();
    host.uninstall();
    expect((await bridge.pinsList()).length).toBe(6);
    host = installFakeHost({ pins_list: () => [] });
    expect(await bridge.pinsList()).toEqual([]);
  });

  it.each([
    [null, []],
    ['C:/one.exe', ['C:/one.exe']],
    [['C:/a.exe', 'C:/b.txt'], ['C:/a.exe', 'C:/b.txt']],
  ])('turns the picker answer %j into %j', async (answer, paths) => {
    const bridge = await freshBridge();
    host.answerPick(answer);
    expect(await bridge.pickFiles()).toEqual(paths);
    expect(await bridge.pickFolder()).toEqual(paths);
    expect(host.picks).toEqual([
      { directory: false, multiple: true },
      { directory: true, multiple: false },
    ]);
  });

  it('delivers events: edge-enter without its payload, tray-toggle as it comes', async () => {
    const bridge = await freshBridge();
    const edge = vi.fn();
    const tray = vi.fn();
    const stopEdge = await bridge.onEdgeEnter(edge);
    await bridge.onTrayToggle(tray);
    host.emit('ostavel://edge-enter', null);
    host.emit('ostavel://tray-toggle', 'settings');
    expect(edge).toHaveBeenCalledWith();
    expect(tray).toHaveBeenCalledWith('settings');

    stopEdge();
    host.emit('ostavel://edge-enter', null);
    expect(edge).toHaveBeenCalledTimes(1);
  });
});
