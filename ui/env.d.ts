/// <reference types="vite/client" />

/** The product's version, from the native build. */
declare const __BROVIKA_VERSION__: string

// Single-file components as TypeScript alone sees them (vue-tsc reads the files themselves).
declare module '*.vue' {
  import type { DefineComponent } from 'vue'
  const component: DefineComponent
  export default component
}
