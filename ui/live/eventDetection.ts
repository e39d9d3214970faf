// Roast events recorded from the bean curve itself: CHARGE, dry end, first crack and DROP, each
// from a simple rule on the newest samples, checked after every sample the live store takes.
import { registerStoreReset } from '../base/storeResets'
import { onLiveSampleAppended } from './liveSamples'
import type { LiveSample } from './liveSamples'
import { gapStarts, rateOfRiseAt } from '../charts/rateOfRise'
import { useAutoDetect } from './useAutoDetect'
import type { DetectionThreshold } from './useAutoDetect'

export const MAIN_EVENTS = ['charge', 'dryEnd', 'firstCrackStart', 'drop'] as const
export type MainEvent = (typeof MAIN_EVENTS)[number]

export type DetectionThresholds = Record<DetectionThreshold, number>

/** What detection needs of the roast session: the events so far and a way to record one. */
export interface DetectionSession {
  events: () => readonly { type: string }[]
  recordEvent: (type: MainEvent) => void
}

// The first-crack rule's RoR: the live smoothing of the balanced preset.
const FC_SMOOTHING = { deltaSpanSeconds: 15, smoothWindow: 7, live: true, optimalPostRoast: false }
const FC_LEAD_SECONDS = 60

/** Cold beans into a hot drum: the probe falls 30 degrees from at least 150 within 5 samples. */
export function chargeRule(samples: readonly LiveSample[]): boolean {
  const n = samples.length
  if (n < 5) return false
  const oldest = samples[n - 5].btC
  return Math.max(oldest, samples[n - 4].btC) >= 150 && oldest - samples[n - 1].btC >= 30
}

export function dryEndRule(samples: readonly LiveSample[], dryEndC: number): boolean {
  const n = samples.length
  return n >= 2 && samples[n - 2].btC < dryEndC && samples[n - 1].btC >= dryEndC
}

/** Hot enough, and the RoR fell by more than the drop over the window. */
export function firstCrackRule(samples: readonly LiveSample[], t: DetectionThresholds): boolean {
  const n = samples.length
  if (n === 0) return false
  const newest = samples[n - 1]
  if (!(newest.btC >= t.fcMinBtC)) return false
  const s0 = newest.elapsedSeconds - t.fcRorWindowSec
  let from = n - 1
  while (from > 0 && samples[from - 1].elapsedSeconds >= s0 - FC_LEAD_SECONDS) from--
  const times: number[] = []
  const bt: number[] = []
  for (let i = from; i < n; i++) {
    times.push(samples[i].elapsedSeconds)
    bt.push(samples[i].btC)
  }
  const start = times.findIndex((time) => time >= s0)
  if (start < 0 || times.length - start < 2) return false
  // A fall of the RoR across a lost feed compares two stretches that share no slope.
  if (gapStarts(times).some((g) => g > start)) return false
  // Only the two values compared: the whole window's RoR on every sample is too slow at 50 ms.
  const [atStart, newestRor] = rateOfRiseAt(times, bt, FC_SMOOTHING, [start, times.length - 1])
  return newestRor < atStart - t.fcRorDropC
}

/** Three falling steps of at least 3 degrees a second each. */
export function dropRule(samples: readonly LiveSample[]): boolean {
  const n = samples.length
  if (n < 4) return false
  for (let i = n - 3; i < n; i++) {
    const dt = samples[i].elapsedSeconds - samples[i - 1].elapsedSeconds
    if (!(dt > 0 && (samples[i].btC - samples[i - 1].btC) / dt <= -3)) return false
  }
  return true
}

/** The event to record for the newest sample: only the first one not yet recorded is tried. */
export function detectEvent(
  samples: readonly LiveSample[],
  isDone: (type: MainEvent) => boolean,
  thresholds: DetectionThresholds,
): MainEvent | null {
  if (samples.length === 0) return null
  const next = MAIN_EVENTS.find((type) => !isDone(type))
  switch (next) {
    case 'charge':
      return chargeRule(samples) ? next : null
    case 'dryEnd':
      return dryEndRule(samples, thresholds.dryEndC) ? next : null
    case 'firstCrackStart':
      return firstCrackRule(samples, thresholds) ? next : null
    case 'drop':
      return dropRule(samples) ? next : null
    default:
      return null
  }
}

let session: DetectionSession | null = null
let stop: (() => void) | null = null

registerStoreReset(() => {
  stop?.()
  stop = null
  session = null
})

function onSample(_sample: LiveSample, samples: readonly LiveSample[]): void {
  const autoDetect = useAutoDetect()
  if (session === null || !autoDetect.enabled.value) return
  const events = session.events()
  const type = detectEvent(
    samples,
    (t) => events.some((e) => e.type === t),
    autoDetect.thresholds.value,
  )
  if (type !== null) session.recordEvent(type)
}

const store = {
  /** Watches the live store from now on, whatever screen is shown; once per page. */
  start(): void {
    stop ??= onLiveSampleAppended(onSample)
  },
  /** The roast session whose events detection reads and records. */
  setSession(next: DetectionSession | null): void {
    session = next
  },
}

export function useEventDetection(): typeof store {
  return store
}
