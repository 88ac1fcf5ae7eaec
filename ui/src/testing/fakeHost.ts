import type { CommandName, EventName, OstavelHost, PickOptions } from '../bridge/host';
import { DEFAULT_SETTINGS } from '../bridge/types';

export interface InvokeCall {
  cmd: CommandName;
  args: Record<string, unknown>;
}

type Answer = (args: Record<string, unknown>) => unknown;

// What an empty backend answers where the command has a value.
const EMPTY_ANSWERS: Partial<Record<CommandName, Answer>> = {
  pins_list: () => [],
  settings_get: () => ({ ...DEFAULT_SETTINGS }),
  apps_scan: () => [],
  places_scan: () => [],
};

/**
 * A stand-in for the desktop host: records every call, answers commands from a
 * table (a thrown error becomes a rejected call) and emits events on demand.
 */
export function installFakeHost(answers: Partial<Record<CommandName, Answer>> = {}) {
  const calls: InvokeCall[] = [];
  const picks: PickOptions[] = [];
  const listeners = new Map<EventName, Set<(payload: unknown) => void>>();
  let pickAnswer: string | string[] | null = null;
  let pickFailure: string | null = null;
  const droppedFiles: File[][] = [];
  let dropAnswer: string[] | null = null;

  const host: OstavelHost = {
    invoke(cmd, args) {
      calls.push({ cmd, args });
      const answer = answers[cmd] ?? EMPTY_ANSWERS[cmd];
      try {
        return Promise.resolve(answer ? answer(args) : null);
      } catch (error) {
        return Promise.reject(error instanceof Error ? error.message : error);
      }
    },
    listen(event, handler) {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return Promise.resolve(() => set.delete(handler));
    },
    pick(options) {
      picks.push(options);
      return pickFailure === null ? Promise.resolve(pickAnswer) : Promise.reject(pickFailure);
    },
    dropPaths(files) {
      droppedFiles.push(files);
      return Promise.resolve(dropAnswer);
    },
  };
  window.__ostavel = host;

  return {
    calls,
    picks,
    callsOf: (cmd: CommandName) => calls.filter((c) => c.cmd === cmd).map((c) => c.args),
    emit(event: EventName, payload: unknown) {
      for (const handler of listeners.get(event) ?? []) handler(payload);
    },
    listenerCount: (event: EventName) => listeners.get(event)?.size ?? 0,
    answerPick(answer: string | string[] | null) {
      pickAnswer = answer;
    },
    failPick(reason: string) {
      pickFailure = reason;
    },
    droppedFiles,
    /** What the host reads off dropped files: null as where the engine tells no paths. */
    answerDrop(answer: string[] | null) {
      dropAnswer = answer;
    },
    uninstall() {
      delete window.__ostavel;
    },
  };
}

export type FakeHost = ReturnType<typeof installFakeHost>;
