// Whether roast events are detected automatically, and the thresholds the detection uses.
import { computed, readonly, ref } from 'vue'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

const ENABLED = 'autoDetect.enabled'

export const DETECTION_THRESHOLDS = {
  dryEndC: { key: 'autodetect.dryEndC', fallback: 150 },
  fcMinBtC: { key: 'autodetect.fcMinBtC', fallback: 195 },
  fcRorWindowSec: { key: 'autodetect.fcRorWindowSec', fallback: 30 },
  fcRorDropC: { key: 'autodetect.fcRorDropC', fallback: 1 },
} as const

export type DetectionThreshold = keyof typeof DETECTION_THRESHOLDS

/** A stored number, or null when the text is missing, empty or not a finite number. */
export function storedNumber(text: string | null): number | null {
  if (text === null || text.trim() === '') return null
  const value = Number(text)
  return Number.isFinite(value) ? value : null
}

const settings = useSettings()
const enabled = ref(true)
let loaded = false
let chosen = false

registerStoreReset(() => {
  enabled.value = true
  loaded = false
  chosen = false
})

function readStored(): void {
  // Once the user has switched, a late database answer no longer overrides the choice.
  if (!chosen) enabled.value = settings.get(ENABLED) !== 'false'
}

const thresholds = computed(
  () =>
    Object.fromEntries(
      Object.entries(DETECTION_THRESHOLDS).map(([name, { key, fallback }]) => [
        name,
        storedNumber(settings.get(key)) ?? fallback,
      ]),
    ) as Record<DetectionThreshold, number>,
)

const store = {
  enabled: readonly(enabled),
  thresholds,
  async setEnabled(on: boolean): Promise<void> {
    chosen = true
    enabled.value = on
    await settings.set(ENABLED, String(on))
  },
}

export type AutoDetect = typeof store

export function useAutoDetect(): AutoDetect {
  if (!loaded) {
    loaded = true
    readStored()
    settings.whenReady(readStored)
  }
  return store
}
