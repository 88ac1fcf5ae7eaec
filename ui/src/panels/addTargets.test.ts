import { describe, expect, it } from 'vitest';
import type { Pin } from '../bridge/types';
import { addTargets } from './addTargets';

describe('addTargets', () => {
  it('pins one target after the other, skipping those the backend refuses', async () => {
    const order: string[] = [];
    const add = async (target: string): Promise<Pin> => {
      order.push(target);
      if (target.includes('locked')) throw 'Access is denied. (os error 5)';
      return { id: target, label: target, kind: 'file', target };
    };
    const created = await addTargets(['C:/a.txt', 'C:/locked.txt', 'C:/c.txt'], add);
    expect(order).toEqual(['C:/a.txt', 'C:/locked.txt', 'C:/c.txt']);
    expect(created.map((p) => p.target)).toEqual(['C:/a.txt', 'C:/c.txt']);
  });

  it('waits for each pin before asking for the next', async () => {
    let inFlight = 0;
    let most = 0;
    const add = async (target: string): Promise<Pin> => {
      inFlight += 1;
      most = Math.max(most, inFlight);
      await new Promise((resolve) => setTimeout(resolve, 1));
      inFlight -= 1;
      return { id: target, label: target, kind: 'file', target };
    };
    await addTargets(['a', 'b', 'c'], add);
    expect(most).toBe(1);
  });
});
