import { describe, expect, it } from 'vitest';
import { closeOnEscape, closeOnPress, pressPlace, type OpenThings } from './closingRules';

const open = (things: Partial<OpenThings>): OpenThings => ({ menu: false, add: false, settings: false, ...things });
const nowhere = { inMenu: false, inPanel: false, onGear: false, onAdd: false };

describe('closeOnEscape', () => {
  it.each([
    [open({ menu: true, add: true, settings: true }), 'menu'],
    [open({ add: true, settings: true }), 'add'],
    [open({ settings: true }), 'settings'],
    [open({}), null],
  ])('with %j closes %s', (things, closing) => {
    expect(closeOnEscape(things)).toBe(closing);
  });
});

describe('closeOnPress', () => {
  const all = open({ menu: true, add: true, settings: true });
  it.each([
    ['outside everything', nowhere, ['menu', 'settings', 'add']],
    ['inside the menu', { ...nowhere, inMenu: true }, ['settings', 'add']],
    ['inside a panel', { ...nowhere, inPanel: true }, ['menu']],
    ['on the gear', { ...nowhere, onGear: true }, ['menu']],
    ['on the add button', { ...nowhere, onAdd: true }, ['menu']],
  ])('a press %s closes %j', (_, place, closing) => {
    expect(closeOnPress(all, place)).toEqual(closing);
  });

  it('closes nothing that is not open', () => {
    expect(closeOnPress(open({ add: true }), { ...nowhere, inMenu: true })).toEqual(['add']);
    expect(closeOnPress(open({}), nowhere)).toEqual([]);
  });
});

describe('pressPlace', () => {
  it('finds the menu, a panel and the two ribbon buttons from inner elements', () => {
    document.body.innerHTML = `
      <div class="ov-menu"><button id="in-menu"></button></div>
      <div class="ov-pop"><span id="in-panel"></span></div>
      <button id="ov-gear"><svg><path id="on-gear"/></svg></button>
      <button id="ov-add"></button>`;
    const at = (id: string) => pressPlace(document.getElementById(id));
    expect(at('in-menu')).toEqual({ ...nowhere, inMenu: true });
    expect(at('in-panel')).toEqual({ ...nowhere, inPanel: true });
    expect(at('on-gear')).toEqual({ ...nowhere, onGear: true });
    expect(at('ov-add')).toEqual({ ...nowhere, onAdd: true });
    expect(pressPlace(document)).toEqual(nowhere);
  });
});
