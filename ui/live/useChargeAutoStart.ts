// The charge auto-start settings: whether the detector arms while the live view waits, and how
// large a step of the bean probe counts as a charge.
import { computed } from 'vue'
import { useSettings } from '../settings/useSettings'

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
