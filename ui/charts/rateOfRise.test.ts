import { describe, expect, it, vi } from 'vitest'
import {
  causalWeightedSmooth,
  computeRateOfRise,
  findTurningPoint,
  gapStarts,
  rateOfRiseAt,
  maskBeforeTurningPoint,
  smoothSeries,
  turningPointDelaySeconds,
  zeroPhaseHannSmooth,
} from './rateOfRise'
import type { RorSmoothing } from './rateOfRise'
import { newestLiveRor } from './growingCurve'

const balanced: RorSmoothing = {
  deltaSpanSeconds: 15,
  smoothWindow: 7,
  live: true,
  optimalPostRoast: false,
}
const raw: RorSmoothing = { ...balanced, smoothWindow: 1 }

function range(from: number, to: number, step = 1): number[] {
  const out: number[] = []
  for (let t = from; t <= to; t += step) out.push(t)
  return out
}

// Falls from 200 °C to its lowest, 90 °C at 90 s, then rises by 0.5 °C a second.
const dipTimes = range(0, 400)
const dipBt = dipTimes.map((t) => (t <= 90 ? 200 - (110 * t) / 90 : 90 + 0.5 * (t - 90)))

describe('rate of rise', () => {
  it.each([
    ['no points', [], []],
    ['one point', [0], [100]],
    ['two points', [0, 1], [100, 110]],
  ])('%s give all-zero RoR and no live value', (_, times, bt) => {
    expect(computeRateOfRise(times, bt, balanced)).toEqual(times.map(() => 0))
    expect(newestLiveRor(times, bt, balanced)).toBeNull()
  })

  it.each([
    // A lasting step is seen by exactly the N windows that straddle it.
    ['2 s apart, span 15: N = round(7.5)', 2, 15, 8],
    ['1 s apart, span 15', 1, 15, 15],
    ['3 s apart, span 8: N = round(2.67)', 3, 8, 3],
  ])('%s', (_, step, span, n) => {
    const times = range(0, 60 * step, step)
    const bt = times.map((_t, i) => (i < 20 ? 150 : 160))
    const ror = computeRateOfRise(times, bt, { ...raw, deltaSpanSeconds: span })
    const seen = ror.flatMap((v, i) => (v !== 0 ? [i] : []))
    expect(seen).toEqual(range(20, 20 + n - 1))
  })

  it('a one-sample spike does not move the RoR', () => {
    const times = range(0, 120)
    const flat = times.map(() => 180)
    const spiked = flat.map((v, i) => (i === 60 ? 230 : v))
    expect(computeRateOfRise(times, spiked, balanced)).toEqual(
      computeRateOfRise(times, flat, balanced),
    )
    const ramp = times.map((t) => 150 + t / 6)
    const spikedRamp = ramp.map((v, i) => (i === 60 ? v + 40 : v))
    // Away from the ends, where the filter halves the first and last steps.
    for (const v of computeRateOfRise(times, spikedRamp, raw).slice(16, -1))
      expect(v).toBeCloseTo(10, 0)
  })

  it.each([
    ['a steep rise', 5, 80],
    ['a steep fall', -5, -80],
  ])('%s of %s °C/s is clamped to %s', (_, perSecond, limit) => {
    const times = range(0, 60)
    const ror = computeRateOfRise(
      times,
      times.map((t) => 200 + perSecond * t),
      balanced,
    )
    expect(new Set(ror)).toEqual(new Set([limit]))
  })

  it('a missing bean temperature gives 0 where it reaches and leaves the rest alone', () => {
    const times = range(0, 120)
    const clean = times.map((t) => 150 + t / 6)
    const gap = clean.map((v, i) => (i === 80 ? NaN : v))
    const ror = computeRateOfRise(times, gap, balanced)
    expect(ror.every(Number.isFinite)).toBe(true)
    expect(ror[80]).toBe(0)
    expect(ror.slice(0, 79)).toEqual(computeRateOfRise(times, clean, balanced).slice(0, 79))
  })
})

describe('the sampling interval of a curve asked again', () => {
  // A fresh copy of the module: no interval remembered.
  const fresh = async () => {
    vi.resetModules()
    return import('./rateOfRise')
  }
  // A reading a second, a 2.5 s pause at 50 s; then readings half a second apart, or two apart.
  const paused = range(0, 100).map((k) => (k < 50 ? k : k + 1.5))
  const faster = [...paused, ...range(1, 300).map((k) => 100.5 + k / 2)]
  const slower = [...paused, ...range(1, 300).map((k) => 100.5 + k * 2)]
  const other = range(0, 150).map((k) => k / 4)

  it.each([
    // the median halves: the pause becomes a gap, and the span twice as many readings
    { name: 'grown by faster readings', before: paused, after: faster },
    { name: 'grown by slower readings', before: faster, after: [...faster, ...slower.slice(100)] },
    // steps of 1 and 2 s alike: the new one tips the median
    {
      name: 'grown by one reading',
      before: [0, 1, 2, 3, 5, 7, 9],
      after: [0, 1, 2, 3, 5, 7, 9, 11],
    },
    { name: 'grown after another curve', before: paused, between: other, after: faster },
    { name: 'the same after another curve', before: faster, between: other, after: faster },
    { name: 'its first readings cut', before: faster, after: faster.slice(60) },
  ])('$name: as a first reading finds it', async ({ before, between, after }) => {
    const module = await fresh()
    module.gapStarts(before)
    if (between) module.gapStarts(between)
    const got = [module.spanSamples(after, balanced), module.gapStarts(after)]
    const first = await fresh()
    expect(got).toEqual([first.spanSamples(after, balanced), first.gapStarts(after)])
  })
})

describe('a lost feed', () => {
  // Readings a second apart rising 0.5 °C a second, none from 100 s to 130 s, then 10 °C hotter.
  const before = range(0, 100)
  const after = range(131, 250)
  const times = [...before, ...after]
  const bt = times.map((t) => 100 + t / 2 + (t > 130 ? 10 : 0) + Math.sin(t) * 0.3)
  const settled = turningPointDelaySeconds(balanced)

  it.each([
    ['steady readings', range(0, 20), []],
    ['two missed readings: a step of 3 intervals', [0, 1, 2, 5, 6, 7], [3]],
    ['one missed reading', [0, 1, 2, 4, 5, 6], []],
    ['a 31 s gap', times, [101]],
    ['two gaps', [0, 1, 2, 3, 10, 11, 12, 30, 31], [4, 7]],
    ['only the first n times', times.slice(0, 101).concat([400]), []],
    // 20 readings a second on a busy machine: steps of many intervals, none a lost feed
    ['a fast device jittering under a second', [0, 0.05, 0.1, 0.15, 0.6, 0.65, 1.5, 1.55], []],
    ['a fast device silent for over a second', [0, 0.05, 0.1, 0.15, 1.25, 1.3, 1.35], [4]],
  ])('gapStarts: %s', (name, t, expected) => {
    const n = name.startsWith('only') ? 101 : t.length
    expect(gapStarts(t, n)).toEqual(expected)
  })

  it.each([
    ['live', balanced],
    ['zero-phase after the roast', { ...balanced, live: false, optimalPostRoast: true }],
    ['unsmoothed', raw],
  ])('the RoR after a gap starts afresh and the one before it is untouched: %s', (_, s) => {
    const ror = computeRateOfRise(times, bt, s)
    const afterBt = bt.slice(before.length)
    expect(ror.slice(before.length)).toEqual(computeRateOfRise(after, afterBt, s))
    expect(ror.slice(0, before.length)).toEqual(
      computeRateOfRise(before, bt.slice(0, before.length), s),
    )
    // The 10 °C jump is nowhere in it.
    for (const v of ror) expect(Math.abs(v - 30)).toBeLessThan(12)
    const indices = ror.map((__, i) => i)
    expect(rateOfRiseAt(times, bt, s, indices)).toEqual(ror)
  })

  it('a stretch too short for a RoR gives 0, here and at chosen points', () => {
    const t = [0, 1, 2, 3, 4, 20, 21, 40, 41, 42, 43]
    const y = t.map((x) => 150 + x)
    const ror = computeRateOfRise(t, y, balanced)
    expect(ror.slice(5, 7)).toEqual([0, 0])
    expect(rateOfRiseAt(t, y, balanced, [5, 6, 10])).toEqual([0, 0, ror[10]])
  })

  it('hides the RoR until it has settled after the gap, as after the turn', () => {
    // The turn is at 0 s: the RoR shows from 21 s, then again 21 s after the gap.
    const masked = maskBeforeTurningPoint(
      times,
      bt,
      times.map(() => 5),
      settled,
    )
    expect(times.filter((__, i) => masked[i] !== null)).toEqual(
      times.filter((t) => (t >= settled && t <= 100) || t >= 131 + settled),
    )
  })

  it('smoothSeries smooths each side of a gap apart', () => {
    const values = [10, 10, 10, 10, 50, 50, 50]
    for (const [live, optimal] of [
      [true, false],
      [false, true],
    ]) {
      const out = smoothSeries(values, 5, live, optimal, [4])
      expect(out.slice(0, 4)).toEqual(smoothSeries([10, 10, 10, 10], 5, live, optimal))
      for (const v of out.slice(4)) expect(v).toBeCloseTo(50, 12)
    }
  })
})

describe('rate of rise at chosen points', () => {
  // A roast-like curve 0.5 s apart: a dip to the turn, a rise that flattens, a little wobble.
  const times = range(0, 300, 0.5)
  const roast = times.map((t) =>
    t < 60 ? 200 - 1.5 * t : 110 + 60 * Math.log1p((t - 60) / 40) + Math.sin(t),
  )
  const withGap = roast.map((v, i) => (i >= 200 && i < 203 ? NaN : v))
  const withSpike = roast.map((v, i) => (i === 350 ? v + 60 : v))
  const lastMissing = roast.map((v, i) => (i === roast.length - 1 ? NaN : v))
  // Uneven steps and a repeated time, so the span comes from the median step.
  const unevenTimes = range(0, 150).map((i) => (i === 40 ? i - 1 : i + (i % 3) * 0.2))
  const unevenBt = unevenTimes.map((t) => 100 + t * 0.4)

  it.each([
    ['a roast curve', times, roast, balanced],
    ['a gap of missing readings', times, withGap, balanced],
    ['a one-sample spike', times, withSpike, balanced],
    ['the newest reading missing', times, lastMissing, balanced],
    ['no smoothing', times, withGap, raw],
    [
      'a wide span and window',
      times,
      withSpike,
      { ...balanced, deltaSpanSeconds: 40, smoothWindow: 12 },
    ],
    [
      'zero-phase after the roast',
      times,
      withGap,
      { ...balanced, live: false, optimalPostRoast: true },
    ],
    ['uneven and repeated times', unevenTimes, unevenBt, balanced],
    ['a longer time list than bean list', times, roast.slice(0, 400), balanced],
  ])('equals the whole computation at every point: %s', (_, t, bt, smoothing) => {
    const all = computeRateOfRise(t, bt, smoothing)
    const indices = all.map((__, i) => i)
    expect(rateOfRiseAt(t, bt, smoothing, indices)).toEqual(all)
    // Asked alone, as a rule asks, and out of order.
    const last = all.length - 1
    expect(rateOfRiseAt(t, bt, smoothing, [last, 0, 1])).toEqual([all[last], all[0], all[1]])
  })

  it('gives 0 for curves too short to have a RoR', () => {
    expect(rateOfRiseAt([0, 1], [100, 110], balanced, [0, 1])).toEqual([0, 0])
  })
})

describe('smoothing', () => {
  it('the causal mean weighs the newest value most and keeps full-window weights at the start', () => {
    expect(causalWeightedSmooth([6, 0, 0, 0], 3)).toEqual([6, (6 * 2) / 5, 6 / 6, 0])
    expect(causalWeightedSmooth([1, 5], 1)).toEqual([1, 5])
  })

  it('the Hann mean is centred: an impulse spreads evenly both ways and keeps its area', () => {
    const impulse = range(0, 40).map((i) => (i === 20 ? 1 : 0))
    const out = zeroPhaseHannSmooth(impulse, 7)
    for (let d = 1; d <= 3; d++) expect(out[20 - d]).toBeCloseTo(out[20 + d], 12)
    expect(out[20]).toBeGreaterThan(out[19])
    expect(out.reduce((s, x) => s + x, 0)).toBeCloseTo(1, 12)
    // Mirrored ends: a constant stays constant to the last value.
    for (const v of zeroPhaseHannSmooth([5, 5, 5, 5], 7)) expect(v).toBeCloseTo(5, 12)
    expect(zeroPhaseHannSmooth([1, 9, 1], 2)).toEqual([1, 9, 1])
  })

  it.each([
    ['live: causal', true, true, causalWeightedSmooth([0, 0, 9, 0, 0], 5)],
    ['review without zero-phase: causal', false, false, causalWeightedSmooth([0, 0, 9, 0, 0], 5)],
    ['review with zero-phase: Hann', false, true, zeroPhaseHannSmooth([0, 0, 9, 0, 0], 5)],
  ])('smoothSeries, %s', (_, live, optimal, expected) => {
    expect(smoothSeries([0, 0, 9, 0, 0], 5, live, optimal)).toEqual(expected)
    expect(smoothSeries([3, 9], 5, live, optimal)).toEqual([3, 9])
  })
})

describe('turning point', () => {
  it('is the lowest point after CHARGE, found once the curve is 1.5 °C above it', () => {
    expect(findTurningPoint(dipTimes, dipBt)).toBe(90)
    // Up to 92 s the rise is only 1 °C.
    expect(findTurningPoint(dipTimes.slice(0, 93), dipBt.slice(0, 93))).toBe(-1)
    // Pre-roll before CHARGE does not count, however low.
    expect(findTurningPoint([-20, -10, 0, 10, 20], [50, 40, 150, 140, 142])).toBe(3)
  })

  it('hides the RoR until the minimum + span + window - 1 seconds (21 s with the default)', () => {
    expect(turningPointDelaySeconds(balanced)).toBe(21)
    const ror = computeRateOfRise(dipTimes, dipBt, balanced)
    const masked = maskBeforeTurningPoint(dipTimes, dipBt, ror, turningPointDelaySeconds(balanced))
    expect(masked.findIndex((v) => v !== null)).toBe(111)
    expect(masked.slice(111)).toEqual(ror.slice(111))
    expect(masked.slice(0, 111).every((v) => v === null)).toBe(true)
  })

  it.each([
    ['before the curve has risen 1.5 °C', 92, null],
    ['after the rise but before the delay', 110, null],
    ['at minimum + 21 s', 111, 'number'],
  ])('the live RoR %s', (_, lastSecond, expected) => {
    const value = newestLiveRor(
      dipTimes.slice(0, lastSecond + 1),
      dipBt.slice(0, lastSecond + 1),
      balanced,
    )
    expect(value === null ? null : typeof value).toBe(expected)
  })

  it.each([
    [300, false],
    [301, true],
  ])('without a turning point, a curve ending at %s s is shown: %s', (last, shown) => {
    const times = range(-10, last)
    const flat = times.map(() => 150)
    const masked = maskBeforeTurningPoint(
      times,
      flat,
      times.map(() => 4),
    )
    expect(masked.slice(0, 10).every((v) => v === null)).toBe(true)
    expect(masked.slice(10).every((v) => v === (shown ? 4 : null))).toBe(true)
  })
})
