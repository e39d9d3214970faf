// The live sample store's state and its writers: every live reading of the roaster, whatever its
// source, lands here; the roast session, detection, the rate of rise and the chart read it.
import { ref, shallowRef, triggerRef } from 'vue'
import { registerStoreReset } from '../base/storeResets'

/** One live reading; `state` marks the source (0 USB-serial TC4, 1 simulator, 3 acquisition). */
export interface LiveSample {
  timestampMs: number
  elapsedSeconds: number
  /** NaN when the source had no bean temperature. */
  btC: number
  etC: number
  rorCPerMin: number
  gasPct: number | null
  fanPct: number | null
  drumRpm: number | null
  inletC: number | null
  stackC: number | null
  damperPct: number | null
  state: number
}

export type LiveConnectionState = 'connecting' | 'connected' | 'disconnected' | 'error'

/** Two hours at one sample a second. */
export const MAX_LIVE_SAMPLES = 7200

// A shallow list mutated in place and triggered by hand: appending to a deep reactive array of
// 7200 objects would proxy every sample.
export const liveSamples = shallowRef<LiveSample[]>([])
export const liveConnectionState = ref<LiveConnectionState>('connecting')
export const liveConnectionHost = ref<string | null>(null)
export const liveConnectionMessage = ref<string | null>(null)

// Seconds added to each source's own clock so that the list keeps one time base: a source that
// restarts its clock (a reconnected board, a new session) or takes over from another goes on
// where the last sample left off.
const clockShift = new Map<number, number>()
// Samples from this elapsed time on survive the length cut: the roast under way keeps its start.
let protectedFrom: number | null = null

// Page-clock times of the newest sample and of the newest one carrying a temperature: how long
// the feed has been silent. Null when nothing is awaited (none yet, or stopped on purpose).
let lastArrivalAt: number | null = null
let lastReadingAt: number | null = null

type AppendListener = (sample: LiveSample, samples: readonly LiveSample[]) => void
const appendListeners: AppendListener[] = []

registerStoreReset(() => {
  liveSamples.value = []
  clockShift.clear()
  protectedFrom = null
  forgetLiveReading()
  setLiveConnection('connecting')
})

function onTimeBase(sample: LiveSample, last: LiveSample | undefined): LiveSample {
  let shift = clockShift.get(sample.state) ?? 0
  if (
    last !== undefined &&
    (sample.state !== last.state || sample.elapsedSeconds + shift < last.elapsedSeconds)
  ) {
    const gap = Math.max(0, (sample.timestampMs - last.timestampMs) / 1000)
    shift = last.elapsedSeconds + gap - sample.elapsedSeconds
    clockShift.set(sample.state, shift)
  }
  return shift === 0 ? sample : { ...sample, elapsedSeconds: sample.elapsedSeconds + shift }
}

/**
 * Appends one reading on the list's time base, then cuts the list to its length, sparing the
 * protected samples, and tells the listeners (event detection) of this very sample.
 */
export function appendLiveSample(sample: LiveSample): void {
  const list = liveSamples.value
  const added = onTimeBase(sample, list.at(-1))
  list.push(added)
  lastArrivalAt = Date.now()
  if (Number.isFinite(added.btC) || Number.isFinite(added.etC)) lastReadingAt = lastArrivalAt
  const excess = list.length - MAX_LIVE_SAMPLES
  if (excess > 0) {
    let cut = excess
    if (protectedFrom !== null) {
      const bound = protectedFrom
      cut = 0
      while (cut < excess && list[cut].elapsedSeconds < bound) cut++
    }
    if (cut > 0) list.splice(0, cut)
  }
  triggerRef(liveSamples)
  // A copy: a listener may stop listening (a detector that fired) while the list is walked.
  for (const listener of appendListeners.slice()) listener(added, list)
}

/** Calls `listener` after every appended sample, in the task that appended it. */
export function onLiveSampleAppended(listener: AppendListener): () => void {
  appendListeners.push(listener)
  return () => {
    const at = appendListeners.indexOf(listener)
    if (at >= 0) appendListeners.splice(at, 1)
  }
}

/** Empties the list and forgets the sources' clock shifts and any protection. */
export function clearLiveSamples(): void {
  liveSamples.value = []
  clockShift.clear()
  protectedFrom = null
  forgetLiveReading()
}

/** A feed paused or stopped on purpose: no reading is awaited until the next one arrives. */
export function forgetLiveReading(): void {
  lastArrivalAt = null
  lastReadingAt = null
}

/** When (page clock, ms) the newest sample arrived, or null when none is awaited. */
export function liveSampleArrivedAt(): number | null {
  return lastArrivalAt
}

/** When (page clock, ms) the newest sample with a temperature arrived, or null. */
export function liveReadingArrivedAt(): number | null {
  return lastReadingAt
}

const INTERVAL_STEPS = 10

/** Seconds between readings: the median of the newest steps on the source's clock, else 1. */
export function liveReadInterval(): number {
  const list = liveSamples.value
  const steps: number[] = []
  for (let i = list.length - 1; i > 0 && steps.length < INTERVAL_STEPS; i--) {
    const step = list[i].elapsedSeconds - list[i - 1].elapsedSeconds
    if (step > 0) steps.push(step)
  }
  if (steps.length === 0) return 1
  steps.sort((a, b) => a - b)
  const mid = steps.length >> 1
  return steps.length % 2 ? steps[mid] : (steps[mid - 1] + steps[mid]) / 2
}

/**
 * Replaces the list by recorded samples, all of them kept through the length cut; later
 * readings go on after the last of them.
 */
export function restoreLiveSamples(samples: readonly LiveSample[]): void {
  liveSamples.value = [...samples]
  clockShift.clear()
  protectedFrom = samples[0]?.elapsedSeconds ?? null
}

/** Drops the samples before the first one whose elapsed time is at least `seconds`. */
export function trimLiveSamplesBefore(seconds: number): void {
  const list = liveSamples.value
  const first = list.findIndex((s) => s.elapsedSeconds >= seconds)
  if (first <= 0) return
  list.splice(0, first)
  triggerRef(liveSamples)
}

/**
 * Keeps every sample from `seconds` (elapsed time) on through the length cut, which then drops
 * only older ones; null lifts the protection.
 */
export function protectLiveSamplesFrom(seconds: number | null): void {
  protectedFrom = seconds
}

export function setLiveConnection(
  state: LiveConnectionState,
  host: string | null = null,
  message: string | null = null,
): void {
  liveConnectionState.value = state
  liveConnectionHost.value = host
  liveConnectionMessage.value = message
}
