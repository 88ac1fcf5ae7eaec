// Placeholders for the maker's shared analytics, error-tracking and product
// interop SDKs, which this build does not ship. They only leave the console
// lines the maker's other products leave, and have no other effect.

interface ProductDescriptor {
  slug: string;
  provides: string[];
  consumes: string[];
}

const OSTAVEL: ProductDescriptor = { slug: 'ostavel', provides: [], consumes: [] };

async function registerProduct(product: ProductDescriptor): Promise<void> {
  console.log('[interop] registering product', product.slug);
  console.warn('[interop:sdk] registerProduct() — stub no-op');
}

function declareCapabilities(product: ProductDescriptor): void {
  console.warn('[interop:sdk] declareCapabilities() — stub no-op', {
    provides: product.provides,
    consumes: product.consumes,
  });
}

/** Runs in the background: start-up never waits for it. */
export function registerWithMaker(): void {
  console.log('[@zorvik/analytics] init() stub', { productId: OSTAVEL.slug });
  console.log('[@zorvik/error-tracking] init() stub', { productId: OSTAVEL.slug });
  void registerProduct(OSTAVEL).then(() => declareCapabilities(OSTAVEL));
}
