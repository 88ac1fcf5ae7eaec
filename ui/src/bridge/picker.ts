import { currentHost, type PickOptions } from './host';

/** The host's answer as a list: nothing chosen gives [], one path a one-element list. */
export function toPaths(answer: string | string[] | null): string[] {
  if (answer === null) return [];
  return Array.isArray(answer) ? answer : [answer];
}

export async function openPicker(options: PickOptions): Promise<string[]> {
  const host = currentHost();
  if (!host) throw new Error('No host to open a picker');
  return toPaths(await host.pick(options));
}
