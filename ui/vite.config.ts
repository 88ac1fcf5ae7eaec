import { defineConfig, type Plugin } from 'vite';

// The page links its icon through the build (hashed name); hosts and tools also
// ask for it under a fixed name, so the same bytes are emitted as /icon.svg.
function iconUnderFixedName(): Plugin {
  return {
    name: 'ostavel-icon-fixed-name',
    generateBundle(_options, bundle) {
      const icon = Object.values(bundle).find(
        (file) => file.type === 'asset' && file.names.includes('icon.svg'),
      );
      if (!icon || icon.type !== 'asset') {
        this.error('the page icon is missing from the bundle');
      }
      this.emitFile({ type: 'asset', fileName: 'icon.svg', source: icon.source });
    },
  };
}

export default defineConfig({
  plugins: [iconUnderFixedName()],
  // The bridge contract lives beside the hosts' code (src/shell), outside this folder.
  server: { fs: { allow: ['..'] } },
  build: {
    // The content policy forbids inline scripts and data: scripts.
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
  },
});
