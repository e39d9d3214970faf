// Which control lanes (gas, fan, drum) the roast chart shows under its main plot.
import { computed } from 'vue'
import type { ComputedRef } from 'vue'
import { useSettings } from '../settings/useSettings'

export const LANE_KEYS = ['gas', 'fan', 'drum'] as const
export type LaneKey = (typeof LANE_KEYS)[number]

const settings = useSettings()

// Shown unless written "false"; any other text keeps the default.
function lane(key: LaneKey): ComputedRef<boolean> {
  return computed(() => settings.get(`lanes.${key}`) !== 'false')
}

const gas = lane('gas')
const fan = lane('fan')
const drum = lane('drum')

const store = {
  gas,
  fan,
  drum,
  visibleCount: computed(() => [gas, fan, drum].filter((on) => on.value).length),
  async setLane(key: LaneKey, on: boolean): Promise<void> {
    await settings.set(`lanes.${key}`, String(on))
  },
}

export type ChartLanes = typeof store

export function useChartLanes(): ChartLanes {
  return store
}
