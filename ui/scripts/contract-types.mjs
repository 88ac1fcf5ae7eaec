// Writes src/bridge/settings.generated.ts, the page's Settings type, from the bridge contract
// that the C++ build reads too: a setting is declared once, in src/contract/bridge_contract.json.
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const contractFile = new URL('../../src/contract/bridge_contract.json', import.meta.url);
const outputFile = new URL('../src/bridge/settings.generated.ts', import.meta.url);
const { settings } = JSON.parse(readFileSync(contractFile, 'utf8'));

const scalar = { string: 'string', number: 'number', integer: 'number', boolean: 'boolean' };
const enums = settings
  .filter((row) => row.enum)
  .map((row) => `export type ${row.enum} = ${row.values.map((word) => `'${word}'`).join(' | ')};`);
const members = settings.map((row) => {
  const type = row.enum ?? scalar[row.type];
  if (!type) throw new Error(`setting ${row.key} has an unknown type ${row.type}`);
  return `  ${row.key}: ${type};`;
});

const text = `// Generated from src/contract/bridge_contract.json by scripts/contract-types.mjs; edit that file.

${enums.join('\n')}

export interface Settings {
${members.join('\n')}
}
`;
let current = '';
try {
  current = readFileSync(outputFile, 'utf8');
} catch {
  // not written yet
}
if (current !== text) writeFileSync(outputFile, text);
console.log(`settings types: ${fileURLToPath(outputFile)}`);
