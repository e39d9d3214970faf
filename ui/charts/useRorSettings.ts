// How the rate of rise is smoothed: a preset, an optional delta span that overrides the preset's,
// and two switches for the review curve and the smoothed bean and air curves.
import { computed } from 'vue'
import type { ComputedRef } from 'vue'
import { useSettings } from '../settings/useSettings'

export const ROR_PRESETS = {
  responsive: { deltaSpanSeconds: 8, smoothWindow: 5 },
  balanced: { deltaSpanSeconds: 15, smoothWindow: 7 },
  smooth: { deltaSpanSeconds: 30, smoothWindow: 11 },
} as const

export type RorPreset = keyof typeof ROR_PRESETS

export const ROR_PRESET_NAMES = Object.keys(ROR_PRESETS) as RorPreset[]

export const SPAN_MIN = 3
export const SPAN_MAX = 30

const KEY = {
  preset: 'ror.preset',
  spanOverride: 'ror.spanOverride',
  optimalPostRoast: 'ror.optimalPostRoast',
  smoothCurves: 'ror.smoothCurves',
}

export function isRorPreset(value: unknown): value is RorPreset {
  return typeof value === 'string' && Object.hasOwn(ROR_PRESETS, value)
}

/** Whole seconds within the span limits, or null for an empty or unreadable text. */
export function parseSpanOverride(text: string | null): number | null {
  if (text === null || text.trim() === '') return null
  const value = Number(text)
  if (!Number.isFinite(value)) return null
  return Math.min(SPAN_MAX, Math.max(SPAN_MIN, Math.round(value)))
}

const settings = useSettings()

// A switch is on while unset; once written it is on only for "true".
function flag(key: string): ComputedRef<boolean> {
  return computed(() => {
    const value = settings.get(key)
    return value === null || value === 'true'
  })
}

const preset = computed<RorPreset>(() => {
  const value = settings.get(KEY.preset)
  return isRorPreset(value) ? value : 'balanced'
})
const spanOverride = computed(() => parseSpanOverride(settings.get(KEY.spanOverride)))
const deltaSpanSeconds = computed(
  () => spanOverride.value ?? ROR_PRESETS[preset.value].deltaSpanSeconds,
)
const smoothWindow = computed(() => ROR_PRESETS[preset.value].smoothWindow)
const spanIsCustom = computed(
  () =>
    spanOverride.value !== null &&
    spanOverride.value !== ROR_PRESETS[preset.value].deltaSpanSeconds,
)

const store = {
  preset,
  spanOverride,
  optimalPostRoast: flag(KEY.optimalPostRoast),
  smoothCurves: flag(KEY.smoothCurves),
  deltaSpanSeconds,
  smoothWindow,
  spanIsCustom,
  presets: ROR_PRESET_NAMES,
  spanMin: SPAN_MIN,
  spanMax: SPAN_MAX,
  /** Choosing a preset drops a custom span. */
  async setPreset(name: RorPreset): Promise<void> {
    await Promise.all([settings.set(KEY.preset, name), settings.set(KEY.spanOverride, '')])
  },
  async setSpanOverride(seconds: number | null): Promise<void> {
    const value = seconds === null ? null : parseSpanOverride(String(seconds))
    await settings.set(KEY.spanOverride, value === null ? '' : String(value))
  },
  async setOptimalPostRoast(on: boolean): Promise<void> {
    await settings.set(KEY.optimalPostRoast, String(on))
  },
  async setSmoothCurves(on: boolean): Promise<void> {
    await settings.set(KEY.smoothCurves, String(on))
  },
}

export type RorSettings = typeof store

export function useRorSettings(): RorSettings {
  return store
}
