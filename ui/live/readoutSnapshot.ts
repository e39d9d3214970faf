// The cockpit's readouts at a rate a person reads: a device may read 20 times a second, and
// re-rendering them for each sample costs the page more than anyone gains from it.
import { onScopeDispose, shallowRef, watch } from 'vue'
import type { ShallowRef } from 'vue'

/** How often the readouts take the newest value; what they show is never older than this. */
export const READOUT_REFRESH_MS = 250

/**
 * `source` as the readouts show it: a change after a quiet spell at once, further ones at most
 * every `intervalMs`, always ending on the newest value. Sources read by the caller directly
 * (a manual setting, the stale mark) stay exact.
 */
export function useReadoutSnapshot<T>(
  source: () => T,
  intervalMs = READOUT_REFRESH_MS,
): Readonly<ShallowRef<T>> {
  const shown = shallowRef(source())
  let takenAt = Number.NEGATIVE_INFINITY
  let timer: ReturnType<typeof setTimeout> | null = null

  function take(): void {
    timer = null
    takenAt = Date.now()
    shown.value = source()
  }

  watch(source, () => {
    if (timer !== null) return
    const wait = takenAt + intervalMs - Date.now()
    if (wait <= 0) take()
    else timer = setTimeout(take, wait)
  })
  onScopeDispose(() => {
    if (timer !== null) clearTimeout(timer)
  })
  return shown
}
