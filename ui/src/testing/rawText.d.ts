// Vite hands a module imported with `?raw` over as its text: tests read the host's injected
// script this way, as the hosts embed it.
declare module '*?raw' {
  const text: string;
  export default text;
}
