import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ScanEntry } from '../bridge/types';
import { translate } from '../i18n/translate';
import { installFakeHost, type FakeHost } from '../testing/fakeHost';
import { AddPanel } from './AddPanel';

const t = (key: Parameters<typeof translate>[1]) => translate('en', key);
const PLACES: ScanEntry[] = [{ name: 'C:', target: 'C:\\' }, { name: 'Desktop', target: 'C:\\Users\\me\\Desktop' }];
const APPS: ScanEntry[] = [
  { name: 'Google Chrome', target: 'C:/sm/Google Chrome.lnk' },
  { name: 'Zalo', target: 'C:/sm/Zalo.lnk' },
];

let host: FakeHost | undefined;
afterEach(() => host?.uninstall());

/** A scan answer the test releases when it wants. */
function deferred<T>() {
  let resolve: (value: T) => void = () => {};
  let reject: (reason: unknown) => void = () => {};
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

async function settle() {
  await act(async () => {
    for (let i = 0; i < 5; i += 1) await Promise.resolve();
  });
}

function renderPanel() {
  const props = {
    t,
    style: {},
    onPickItem: vi.fn<(entry: ScanEntry) => void>(),
    onBrowseFiles: vi.fn(),
    onBrowseFolder: vi.fn(),
  };
  return { ...render(<AddPanel {...props} />), props };
}

const listNotes = () => Array.from(document.querySelectorAll('.ov-add-note')).map((n) => n.textContent);
const listItems = () => screen.queryAllByRole('button').filter((b) => b.className === 'ov-add-item').map((b) => b.textContent);

describe('AddPanel', () => {
  it('shows only the loading note until the app scan answers, even with places in', async () => {
    const apps = deferred<ScanEntry[]>();
    host = installFakeHost({ places_scan: () => PLACES, apps_scan: () => apps.promise });
    renderPanel();
    await settle();
    expect(screen.getAllByRole('button', { name: /C:|Desktop/ }).map((b) => b.className)).toEqual([
      'ov-place-chip',
      'ov-place-chip',
    ]);
    expect(listNotes()).toEqual(['Scanning your apps…']);
    expect(listItems()).toEqual([]);

    await act(async () => apps.resolve(APPS));
    expect(listNotes()).toEqual([]);
    expect(listItems()).toEqual(['Google Chrome', 'Zalo']);
  });

  it('shows no places section and "No matching apps" when both scans fail', async () => {
    host = installFakeHost({
      places_scan: () => {
        throw new Error('no drives');
      },
      apps_scan: () => {
        throw new Error('Start menu unreadable');
      },
    });
    renderPanel();
    await settle();
    expect(document.querySelector('.ov-add-places')).toBeNull();
    expect(listNotes()).toEqual(['No matching apps']);
  });

  it('focuses the search and filters by a trimmed, case-blind query', async () => {
    host = installFakeHost({ apps_scan: () => APPS });
    renderPanel();
    await settle();
    const search = screen.getByRole('textbox', { name: 'Search apps…' });
    expect(document.activeElement).toBe(search);
    fireEvent.change(search, { target: { value: '  CHR ' } });
    expect(listItems()).toEqual(['Google Chrome']);
    fireEvent.change(search, { target: { value: 'word' } });
    expect(listNotes()).toEqual(['No matching apps']);
  });

  it('picks a place chip or an app, and browses files or a folder', async () => {
    host = installFakeHost({ places_scan: () => PLACES, apps_scan: () => APPS });
    const { props } = renderPanel();
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Desktop' }));
    fireEvent.click(screen.getByRole('button', { name: 'Zalo' }));
    fireEvent.click(screen.getByRole('button', { name: 'App or file…' }));
    fireEvent.click(screen.getByRole('button', { name: 'Folder…' }));
    expect(props.onPickItem.mock.calls).toEqual([[PLACES[1]], [APPS[1]]]);
    expect(props.onBrowseFiles).toHaveBeenCalledTimes(1);
    expect(props.onBrowseFolder).toHaveBeenCalledTimes(1);
  });
});
