// Whether the live feed has gone silent: after a few read intervals without a reading the
// cockpit marks its readouts stale and names the device. One page-clock tick serves every user.
import { computed, onScopeDispose, ref } from 'vue'
import type { ComputedRef } from 'vue'
import { registerStoreReset } from '../base/storeResets'
import { GAP_INTERVALS, GAP_MIN_SECONDS } from '../charts/rateOfRise'
import { activeProfileId, loadProfiles, useHardware } from '../hardware/useHardware'
import {
  liveConnectionHost,
  liveReadingArrivedAt,
  liveReadInterval,
  liveSamples,
} from './liveSamples'

/** Read intervals without a reading before the feed counts as lost, as the chart draws a gap. */
export const STALE_INTERVALS = GAP_INTERVALS
/** However fast the device reads, a shorter silence is no lost feed. */
export const MIN_STALE_SECONDS = GAP_MIN_SECONDS
const TICK_MS = 250

export interface FeedSilence {
  stale: boolean
  /** Whole seconds since the last reading, or null when none is awaited. */
  ageSeconds: number | null
}

/** The feed's state at `nowMs`, from its last reading's arrival and its read interval. */
export function feedSilence(
  arrivedAtMs: number | null,
  intervalSeconds: number,
  nowMs: number,
): FeedSilence {
  if (arrivedAtMs === null) return { stale: false, ageSeconds: null }
  const age = Math.max(0, (nowMs - arrivedAtMs) / 1000)
  const limit = Math.max(MIN_STALE_SECONDS, STALE_INTERVALS * intervalSeconds)
  return { stale: age >= limit, ageSeconds: Math.floor(age) }
}

const now = ref(Date.now())
let timer: ReturnType<typeof setInterval> | null = null
let users = 0

registerStoreReset(() => {
  if (timer !== null) clearInterval(timer)
  timer = null
  users = 0
})

function watchClock(): void {
  users++
  now.value = Date.now()
  timer ??= setInterval(() => {
    now.value = Date.now()
  }, TICK_MS)
  onScopeDispose(() => {
    users = Math.max(0, users - 1)
    if (users === 0 && timer !== null) {
      clearInterval(timer)
      timer = null
    }
  })
}

// Sample state 3 is an acquisition session: its profile's name is what the user chose; the
// connector's type would tell them little. Other sources go by their host (a serial port).
function deviceName(): string | null {
  const latest = liveSamples.value.at(-1)
  if (latest?.state !== 3) return liveConnectionHost.value
  const started = useHardware().startedProfileName.value
  if (started) return started
  const id = activeProfileId()
  return (id === null ? undefined : loadProfiles().find((p) => p.id === id)?.name) ?? null
}

/** The live feed's silence, ticking while the calling scope lives. */
export function useFeedWatch(): {
  stale: ComputedRef<boolean>
  ageSeconds: ComputedRef<number | null>
  device: ComputedRef<string | null>
} {
  watchClock()
  const silence = computed(() => {
    // The list's trigger says a sample arrived; the arrival time itself is not reactive.
    const arrived = liveSamples.value.length > 0 ? liveReadingArrivedAt() : null
    return feedSilence(arrived, liveReadInterval(), now.value)
  })
  return {
    stale: computed(() => silence.value.stale),
    ageSeconds: computed(() => silence.value.ageSeconds),
    device: computed(() => (silence.value.stale ? deviceName() : null)),
  }
}
