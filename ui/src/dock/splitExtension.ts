export interface SplitLabel {
  name: string;
  extension: string | null;
}

// Greedy leading text, so the last dot wins; longer tails are not extensions.
const WITH_EXTENSION = /^(.*)\.([A-Za-z0-9]{1,6})$/s;

/** A file label as its name and upper-case extension badge ("KeToan2026" + "XLSX"). */
export function splitExtension(label: string): SplitLabel {
  const match = WITH_EXTENSION.exec(label);
  if (!match) return { name: label, extension: null };
  return { name: match[1], extension: match[2].toUpperCase() };
}
