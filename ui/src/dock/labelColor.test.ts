import { describe, expect, it } from 'vitest';
import { labelColor } from './labelColor';

describe('labelColor', () => {
  it.each([
    ['abc', '#477a14'],
    ['excel', '#707012'],
    ['chrome', '#1f6ebd'],
    // Trimmed and lower-cased first, so these share their colour with the keys above.
    ['  Excel ', '#707012'],
    ['CHROME', '#1f6ebd'],
  ])('%j is %s', (label, colour) => {
    expect(labelColor(label)).toBe(colour);
  });

  it('colours an empty or blank label as "x"', () => {
    expect(labelColor('')).toBe(labelColor('x'));
    expect(labelColor('   ')).toBe(labelColor('x'));
  });

  it('stays inside 32 bits for long labels, as the hash is defined', () => {
    // Reference: djb2 with explicit 2^32 reduction in exact integer arithmetic.
    const label = 'Microsoft Visual Studio Code – Insiders Edition 2026';
    let h = 5381n;
    for (const c of label.toLowerCase()) h = (h * 33n + BigInt(c.charCodeAt(0))) % 2n ** 32n;
    const palette = [
      '#d32222', '#9f5c1a', '#707012', '#477a14', '#157e15', '#147d48',
      '#147979', '#1f6ebd', '#5a5ae4', '#9041e0', '#bc1fbc', '#cc2176',
    ];
    expect(labelColor(label)).toBe(palette[Number(h % 12n)]);
  });
});
