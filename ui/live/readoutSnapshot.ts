// How the cockpit follows a device that may read 20 times a second: at a rate a person reads,
// and the chart at a rate it can redraw. Re-rendering for each sample costs the page more than
// anyone gains from it.
import { onScopeDispose, shallowRef, watch } from 'vue'
import type { ShallowRef } from 'vue'

/** How often the readouts take the newest value; what they show is never older than this. */
export const READOUT_REFRESH_MS = 250

/**
 * Runs `take` at most every `intervalMs`: `poke` after a quiet spell takes at once, an earlier
 * one schedules the take for the end of the interval, so the last poke is always followed by a
 * take. `now` takes at once. Disposing the calling scope cancels a scheduled take.
 */
export function refreshGate(
  intervalMs: number,
  take: () => void,
  takenAt = Number.NEGATIVE_INFINITY,
): { poke: () => void; now: () => void } {
  let last = takenAt
  let timer: ReturnType<typeof setTimeout> | null = null
  function now(): void {
    if (timer !== null) clearTimeout(timer)
    timer = null
    last = Date.now()
    take()
  }
  function poke(): void {
    if (timer !== null) return
    const wait = last + intervalMs - Date.now()
    if (wait <= 0) now()
    else timer = setTimeout(now, wait)
  }
  onScopeDispose(() => {
    if (timer !== null) clearTimeout(timer)
    timer = null
  })
  return { poke, now }
}

/**
 * `source` as the readouts show it, through a `refreshGate`. Sources read by the caller directly
 * (a manual setting, the stale mark) stay exact.
 */
export function useReadoutSnapshot<T>(
  source: () => T,
  intervalMs = READOUT_REFRESH_MS,
): Readonly<ShallowRef<T>> {
  const shown = shallowRef(source())
  const gate = refreshGate(intervalMs, () => {
    shown.value = source()
  })
  watch(source, gate.poke)
  return shown
}
