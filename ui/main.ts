import { createApp } from 'vue'
import { useConnection, useDevice } from './cloud'
import App from './shell/App.vue'
import { createAppVuetify } from './plugins/vuetify'
import { useSettings } from './settings/useSettings'

declare global {
  interface Window {
    /** The stores an end-to-end test drives from a script; only under WebDriver. */
    __BROVIKA_E2E__?: {
      useConnection: typeof useConnection
      useDevice: typeof useDevice
      useSettings: typeof useSettings
    }
  }
}

if (navigator.webdriver) {
  window.__BROVIKA_E2E__ = { useConnection, useDevice, useSettings }
}

void useSettings().loadAll()

createApp(App).use(createAppVuetify()).mount('#app')
