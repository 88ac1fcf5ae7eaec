// Imported first by the main module, so it runs before React and the dock are
// set up: the mark tells how long the page takes from its script starting to
// its first render (Performance API, "ostavel:script-start").
performance.mark('ostavel:script-start');
