/// <reference types="vite/client" />

/** The product's version, from the native build. */
declare const __BROVIKA_VERSION__: string
