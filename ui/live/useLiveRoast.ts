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

/** The samples from `offset` - 60 s on (all of them without an offset), on the offset's clock. */
export function liveCurve(samples: readonly LiveSample[], offset: number): LiveCurve {
  let from = 0
  if (offset > 0) {
    const start = offset - PRE_ROLL_SECONDS
    while (from < samples.length && samples[from].elapsedSeconds < start) from++
  }
  // Sized once: the whole store is copied on every new sample.
  const n = samples.length - from
  const series = () => new Array<number>(n)
  const curve: LiveCurve = {
    timex: series(),
    bt: series(),
    et: series(),
    ror: series(),
    target: new Array<number>(n).fill(0),
    gas: series(),
    fan: series(),
    drum: series(),
  }
  for (let i = 0; i < n; i++) {
    const s = samples[from + i]
    curve.timex[i] = s.elapsedSeconds - offset
    curve.bt[i] = s.btC
    curve.et[i] = s.etC
    curve.ror[i] = s.rorCPerMin
    curve.gas[i] = s.gasPct ?? 0
    curve.fan[i] = s.fanPct ?? 0
    curve.drum[i] = s.drumRpm ?? 0
  }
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
