/// <reference types="vitest/config" />
import { readFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import { defineConfig } from 'vite'
import vue from '@vitejs/plugin-vue'
import vuetify from 'vite-plugin-vuetify'
import { icons } from './build/icons'
import { precompileMessages } from './build/precompileMessages'
import { utilityCss } from './build/utilityCss'

// The version has one source, the project() line of the native build. The CMake build passes
// it in; a build or test run on its own reads that same line.
function productVersion(): string {
  const given = process.env.BROVIKA_VERSION
  if (given) return given
  const cmake = readFileSync(new URL('../CMakeLists.txt', import.meta.url), 'utf8')
  const found = /^project\(\s*\w+\s+VERSION\s+([0-9.]+)/m.exec(cmake)
  if (!found) throw new Error('no project version in CMakeLists.txt')
  return found[1]
}

// The maker's website, which answers the country lookup of the locale detection.
function websiteOrigin(): string {
  return new URL(process.env.BROVIKA_WEBSITE_URL || 'https://www.kalvetra.com').origin
}

// The update host (always https) and the telemetry host, build settings like the website.
function updateOrigin(): string {
  return new URL(process.env.BROVIKA_UPDATE_ORIGIN || 'https://downloads.kalvetra.io').origin
}
function telemetryHost(): string {
  return process.env.BROVIKA_TELEMETRY_HOST || 'telemetry.kalvetra.io'
}
// The realtime broadcaster's application key, shared with the tenant's broadcaster.
function realtimeKey(): string {
  return process.env.BROVIKA_REALTIME_KEY || 'kalvetra-broadcast'
}

export default defineConfig(({ command }) => ({
  // The shell serves the bundle under app://main/, so asset URLs must stay relative.
  base: './',
  plugins: [
    icons(fileURLToPath(new URL('.', import.meta.url))),
    utilityCss(fileURLToPath(new URL('.', import.meta.url))),
    vue(),
    vuetify({ autoImport: true }),
    precompileMessages(),
  ],
  define: {
    __BROVIKA_VERSION__: JSON.stringify(productVersion()),
    __BROVIKA_WEBSITE__: JSON.stringify(websiteOrigin()),
    __BROVIKA_UPDATE_ORIGIN__: JSON.stringify(updateOrigin()),
    __BROVIKA_TELEMETRY_HOST__: JSON.stringify(telemetryHost()),
    __BROVIKA_REALTIME_KEY__: JSON.stringify(realtimeKey()),
    // vue-i18n: composition API only, messages compiled to an AST (no eval under the page's CSP).
    // A build compiles the catalogues itself and leaves the compiler out; tests compile at run
    // time from the sources.
    __VUE_I18N_FULL_INSTALL__: true,
    __VUE_I18N_LEGACY_API__: false,
    __INTLIFY_DROP_MESSAGE_COMPILER__: command === 'build',
    __INTLIFY_PROD_DEVTOOLS__: false,
  },
  build: { outDir: 'dist', emptyOutDir: true },
  // Vuetify's components import their style sheets; Vitest must process them, not Node.
  // Slow only on a loaded machine, where a file's first transform can take seconds; no assertion
  // waits on this.
  test: {
    environment: 'happy-dom',
    testTimeout: 30_000,
    server: { deps: { inline: ['vuetify'] } },
  },
}))
