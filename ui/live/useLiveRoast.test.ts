import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick, ref } from 'vue'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import {
  appendLiveSample,
  clearLiveSamples,
  liveSamples,
  MAX_LIVE_SAMPLES,
  protectLiveSamplesFrom,
  trimLiveSamplesBefore,
} from './liveSamples'
import type { LiveSample } from './liveSamples'
import { useLiveRoast } from './useLiveRoast'

/** A reading at `t` seconds on its source's clock, one second of wall clock per second. */
function sample(t: number, fields: Partial<LiveSample> = {}): LiveSample {
  return {
    timestampMs: 1_700_000_000_000 + t * 1000,
    elapsedSeconds: t,
    btC: 150 + t,
    etC: 200,
    rorCPerMin: 6,
    gasPct: 50,
    fanPct: 40,
    drumRpm: 55,
    inletC: null,
    stackC: null,
    damperPct: null,
    state: 3,
    ...fields,
  }
}

const times = () => liveSamples.value.map((s) => s.elapsedSeconds)

beforeEach(() => {
  localStorage.clear()
  resetStores()
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('the length cut', () => {
  it('the 7201st sample drops the first, and the length then stays 7200', () => {
    for (let t = 0; t <= MAX_LIVE_SAMPLES; t++) appendLiveSample(sample(t))
    expect(liveSamples.value).toHaveLength(MAX_LIVE_SAMPLES)
    expect(liveSamples.value[0].elapsedSeconds).toBe(1)
    appendLiveSample(sample(MAX_LIVE_SAMPLES + 1))
    expect(liveSamples.value).toHaveLength(MAX_LIVE_SAMPLES)
    expect(liveSamples.value[0].elapsedSeconds).toBe(2)
  })

  it('spares the protected roast: only older samples go, however long the roast runs', () => {
    // 50 ms reads: 7,200 samples are six minutes, shorter than a roast.
    const at = (i: number) => sample(i / 20, { timestampMs: 1_700_000_000_000 + i * 50 })
    for (let i = 0; i < 2000; i++) appendLiveSample(at(i))
    protectLiveSamplesFrom(40) // CHARGE at 100 s, 60 s of pre-roll
    for (let i = 2000; i < 12_000; i++) appendLiveSample(at(i))
    expect(liveSamples.value[0].elapsedSeconds).toBe(40)
    expect(liveSamples.value).toHaveLength(12_000 - 800)
    // Lifted at DROP: the next append cuts back to the bound.
    protectLiveSamplesFrom(null)
    appendLiveSample(at(12_000))
    expect(liveSamples.value).toHaveLength(MAX_LIVE_SAMPLES)
  })

  it('clearing lifts the protection', () => {
    protectLiveSamplesFrom(0)
    clearLiveSamples()
    for (let t = 0; t <= MAX_LIVE_SAMPLES; t++) appendLiveSample(sample(t))
    expect(liveSamples.value).toHaveLength(MAX_LIVE_SAMPLES)
  })
})

describe('trimLiveSamplesBefore', () => {
  it.each([
    { bound: 12, left: [12, 13, 14] },
    { bound: 11.5, left: [12, 13, 14] },
    { bound: 5, left: [10, 11, 12, 13, 14] }, // below the first sample
    { bound: 10, left: [10, 11, 12, 13, 14] },
    { bound: 99, left: [10, 11, 12, 13, 14] }, // above every sample
  ])('bound $bound keeps $left', ({ bound, left }) => {
    for (let t = 10; t < 15; t++) appendLiveSample(sample(t))
    trimLiveSamplesBefore(bound)
    expect(times()).toEqual(left)
  })

  it('an empty list stays empty', () => {
    trimLiveSamplesBefore(10)
    expect(liveSamples.value).toEqual([])
  })
})

describe('one time base', () => {
  // Each case: readings as [source clock, wall-clock seconds, source], and the elapsed times kept.
  it.each([
    {
      name: 'a board that reconnects goes on from its last time by the wall-clock gap',
      readings: [
        [5, 5, 0],
        [6, 6, 0],
        [0.5, 10, 0],
        [1.5, 11, 0],
      ],
      kept: [5, 6, 10, 11],
    },
    {
      name: 'a second source takes over from the first',
      readings: [
        [100, 100, 3],
        [101, 101, 3],
        [2, 103, 0],
        [3, 104, 0],
      ],
      kept: [100, 101, 103, 104],
    },
    {
      name: 'the shift of each source carries to its later samples',
      readings: [
        [50, 50, 3],
        [0, 52, 0],
        [53, 53, 3],
        [2, 54, 0],
      ],
      kept: [50, 52, 53, 54],
    },
    {
      name: 'a clock running on keeps its own times',
      readings: [
        [1, 1, 0],
        [2, 2, 0],
        [2, 2.5, 0],
      ],
      kept: [1, 2, 2],
    },
    {
      name: 'a wall clock that went back adds no negative gap',
      readings: [
        [10, 100, 0],
        [0, 90, 0],
      ],
      kept: [10, 10],
    },
  ])('$name', ({ readings, kept }) => {
    for (const [t, wall, state] of readings)
      appendLiveSample(sample(t, { timestampMs: wall * 1000, state }))
    expect(times()).toEqual(kept)
  })

  it('clearing forgets the shifts', () => {
    appendLiveSample(sample(50))
    appendLiveSample(sample(0, { timestampMs: 1_700_000_051_000 }))
    clearLiveSamples()
    appendLiveSample(sample(1))
    expect(times()).toEqual([1])
  })
})

// A fresh copy of the module: nothing remembered from an earlier read.
async function freshLiveCurve() {
  vi.resetModules()
  return (await import('./useLiveRoast')).liveCurve
}

describe('liveCurve', () => {
  // Samples 0..199 s, each its own object: a read reuses what it read of the same objects.
  const held = Array.from({ length: 100 }, (_, i) => sample(i * 2, { gasPct: i }))
  const more = Array.from({ length: 20 }, (_, i) => sample(200 + i * 2, { gasPct: 7 }))
  it.each([
    { name: 'samples appended', before: held, after: [...held, ...more] },
    { name: 'the oldest cut', before: held, after: [...held.slice(10), ...more] },
    // the pre-roll still reaching the first sample: the same samples read
    { name: 'CHARGE moving the offset', before: held, after: held, offset: 30 },
    {
      name: 'a held sample replaced',
      before: held,
      after: held.map((s, i) => (i === 50 ? { ...s, btC: 0 } : s)),
    },
    { name: 'fewer samples', before: held, after: held.slice(0, 60) },
  ])('reads as a first read after $name', async ({ before, after, offset = 0 }) => {
    const liveCurve = await freshLiveCurve()
    liveCurve(before, 0)
    const read = liveCurve(after, offset)
    expect(read).toEqual((await freshLiveCurve())(after, offset))
  })
})

describe('useLiveRoast', () => {
  it.each([
    { offset: undefined, from: 0 },
    { offset: 0, from: 0 },
    { offset: Number.NaN, from: 0 },
    { offset: null, from: 0 },
    { offset: 100, from: 40 },
  ])('offset $offset: the curve starts at elapsed $from', ({ offset, from }) => {
    for (let t = 0; t < 200; t += 2) appendLiveSample(sample(t))
    const { curve } = useLiveRoast({ sessionOffsetSeconds: offset })
    expect(curve.value.timex[0]).toBe(from - (offset || 0))
    expect(curve.value.timex.at(-1)).toBe(198 - (offset || 0))
    const n = (200 - from) / 2
    for (const series of Object.values(curve.value)) expect(series).toHaveLength(n)
    expect(curve.value.target.every((v) => v === 0)).toBe(true)
  })

  it('missing gas, fan and drum are 0 in the curve; the bean and air curves pass as they are', () => {
    appendLiveSample(sample(1, { gasPct: null, fanPct: null, drumRpm: null, btC: Number.NaN }))
    const { curve } = useLiveRoast()
    expect(curve.value).toEqual({
      timex: [1],
      bt: [Number.NaN],
      et: [200],
      ror: [6],
      target: [0],
      gas: [0],
      fan: [0],
      drum: [0],
    })
  })

  it('follows the offset as a reference and as a function, and every append', async () => {
    const offset = ref(0)
    const byRef = useLiveRoast({ sessionOffsetSeconds: offset })
    const byFn = useLiveRoast({ sessionOffsetSeconds: () => offset.value * 2 })
    for (let t = 0; t < 100; t++) appendLiveSample(sample(t))
    offset.value = 50
    await nextTick()
    expect(byRef.curve.value.timex[0]).toBe(-50)
    expect(byFn.curve.value.timex[0]).toBe(-60)
    appendLiveSample(sample(100))
    expect(byRef.curve.value.timex.at(-1)).toBe(50)
    expect(byRef.latest.value?.elapsedSeconds).toBe(100)
    expect(byRef.hasSamples.value).toBe(true)
  })

  it('subscribes once to the board: its samples (nulls as numbers) and its connection', async () => {
    const fake = installFakeShell()
    const live = useLiveRoast()
    useLiveRoast()
    await flushPromises()
    expect(fake.listeners.get('roast:sample')?.size).toBe(1)
    fake.emit('roast:connection', { kind: 'error', host: '/dev/ttyUSB0', message: 'open: gone' })
    expect([live.connectionState.value, live.connectionHost.value]).toEqual([
      'error',
      '/dev/ttyUSB0',
    ])
    expect(live.connectionMessage.value).toBe('open: gone')
    fake.emit('roast:sample', { ...sample(3, { state: 0 }), btC: null, rorCPerMin: null })
    expect(live.latest.value).toMatchObject({ btC: Number.NaN, rorCPerMin: 0, state: 0 })
  })

  it('outside the shell it subscribes to nothing and starts as "connecting"', () => {
    const live = useLiveRoast()
    expect(live.connectionState.value).toBe('connecting')
    expect(live.hasSamples.value).toBe(false)
    expect(live.latest.value).toBeNull()
  })
})
