/// <reference types="vite/client" />

/** The product's version, from the native build. */
declare const __BROVIKA_VERSION__: string

/** The maker's website origin ("https://www.kalvetra.com"), a build setting. */
declare const __BROVIKA_WEBSITE__: string

/** The update host's origin ("https://downloads.kalvetra.io"), a build setting. */
declare const __BROVIKA_UPDATE_ORIGIN__: string

/** The maker's telemetry host ("telemetry.kalvetra.io", no scheme), a build setting. */
declare const __BROVIKA_TELEMETRY_HOST__: string

/** The realtime broadcaster's application key (18 characters), a build setting. */
declare const __BROVIKA_REALTIME_KEY__: string

// Single-file components as TypeScript alone sees them (vue-tsc reads the files themselves).
declare module '*.vue' {
  import type { DefineComponent } from 'vue'
  const component: DefineComponent
  export default component
}

/** The SVG path of every icon the sources name ("mdi-fire"), made by the build (build/icons.ts). */
declare module 'virtual:brovika-icons' {
  export const ICONS: Readonly<Record<string, string>>
}
