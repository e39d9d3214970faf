// What the cards of the hardware pane share: the pane's state, handed down by HardwareSettings, and
// the few views of it that more than one card shows.
import { computed, inject, provide } from 'vue'
import type { InjectionKey } from 'vue'
import { useI18n } from 'vue-i18n'
import { METRICS, sectionsFor } from '../../../hardware/choices'
import type { useHardwarePane } from '../../../hardware/useHardwarePane'

export type HardwarePane = ReturnType<typeof useHardwarePane>

const PANE: InjectionKey<HardwarePane> = Symbol('hardware pane')

export function providePane(pane: HardwarePane): void {
  provide(PANE, pane)
}

export function usePane(): HardwarePane {
  const pane = inject(PANE)
  if (!pane) throw new Error('a hardware card was mounted outside the hardware pane')
  return pane
}

/** The fields the edited profile's connection type uses; null while no profile is edited. */
export function useSections(pane: HardwarePane) {
  const { edited } = pane.editing
  return computed(() => (edited.value ? sectionsFor(edited.value.connector) : null))
}

export function useLinkState(pane: HardwarePane) {
  const state = computed(() => pane.hw.status.value.state)
  const isLive = computed(() => state.value === 'connected' || state.value === 'reconnecting')
  return { state, isLive }
}

/** The metric a channel or register stands for, or none. */
export function useRoleItems() {
  const { t } = useI18n()
  return computed(() => [
    { value: null, title: t('hardware.ignore') },
    ...METRICS.map((m) => ({ value: m, title: t(`hardware.metrics.${m}`) })),
  ])
}

/** Runs a button's action; a failure is logged rather than left unhandled. */
export function quietly(run: () => Promise<void>): void {
  run().catch((error: unknown) => {
    console.error('[hardware]', error)
  })
}
