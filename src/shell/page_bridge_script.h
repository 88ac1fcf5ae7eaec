/*
 * Page half of the bridge, held as a raw string: a call goes out as JSON text with an id, and its
 * promise settles when __ostavel_receive gets a message with that id, while a message whose event
 * is a string goes to the listeners instead.
 */
#pragma once
// The script both desktop hosts inject at document start: it defines window.__ostavel, numbers
// the calls, keeps the pending promises and hands events to their listeners (docs/bridge.md).

namespace ostavel {

// A new command or event must be added to COMMANDS or EVENTS, or it is rejected here before
// anything is posted; picker.open is in neither and is reached through pick. listen wraps the
// handler in a new function, so one registered twice runs twice and each returned remover drops
// just its own entry. Delivery walks a copy of the set, so handlers may add or remove listeners
// meanwhile, and one that throws is logged without stopping the rest.
inline constexpr const char* kPageBridgeScript = R"JS((() => {
  const post = (text) =>
    window.chrome?.webview
      ? window.chrome.webview.postMessage(text)
      : window.webkit.messageHandlers.ostavel.postMessage(text);

  const COMMANDS = new Set([
    'pins_list', 'pins_add', 'pins_update', 'pins_remove', 'pins_reorder', 'pin_launch',
    'settings_get', 'settings_set', 'dock_set_expanded', 'dock_set_panel', 'open_external',
    'apps_scan', 'places_scan',
  ]);
  const EVENTS = new Set(['ostavel://edge-enter', 'ostavel://tray-toggle']);

  let nextId = 1;
  const pending = new Map();
  const handlers = new Map();

  const call = (cmd, args) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      post(JSON.stringify({ id, cmd, args: args ?? {} }));
    });

  const receive = (message) => {
    if (typeof message.event === 'string') {
      for (const handler of [...(handlers.get(message.event) ?? [])]) {
        try { handler(message.payload); } catch (e) { console.error(e); }
      }
      return;
    }
    const waiting = pending.get(message.id);
    if (!waiting) return;
    pending.delete(message.id);
    if (message.ok) waiting.resolve(message.value);
    else waiting.reject(String(message.error));
  };

  const bridge = {
    invoke(cmd, args) {
      if (!COMMANDS.has(cmd)) return Promise.reject(`Unknown command: ${cmd}`);
      return call(cmd, args);
    },
    listen(event, handler) {
      if (!EVENTS.has(event)) return Promise.reject(`Unknown event: ${event}`);
      if (!handlers.has(event)) handlers.set(event, new Set());
      const entry = (payload) => handler(payload);
      handlers.get(event).add(entry);
      return Promise.resolve(() => handlers.get(event).delete(entry));
    },
    pick(options) {
      return call('picker.open', {
        directory: Boolean(options?.directory),
        multiple: Boolean(options?.multiple),
      });
    },
  };

  Object.defineProperty(window, '__ostavel', { value: Object.freeze(bridge) });
  Object.defineProperty(window, '__ostavel_receive', { value: receive });
})();
)JS";

}  // namespace ostavel
