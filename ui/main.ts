import { createApp } from 'vue'
import { forwardConsoleToLog } from './bridge'
import { useConnection, useDevice, useTeam } from './cloud'
import { useHardware } from './hardware/useHardware'
import { useMachines } from './schedule/useMachines'
import { useInventory } from './inventory'
import { createAppVuetify } from './plugins/vuetify'
import { i18n, prepareI18n, setLocale } from './i18n/i18n'
import { useSettings } from './settings/useSettings'
import { useUnits } from './i18n/useUnits'
import App from './shell/App.vue'
import { installSelectOnFocus } from './shell/selectOnFocus'
import { useThemeMode } from './shell/useThemeMode'

declare global {
  interface Window {
    /** The stores an end-to-end test drives from a script; only under WebDriver. */
    __BROVIKA_E2E__?: {
      useConnection: typeof useConnection
      useDevice: typeof useDevice
      useHardware: typeof useHardware
      useMachines: typeof useMachines
      useInventory: typeof useInventory
      useSettings: typeof useSettings
      setLocale: typeof setLocale
      useThemeMode: typeof useThemeMode
      useUnits: typeof useUnits
      useTeam: typeof useTeam
    }
  }
}

// The page's errors and warnings also reach the program's log.
forwardConsoleToLog()

if (navigator.webdriver) {
  window.__BROVIKA_E2E__ = {
    useConnection,
    useDevice,
    useHardware,
    useMachines,
    useInventory,
    useSettings,
    setLocale,
    useThemeMode,
    useUnits,
    useTeam,
  }
}

// Until the database answers, every store reads the local-storage mirror.
useSettings()
  .loadAll()
  .catch((error: unknown) => {
    console.error('[boot] settings hydration failed:', error)
  })

const vuetify = createAppVuetify()
installSelectOnFocus()

void prepareI18n().then(() => {
  createApp(App).use(i18n).use(vuetify).mount('#app')
})
