// The live chart builds each redraw on the last one (its rate of rise, points and thinning):
// whatever changed between two redraws, the second must draw what a first redraw would.
import { describe, expect, it, vi } from 'vitest'
import type { TempUnit } from '../i18n/useUnits'
import type { ParsedCurve } from './curvePayload'
import type { ChartSmoothing, RoastChartCurve } from './roastChartOption'
import { CHART_COLOR_DEFAULTS } from './useChartColors'

interface Redraw {
  curve: RoastChartCurve
  ghost?: ParsedCurve
  unit?: TempUnit
  dark?: boolean
  smoothing?: Partial<ChartSmoothing>
  width?: number
  xMax?: number
}

/** Charge at 200 °C, the turn near 90 s, then a noisy rise; lanes stepped now and then. */
function btAt(k: number): number {
  const t = k / 2
  const base = t < 90 ? 200 - t * 1.2 : 92 + (t - 90) * 0.18
  return base + Math.sin(k * 1.7) * 0.4
}

/**
 * Samples `first` to `last` (every half second unless `times` says otherwise), on a clock
 * `offset` seconds behind: a later CHARGE moves the time base.
 */
function samples(
  first: number,
  last: number,
  {
    offset = 0,
    times,
    bt = btAt,
  }: { offset?: number; times?: (k: number) => number; bt?: (k: number) => number } = {},
): RoastChartCurve {
  const ks = Array.from({ length: last - first + 1 }, (_, i) => first + i)
  const at = times ?? ((k: number) => k / 2)
  return {
    timex: ks.map((k) => at(k) - offset),
    bt: ks.map(bt),
    et: ks.map((k) => (k % 97 === 0 ? Number.NaN : 230 + Math.cos(k) * 2)),
    gas: ks.map((k) => (k < 400 ? 60 : 45)),
    fan: ks.map((k) => 30 + Math.floor(k / 300) * 5),
    drum: ks.map(() => 55),
  }
}

function reference(rise: number): ParsedCurve {
  const timex = Array.from({ length: 1500 }, (_, i) => i * 0.5)
  return {
    timex,
    bt: timex.map((t) => 95 + t * rise),
    et: timex.map((t) => 200 + t * 0.05),
    gas: timex.map((t) => (t < 300 ? 70 : 50)),
    fan: null,
    drum: null,
    events: [],
  }
}

const refA = reference(0.2)
const refB = reference(0.25)

// A fresh copy of the chart modules: nothing remembered from an earlier redraw.
async function chartModules() {
  vi.resetModules()
  const [option, thin] = await Promise.all([import('./roastChartOption'), import('./thinSeries')])
  return (redraw: Redraw) => {
    const built = option.buildRoastChartOption(
      redraw.curve,
      redraw.xMax ?? 780,
      [{ at: 120, label: 'DRY' }],
      { ghost: redraw.ghost ?? refA },
      redraw.dark ?? false,
      redraw.unit ?? 'celsius',
      { gas: true, fan: true, drum: true },
      CHART_COLOR_DEFAULTS,
      {
        deltaSpanSeconds: 15,
        smoothWindow: 5,
        live: true,
        optimalPostRoast: true,
        smoothCurves: true,
        ...redraw.smoothing,
      },
    )
    // Functions left out: the formatters follow the unit and texts, which the rest holds.
    return JSON.stringify([built, thin.thinLineSeries(built, redraw.width ?? 300)])
  }
}

const grown = samples(0, 1500)
// No turn before 320 s: the RoR is shown whole past 300 s until the turn hides its start.
const lateTurn = (k: number) => (k < 640 ? 200 - k * 0.1 : 136 + (k - 640) * 0.3)
// A 2 s pause in a half-second feed is a gap, no longer once most readings come a second apart.
const slower = (k: number) => (k < 100 ? k / 2 : k <= 400 ? k / 2 + 1.5 : 201.5 + (k - 400))
const hz20 = (k: number) => (k <= 1200 ? k / 2 : 600 + (k - 1200) * 0.05)

describe('a live redraw built on the last one', () => {
  it.each<{ name: string; before: Redraw; after: Redraw }>([
    { name: 'samples appended', before: { curve: samples(0, 1200) }, after: { curve: grown } },
    {
      name: 'the first samples grown',
      before: { curve: samples(0, 1) },
      after: { curve: samples(0, 40) },
    },
    {
      name: 'the turn found late',
      before: { curve: samples(0, 640, { bt: lateTurn }) },
      after: { curve: samples(0, 700, { bt: lateTurn }) },
    },
    {
      name: 'samples appended past the axis end',
      before: { curve: samples(0, 1200), xMax: 480 },
      after: { curve: grown, xMax: 480 },
    },
    {
      name: 'a faster feed appended',
      before: { curve: samples(0, 1200, { times: hz20 }) },
      after: { curve: samples(0, 1500, { times: hz20 }) },
    },
    {
      name: 'the oldest samples cut',
      before: { curve: samples(0, 1200) },
      after: { curve: samples(80, 1500) },
    },
    {
      name: 'CHARGE moving the time base',
      before: { curve: samples(0, 1200) },
      after: { curve: samples(240, 1500, { offset: 150 }) },
    },
    {
      name: 'a held sample changed',
      before: { curve: grown },
      after: { curve: { ...grown, bt: grown.bt.map((v, i) => (i === 700 ? v + 3 : v)) } },
    },
    {
      // a single one is despiked away from the RoR; three in a row are not
      name: 'held samples changed under the RoR',
      before: { curve: grown },
      after: { curve: { ...grown, bt: grown.bt.map((v, i) => (i >= 700 && i < 703 ? v + 3 : v)) } },
    },
    {
      // 600.7 s begins a new pixel of the thinning; 600.4 s falls in the one before
      name: 'the newest sample replaced',
      before: { curve: samples(0, 1201, { times: (k) => (k < 1201 ? k / 2 : 600.7) }) },
      after: { curve: samples(0, 1201, { times: (k) => (k < 1201 ? k / 2 : 600.4) }) },
    },
    {
      name: 'the feed lost, then back',
      before: { curve: samples(0, 1200) },
      after: { curve: samples(0, 1500, { times: (k) => (k <= 1200 ? k / 2 : k / 2 + 20) }) },
    },
    {
      // unsmoothed: the values stay as they were, the break between them goes
      name: 'a gap unmade by a slower feed',
      before: { curve: samples(0, 400, { times: slower }), smoothing: { smoothCurves: false } },
      after: { curve: samples(0, 1200, { times: slower }), smoothing: { smoothCurves: false } },
    },
    {
      name: 'the RoR settings changed',
      before: { curve: samples(0, 1200) },
      after: { curve: grown, smoothing: { deltaSpanSeconds: 30, smoothWindow: 9 } },
    },
    {
      name: 'curve smoothing turned off',
      before: { curve: samples(0, 1200) },
      after: { curve: grown, smoothing: { smoothCurves: false } },
    },
    {
      name: 'the unit changed',
      before: { curve: grown },
      after: { curve: grown, unit: 'fahrenheit' },
    },
    { name: 'the theme changed', before: { curve: grown }, after: { curve: grown, dark: true } },
    {
      name: 'the reference swapped',
      before: { curve: samples(0, 1200), ghost: refA },
      after: { curve: grown, ghost: refB, xMax: 840 },
    },
    {
      name: 'the chart narrowed',
      before: { curve: samples(0, 1200) },
      after: { curve: grown, width: 200 },
    },
  ])('draws as a first redraw after $name', async ({ before, after }) => {
    const redraw = await chartModules()
    redraw(before)
    const second = redraw(after)
    // the same curve again, nothing remembered
    expect(redraw(after)).toBe(second)
    const first = await chartModules()
    expect(second).toBe(first(after))
  })
})
