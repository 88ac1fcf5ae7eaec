import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const sourceFile = (path: string) =>
  readFileSync(fileURLToPath(new URL(`../../src/${path}`, import.meta.url)), 'utf8').trim();

/** The script the desktop hosts inject, put together as their build puts it together. */
export const pageBridgeScript = `(${sourceFile('shell/page_bridge.js')})(${sourceFile('contract/bridge_contract.json')});`;
