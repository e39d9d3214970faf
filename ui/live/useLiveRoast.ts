// The live sample store as its readers see it: the samples, the newest one, the chart's curve for
// a roast's offset and the live connection. The first call subscribes to the USB-serial board.
import { computed, readonly, toValue } from 'vue'
import type { ComputedRef, MaybeRefOrGetter, ShallowRef } from 'vue'
import { isInsideShell, listen } from '../bridge'
import type { LiveSampleEvent } from '../bridge'
import { registerStoreReset } from '../base/storeResets'
import {
  appendLiveSample,
  liveConnectionHost,
  liveConnectionMessage,
  liveConnectionState,
  liveSamples,
  setLiveConnection,
} from './liveSamples'
import type { LiveSample } from './liveSamples'
import { joined } from '../charts/sharedHead'

/** Parallel arrays for the chart; `timex` in seconds from the offset. */
export interface LiveCurve {
  timex: number[]
  bt: number[]
  et: number[]
  ror: number[]
  target: number[]
  gas: number[]
  fan: number[]
  drum: number[]
}

/** Seconds shown before the offset (CHARGE). */
export const PRE_ROLL_SECONDS = 60

export interface LiveRoastOptions {
  sessionOffsetSeconds?: MaybeRefOrGetter<number | null | undefined>
}

let subscribed = false

registerStoreReset(() => {
  subscribed = false
})

// The board writes null for a value that was no number.
function fromBoard(p: LiveSampleEvent): LiveSample {
  return {
    ...p,
    elapsedSeconds: p.elapsedSeconds ?? 0,
    btC: p.btC ?? Number.NaN,
    etC: p.etC ?? Number.NaN,
    rorCPerMin: p.rorCPerMin ?? 0,
  }
}

function subscribe(): void {
  if (subscribed || !isInsideShell()) return
  subscribed = true
  listen('roast:sample', (payload) => {
    appendLiveSample(fromBoard(payload))
  }).catch((error: unknown) => {
    console.warn('[useLiveRoast] failed to subscribe to roast:sample', error)
  })
  listen('roast:connection', (payload) => {
    setLiveConnection(payload.kind, payload.host, payload.message)
  }).catch((error: unknown) => {
    console.warn('[useLiveRoast] failed to subscribe to roast:connection', error)
  })
}

// The last curve and the samples it was read from. A stored sample is never changed (a new time
// base makes new ones), so the same sample objects at the same offset read as the last curve did:
// their values are copied from it in bulk, and only the samples since are read one by one.
let lastRead: { samples: readonly LiveSample[]; offset: number; curve: LiveCurve } | null = null

const CURVE_KEYS = ['timex', 'bt', 'et', 'ror', 'target', 'gas', 'fan', 'drum'] as const

/** The samples from `offset` - 60 s on (all of them without an offset), on the offset's clock. */
export function liveCurve(samples: readonly LiveSample[], offset: number): LiveCurve {
  let from = 0
  if (offset > 0) {
    const start = offset - PRE_ROLL_SECONDS
    while (from < samples.length && samples[from].elapsedSeconds < start) from++
  }
  const read = samples.slice(from)
  const n = read.length
  let same = 0
  if (lastRead !== null && lastRead.offset === offset) {
    const before = lastRead.samples
    const bound = Math.min(n, before.length)
    while (same < bound && read[same] === before[same]) same++
  }
  const added = Object.fromEntries(CURVE_KEYS.map((key) => [key, []])) as unknown as LiveCurve
  for (let i = same; i < n; i++) {
    const s = read[i]
    added.timex.push(s.elapsedSeconds - offset)
    added.bt.push(s.btC)
    added.et.push(s.etC)
    added.ror.push(s.rorCPerMin)
    added.target.push(0)
    added.gas.push(s.gasPct ?? 0)
    added.fan.push(s.fanPct ?? 0)
    added.drum.push(s.drumRpm ?? 0)
  }
  const head = same > 0 ? lastRead?.curve : undefined
  const curve = { ...added }
  if (head) for (const key of CURVE_KEYS) curve[key] = joined(head[key], same, added[key])
  lastRead = { samples: read, offset, curve }
  return curve
}

export function useLiveRoast(options: LiveRoastOptions = {}) {
  subscribe()
  const offset = computed(() => {
    const value = toValue(options.sessionOffsetSeconds)
    return typeof value === 'number' && !Number.isNaN(value) ? value : 0
  })
  const curve: ComputedRef<LiveCurve> = computed(() => liveCurve(liveSamples.value, offset.value))
  return {
    // The list itself: a copy or a deep proxy per read would cost more than the readers do.
    samples: liveSamples as Readonly<ShallowRef<readonly LiveSample[]>>,
    hasSamples: computed(() => liveSamples.value.length > 0),
    latest: computed<LiveSample | null>(() => liveSamples.value.at(-1) ?? null),
    curve,
    connectionState: readonly(liveConnectionState),
    connectionHost: readonly(liveConnectionHost),
    connectionMessage: readonly(liveConnectionMessage),
  }
}

export type LiveRoast = ReturnType<typeof useLiveRoast>
