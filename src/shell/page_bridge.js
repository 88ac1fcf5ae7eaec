// The script both desktop hosts inject at document start (docs/bridge.md): it defines
// window.__ostavel, numbers the calls, keeps the pending promises and hands events to their
// listeners. It is a function of the bridge contract (bridge_contract.json); hosts and tests
// inject it as `(this script)(that table);`.
(contract) => {
  const post = (text) =>
    window.chrome?.webview
      ? window.chrome.webview.postMessage(text)
      : window.webkit.messageHandlers.ostavel.postMessage(text);

  const COMMANDS = new Set(contract.commands);
  const EVENTS = new Set(Object.values(contract.events));

  let nextId = 1;
  const pending = new Map();   // id -> { resolve, reject }
  const handlers = new Map();  // event -> Set of handlers
  // The newest event that came while nobody listened to it, and the turn on which it is handed
  // on. The host may reveal or hide the dock before the page has subscribed; the first listener
  // of that event still gets it. Any later event makes it stale: each tells the dock's newest
  // state.
  let unheard = null;
  let handOn = null;

  const call = (cmd, args, send = post) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      try {
        send(JSON.stringify({ id, cmd, args: args ?? {} }));
      } catch (e) {
        pending.delete(id);
        reject(String(e));
      }
    });

  const deliver = (event, payload) => {
    for (const handler of [...(handlers.get(event) ?? [])]) {
      try { handler(payload); } catch (e) { console.error(e); }
    }
  };

  const listened = (event) => (handlers.get(event)?.size ?? 0) > 0;

  // A change made outside the page tells nothing of the dock's state, so it neither waits for a
  // listener nor makes a kept event stale: a page that listens later reads the data afresh.
  const outsideChange = contract.events.outsideChange;

  const hear = (event, payload) => {
    if (event !== outsideChange) {
      clearTimeout(handOn);
      handOn = null;
      unheard = listened(event) ? null : { event, payload };
    }
    deliver(event, payload);
  };

  const receive = (message) => {
    if (typeof message.event === 'string') {
      hear(message.event, message.payload);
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
      if (unheard?.event === event && handOn === null) {
        // On a later turn, as any event from the host, once the caller has its unsubscribe.
        const { payload } = unheard;
        handOn = setTimeout(() => hear(event, payload), 0);
      }
      return Promise.resolve(() => handlers.get(event).delete(entry));
    },
    pick(options) {
      return call(contract.picker, {
        directory: Boolean(options?.directory),
        multiple: Boolean(options?.multiple),
      });
    },
    // WebView2 hands the host the paths of File objects posted along with a message, and
    // nothing else tells them: the page's File has a name but no path. Elsewhere null.
    dropPaths(files) {
      const webview = window.chrome?.webview;
      if (typeof webview?.postMessageWithAdditionalObjects !== 'function') return Promise.resolve(null);
      return call(contract.dropPaths, {}, (text) => webview.postMessageWithAdditionalObjects(text, files));
    },
  };

  Object.defineProperty(window, '__ostavel', { value: Object.freeze(bridge) });
  Object.defineProperty(window, '__ostavel_receive', { value: receive });
}
