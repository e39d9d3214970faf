// The stores an end-to-end test drives from a script. Loaded only under WebDriver, so a user's
// start carries none of them.
import type { EChartsType } from 'echarts/core'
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
import { setLocale } from './i18n/i18n'
import { useSettings } from './settings/useSettings'
import { useUnits } from './i18n/useUnits'
import { useChartExport } from './charts/useChartExport'
import { useAppMode } from './shared/useAppMode'
import { useThemeMode } from './shared/useThemeMode'

export const e2eHooks = {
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
  useChartExport,
  /** The ECharts instance drawn in `element`, to read what it laid out. */
  chartOf: (element: HTMLElement): Promise<EChartsType | null> =>
    // Loaded on first use: not even a test's first screen carries the chart library.
    import('./charts/echarts').then(({ echarts }) => echarts.getInstanceByDom(element) ?? null),
}

export type E2eHooks = typeof e2eHooks
