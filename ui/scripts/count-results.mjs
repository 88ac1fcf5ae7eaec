// Prints "<passed> <failed>" summed over the Vitest and Playwright JSON reports.
// A report that is missing or unreadable counts as one failure, and so does a
// run that broke down outside any test (a file that would not load, a server
// that would not start), since no test result would show it.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const results = (name) => fileURLToPath(new URL(`../test-results/${name}`, import.meta.url));

function readReport(name) {
  try {
    return JSON.parse(readFileSync(results(name), 'utf8'));
  } catch {
    return null;
  }
}

function vitestCounts(report) {
  if (!report || typeof report.numPassedTests !== 'number') return { passed: 0, failed: 1 };
  const brokenFiles = (report.testResults ?? []).filter(
    (file) => file.status === 'failed' && (file.assertionResults ?? []).length === 0,
  ).length;
  return { passed: report.numPassedTests, failed: report.numFailedTests + brokenFiles };
}

function playwrightCounts(report) {
  const stats = report?.stats;
  if (!stats || typeof stats.expected !== 'number') return { passed: 0, failed: 1 };
  return {
    passed: stats.expected + (stats.flaky ?? 0),
    failed: stats.unexpected + (report.errors ?? []).length,
  };
}

const counts = [vitestCounts(readReport('vitest.json')), playwrightCounts(readReport('playwright.json'))];
const passed = counts.reduce((sum, c) => sum + c.passed, 0);
const failed = counts.reduce((sum, c) => sum + c.failed, 0);
console.log(`${passed} ${failed}`);
