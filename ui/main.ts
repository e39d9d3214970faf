import { createApp } from 'vue'
import type { EChartsType } from 'echarts/core'
import { forwardConsoleToLog } from './bridge'
import { useConnection, useDevice, useTeam } from './cloud'
import { useHardware } from './hardware/useHardware'
import { useInventory } from './inventory'
import { useEventDetection } from './live/eventDetection'
import { appendLiveSample, clearLiveSamples } from './live/liveSamples'
import { startRoastJournal, stopRoastJournal } from './live/roastJournal'
import { useChargeAutoStart } from './live/useChargeAutoStart'
import { useLiveRoast } from './live/useLiveRoast'
import { useRoastSession } from './live/useRoastSession'
import { useRoastTarget } from './live/useRoastTarget'
import { useTelemetrySource } from './live/useTelemetrySource'
import { useUiSimulator } from './live/useUiSimulator'
import { useMachines } from './schedule/useMachines'
import { createAppVuetify } from './plugins/vuetify'
import { i18n, prepareI18n, setLocale } from './i18n/i18n'
import { useSettings } from './settings/useSettings'
import { useUnits } from './i18n/useUnits'
import App from './app/App.vue'
import { screenDialogs } from './app/screenDialogs'
import { installSelectOnFocus } from './shared/selectOnFocus'
import { useAppMode } from './shared/useAppMode'
import { useThemeMode } from './shared/useThemeMode'

declare global {
  interface Window {
    /** The stores an end-to-end test drives from a script; only under WebDriver. */
    __BROVIKA_E2E__?: {
      useConnection: typeof useConnection
      useDevice: typeof useDevice
      useHardware: typeof useHardware
      useInventory: typeof useInventory
      useMachines: typeof useMachines
      useSettings: typeof useSettings
      setLocale: typeof setLocale
      useThemeMode: typeof useThemeMode
      useUnits: typeof useUnits
      useLiveRoast: typeof useLiveRoast
      appendLiveSample: typeof appendLiveSample
      clearLiveSamples: typeof clearLiveSamples
      useAppMode: typeof useAppMode
      useTelemetrySource: typeof useTelemetrySource
      useUiSimulator: typeof useUiSimulator
      useEventDetection: typeof useEventDetection
      useChargeAutoStart: typeof useChargeAutoStart
      useRoastSession: typeof useRoastSession
      startRoastJournal: typeof startRoastJournal
      stopRoastJournal: typeof stopRoastJournal
      useRoastTarget: typeof useRoastTarget
      useTeam: typeof useTeam
      /** The ECharts instance drawn in `element`, to read what it laid out. */
      chartOf: (element: HTMLElement) => Promise<EChartsType | null>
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
    useInventory,
    useMachines,
    useSettings,
    setLocale,
    useThemeMode,
    useUnits,
    useLiveRoast,
    appendLiveSample,
    clearLiveSamples,
    useAppMode,
    useTelemetrySource,
    useUiSimulator,
    useEventDetection,
    useChargeAutoStart,
    useRoastSession,
    startRoastJournal,
    stopRoastJournal,
    useRoastTarget,
    useTeam,
    // Loaded on first use: the first screen carries no chart library.
    chartOf: (element) =>
      import('./charts/echarts').then(({ echarts }) => echarts.getInstanceByDom(element) ?? null),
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
  createApp(App).use(i18n).use(vuetify).use(screenDialogs).mount('#app')
})
