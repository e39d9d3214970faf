// The colour of each chart item: the stored "colors.<item>" when it is a "#" colour, else the
// item's default. Names are fixed English texts in every locale.
import { computed } from 'vue'
import type { ComputedRef } from 'vue'
import { useSettings } from '../settings/useSettings'

export const CHART_COLOR_DEFAULTS = {
  bt: '#ff7a45',
  et: '#5eead4',
  ror: '#b48cf2',
  target: '#8a8a8a',
  gas: '#ffd166',
  fan: '#60a5fa',
  drum: '#a0a4af',
  charge: '#5fd97e',
  dryEnd: '#ffd166',
  firstCrack: '#f472b6',
  drop: '#ff4d5e',
} as const

export type ChartColorKey = keyof typeof CHART_COLOR_DEFAULTS

export const CHART_COLOR_KEYS = Object.keys(CHART_COLOR_DEFAULTS) as ChartColorKey[]

export const CHART_COLOR_NAMES: Readonly<Record<ChartColorKey, string>> = {
  bt: 'Bean Temp',
  et: 'Environment Temp',
  ror: 'Rate of Rise',
  target: 'Target Profile',
  gas: 'Gas',
  fan: 'Fan',
  drum: 'Drum',
  charge: 'Charge',
  dryEnd: 'Dry End',
  firstCrack: 'First Crack',
  drop: 'Drop',
}

export const CHART_COLOR_GROUPS = {
  lines: ['bt', 'et', 'ror', 'target'],
  lanes: ['gas', 'fan', 'drum'],
  markers: ['charge', 'dryEnd', 'firstCrack', 'drop'],
} as const satisfies Record<string, readonly ChartColorKey[]>

const settings = useSettings()

function stored(key: ChartColorKey): string | null {
  const value = settings.get(`colors.${key}`)
  return value?.startsWith('#') ? value : null
}

const colors = computed(
  () =>
    Object.fromEntries(
      CHART_COLOR_KEYS.map((key) => [key, stored(key) ?? CHART_COLOR_DEFAULTS[key]]),
    ) as Record<ChartColorKey, string>,
)

export interface ChartColors {
  colors: ComputedRef<Readonly<Record<ChartColorKey, string>>>
  keys: readonly ChartColorKey[]
  isCustom: (key: ChartColorKey) => boolean
  setColor: (key: ChartColorKey, color: string) => Promise<void>
  resetColor: (key: ChartColorKey) => Promise<void>
}

const store: ChartColors = {
  colors,
  keys: CHART_COLOR_KEYS,
  isCustom(key) {
    const value = stored(key)
    return value !== null && value !== CHART_COLOR_DEFAULTS[key]
  },
  async setColor(key, color) {
    await settings.set(`colors.${key}`, color)
  },
  async resetColor(key) {
    await settings.set(`colors.${key}`, '')
  },
}

export function useChartColors(): ChartColors {
  return store
}
