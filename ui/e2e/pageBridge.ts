import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const shellFile = (name: string) =>
  readFileSync(fileURLToPath(new URL(`../../src/shell/${name}`, import.meta.url)), 'utf8').trim();

/** The script the desktop hosts inject, put together as their build puts it together. */
export const pageBridgeScript = `(${shellFile('page_bridge.js')})(${shellFile('bridge_contract.json')});`;
