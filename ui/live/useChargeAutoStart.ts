// The charge auto-start: while the live view waits for a roast, a sudden step of the bean probe
// from a steady hot baseline (cold beans into a preheated drum) is taken as CHARGE. Its settings:
// whether the detector arms, and how large a step counts.
import { computed, readonly, ref, shallowRef } from 'vue'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'
import { onLiveSampleAppended } from './liveSamples'
import type { LiveSample } from './liveSamples'

export const CHARGE_SENSITIVITIES = ['conservative', 'normal', 'aggressive'] as const
export type ChargeSensitivity = (typeof CHARGE_SENSITIVITIES)[number]

const KEY = { enabled: 'charge.autoStartEnabled', sensitivity: 'charge.sensitivity' }

export function isChargeSensitivity(value: unknown): value is ChargeSensitivity {
  return (CHARGE_SENSITIVITIES as readonly unknown[]).includes(value)
}

const settings = useSettings()

const store = {
  autoStartEnabled: computed(() => settings.get(KEY.enabled) !== 'false'),
  sensitivity: computed<ChargeSensitivity>(() => {
    const value = settings.get(KEY.sensitivity)
    return isChargeSensitivity(value) ? value : 'normal'
  }),
  async setAutoStartEnabled(on: boolean): Promise<void> {
    await settings.set(KEY.enabled, String(on))
  },
  async setSensitivity(value: ChargeSensitivity): Promise<void> {
    await settings.set(KEY.sensitivity, value)
  },
}

export type ChargeAutoStartSettings = typeof store

export function useChargeAutoStartSettings(): ChargeAutoStartSettings {
  return store
}

/** The step of the bean probe, in degrees, that each sensitivity takes for a charge. */
export const CHARGE_STEP_C: Record<ChargeSensitivity, number> = {
  conservative: 35,
  normal: 25,
  aggressive: 15,
}
const WINDOW = 8
const BASELINE = 5
const MAX_BASELINE_SPREAD_C = 1.5
const MIN_BASELINE_C = 130
const MIN_NEWEST_C = 30
// The middle of the window must still sit near the baseline: the step is a fresh one.
const MIDDLE_SHARE = 0.6

export interface ChargeDetection {
  sample: LiveSample
  baselineBtC: number
  deltaC: number
  direction: 'down' | 'up'
}

/** A charge step at the newest sample, for a step of at least `stepC` degrees, or null. */
export function detectChargeStep(
  samples: readonly LiveSample[],
  stepC: number,
): ChargeDetection | null {
  const n = samples.length
  if (n < WINDOW + BASELINE) return null
  const newest = samples[n - 1]
  const middle = samples[n - WINDOW + 4]
  const baseline = samples.slice(n - WINDOW - BASELINE, n - WINDOW).map((s) => s.btC)
  const mean = baseline.reduce((sum, bt) => sum + bt, 0) / BASELINE
  const spread = Math.sqrt(baseline.reduce((sum, bt) => sum + (bt - mean) ** 2, 0) / BASELINE)
  const deltaC = Math.abs(newest.btC - mean)
  const holds =
    newest.btC >= MIN_NEWEST_C &&
    mean >= MIN_BASELINE_C &&
    spread <= MAX_BASELINE_SPREAD_C &&
    deltaC >= stepC &&
    Math.abs(middle.btC - mean) <= MIDDLE_SHARE * stepC
  if (!holds) return null
  return {
    sample: newest,
    baselineBtC: mean,
    deltaC,
    direction: newest.btC < mean ? 'down' : 'up',
  }
}

// Shared by every detector: the banner on the live roast screen reports the last detection.
const lastDetection = shallowRef<ChargeDetection | null>(null)
const dismissed = ref(false)
const watching = new Set<() => void>()

registerStoreReset(() => {
  for (const stop of watching) stop()
  watching.clear()
  lastDetection.value = null
  dismissed.value = false
})

export const lastChargeDetection = readonly(lastDetection)
export const showChargeBanner = computed(() => lastDetection.value !== null && !dismissed.value)

export function dismissChargeBanner(): void {
  dismissed.value = true
}

/** A detector of its own: armed while its view waits, it fires once per arming. */
export function useChargeAutoStart() {
  const armed = ref(false)
  const detected = ref(false)
  let callback: ((detection: ChargeDetection) => void) | null = null
  let stop: (() => void) | null = null

  function unwatch(): void {
    if (stop === null) return
    stop()
    watching.delete(stop)
    stop = null
  }

  function onSample(_sample: LiveSample, samples: readonly LiveSample[]): void {
    if (!armed.value || detected.value) return
    const detection = detectChargeStep(samples, CHARGE_STEP_C[store.sensitivity.value])
    if (detection === null) return
    detected.value = true
    armed.value = false
    unwatch()
    lastDetection.value = detection
    dismissed.value = false
    callback?.(detection)
  }

  function disarm(): void {
    armed.value = false
    unwatch()
  }

  return {
    armed: readonly(armed),
    detected: readonly(detected),
    /** The setting is read here: a change takes effect at the next arming. */
    arm(): void {
      if (armed.value || !store.autoStartEnabled.value) return
      armed.value = true
      detected.value = false
      stop = onLiveSampleAppended(onSample)
      watching.add(stop)
    },
    disarm,
    reset(): void {
      detected.value = false
      disarm()
    },
    onDetect(handler: (detection: ChargeDetection) => void): void {
      callback = handler
    },
  }
}

export type ChargeAutoStart = ReturnType<typeof useChargeAutoStart>
