import { describe, expect, it } from 'vitest';
import { hoverIntensity } from './hoverIntensity';

describe('hoverIntensity', () => {
  it('fades with the distance from the hovered pill', () => {
    expect([0, 1, 2, 3, 4].map((i) => hoverIntensity(i, 2))).toEqual([0.14, 0.42, 1, 0.42, 0.14]);
    expect([0, 1, 2, 3, 4, 5].map((i) => hoverIntensity(i, 0))).toEqual([1, 0.42, 0.14, 0, 0, 0]);
  });

  it('is 0 everywhere when nothing is hovered', () => {
    expect([0, 1, 2].map((i) => hoverIntensity(i, null))).toEqual([0, 0, 0]);
  });
});
