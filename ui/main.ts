import { createApp } from 'vue'
import { forwardConsoleToLog } from './bridge'
import { createAppVuetify } from './plugins/vuetify'
import { i18n, prepareI18n } from './i18n/i18n'
import { useSettings } from './settings/useSettings'
import App from './app/App.vue'
import { loadAppShell } from './app/appShellLoader'
import { useConnection } from './cloud'
import { screenDialogs } from './app/screenDialogs'
import { installSelectOnFocus } from './shared/selectOnFocus'
import { startTheme } from './shared/useThemeMode'
import type { E2eHooks } from './e2eHooks'

declare global {
  interface Window {
    /** The stores an end-to-end test drives from a script; only under WebDriver. */
    __BROVIKA_E2E__?: E2eHooks
  }
}

// The page's errors and warnings also reach the program's log.
forwardConsoleToLog()

// Until the database answers, every store reads the local-storage mirror.
useSettings()
  .loadAll()
  .catch((error: unknown) => {
    console.error('[boot] settings hydration failed:', error)
  })

// A start that goes straight to the application asks for its frame while the catalogue prepares.
if (!useConnection().isAuth.value) void loadAppShell()

installSelectOnFocus()

// The hooks load before the mount, so a test that sees the page finds them; a user's start
// never loads the stores they name.
const hooks = navigator.webdriver
  ? import('./e2eHooks').then(({ e2eHooks }) => {
      window.__BROVIKA_E2E__ = e2eHooks
    })
  : Promise.resolve()

void Promise.all([prepareI18n(), hooks]).then(() => {
  // Made in the theme the page shows, read as late as the mount: nothing re-renders on mount.
  const vuetify = createAppVuetify(startTheme())
  createApp(App).use(i18n).use(vuetify).use(screenDialogs).mount('#app')
})
