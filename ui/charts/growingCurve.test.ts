import { describe, expect, it } from 'vitest'
import { deriveLiveCurve, newestLiveRor } from './growingCurve'
import {
  computeRateOfRise,
  gapStarts,
  maskBeforeTurningPoint,
  smoothSeries,
  turningPointDelaySeconds,
} from './rateOfRise'
import type { RorSmoothing } from './rateOfRise'

const SMOOTHING: RorSmoothing = {
  deltaSpanSeconds: 15,
  smoothWindow: 5,
  live: true,
  optimalPostRoast: true,
}

// A roast-like curve: the drop after CHARGE, a rise with noise, a spike, gaps in BT and ET.
// With `lost`, no reading for 31 s from sample 450 on, and the bean 12 °C hotter after it.
function curve(n: number, step = 1, shift = 0, lost = false) {
  const timex: number[] = []
  const bt: (number | null)[] = []
  const et: (number | null)[] = []
  for (let i = 0; i < n; i++) {
    const late = lost && i >= 450
    timex.push(i * step - shift + (late ? 30 : 0))
    const base = i < 60 ? 200 - i * 1.5 : 110 + (i - 60) * 0.12
    const hot = base + (late ? 12 : 0) + Math.sin(i * 1.7) * 0.4
    bt.push(i === 300 ? 900 : i >= 400 && i < 404 ? null : hot)
    et.push(i >= 500 && i < 520 ? null : 230 + Math.cos(i / 9))
  }
  return { timex, bt, et }
}

// What the chart computed over the whole curve before: the reference for every redraw.
function whole(c: ReturnType<typeof curve>, smoothing = SMOOTHING, window = 5) {
  const nums = (v: (number | null)[]) => v.map((x) => x ?? Number.NaN)
  const gaps = gapStarts(c.timex)
  return {
    ror: computeRateOfRise(c.timex, nums(c.bt), smoothing),
    bt: smoothSeries(nums(c.bt), window, true, true, gaps),
    et: smoothSeries(nums(c.et), window, true, true, gaps),
  }
}

// The derived numbers, without the times they were derived at.
function derived(...args: Parameters<typeof deriveLiveCurve>) {
  const { ror, bt, et } = deriveLiveCurve(...args)
  return { ror, bt, et }
}

const upTo = (c: ReturnType<typeof curve>, n: number) => ({
  timex: c.timex.slice(0, n),
  bt: c.bt.slice(0, n),
  et: c.et.slice(0, n),
})

describe('deriveLiveCurve', () => {
  it.each([
    // Through the spike, the missing values and past them, by one sample and by many.
    ['a steady feed', false, [2, 3, 4, 120, 121, 299, 301, 302, 405, 406, 510, 700, 701, 900]],
    // Up to the lost feed, its first reading back, and on.
    ['a lost feed', true, [449, 450, 451, 452, 453, 470, 471, 700]],
  ])('extends the last redraw to the same numbers as the whole computation: %s', (_, lost, ns) => {
    const full = curve(900, 1, 0, lost)
    for (const n of ns) {
      const c = upTo(full, n)
      const got = derived(c.timex, c.bt, c.et, SMOOTHING, true, 5)
      const expected = whole(c)
      expect({ n, ...got }).toEqual({ n, ...expected })
      // The readout: the newest point of the chart's masked RoR.
      const bt = c.bt.map((v) => v ?? Number.NaN)
      const delay = turningPointDelaySeconds(SMOOTHING)
      const masked = maskBeforeTurningPoint(c.timex, bt, expected.ror, delay)
      expect({ n, readout: newestLiveRor(c.timex, bt, SMOOTHING) }).toEqual({
        n,
        readout: n < 3 ? null : masked[n - 1],
      })
    }
  })

  it.each([
    { name: 'a new time base (CHARGE moved the offset)', next: curve(610, 1, 35) },
    { name: 'a faster sampling (another span of samples)', next: curve(610, 0.5) },
    {
      name: 'an earlier value changed',
      next: { ...curve(610), bt: curve(610).bt.map((v, i) => (i === 10 ? 1 : v)) },
    },
  ])('computes whole after $name', ({ next }) => {
    const first = upTo(curve(600), 600)
    deriveLiveCurve(first.timex, first.bt, first.et, SMOOTHING, true, 5)
    const got = derived(next.timex, next.bt, next.et, SMOOTHING, true, 5)
    expect(got).toEqual(whole(next))
  })

  it('follows changed settings and unsmoothed curves', () => {
    const c = curve(400)
    deriveLiveCurve(
      c.timex.slice(0, 300),
      c.bt.slice(0, 300),
      c.et.slice(0, 300),
      SMOOTHING,
      true,
      5,
    )
    const wider = { ...SMOOTHING, smoothWindow: 9 }
    expect(derived(c.timex, c.bt, c.et, wider, true, 5)).toEqual(whole(c, wider))
    const raw = deriveLiveCurve(c.timex, c.bt, c.et, wider, false, 5)
    expect(raw.bt).toEqual(c.bt.map((v) => v ?? Number.NaN))
    expect(raw.ror).toEqual(whole(c, wider).ror)
  })
})
