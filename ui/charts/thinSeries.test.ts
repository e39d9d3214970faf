import { describe, expect, it } from 'vitest'
import type { RoastChartOption } from './roastChartOption'
import { collapseFlatRuns, thinLineSeries, thinPoints } from './thinSeries'
import type { Point } from './thinSeries'

// Ten points a second over 100 s: a slow rise with a spike, a dip and an ET-like gap.
function wave(): Point[] {
  const out: Point[] = []
  for (let i = 0; i <= 1000; i++) {
    const t = i / 10
    let v: number | null = 100 + t
    if (t === 33.3) v = 500
    if (t === 66.6) v = -50
    if (t >= 40 && t < 45) v = null
    out.push([t, v])
  }
  return out
}

// A point per pixel draws a value only within [min, max] of the points in its bucket: the drawn
// extremes of each pixel must be the original's.
function envelope(points: readonly Point[], buckets: number): string[] {
  const lows = new Map<number, number>()
  const highs = new Map<number, number>()
  for (const [t, v] of points) {
    if (v === null) continue
    const b = Math.min(buckets - 1, Math.floor(t / (100 / buckets)))
    lows.set(b, Math.min(lows.get(b) ?? Infinity, v))
    highs.set(b, Math.max(highs.get(b) ?? -Infinity, v))
  }
  return [...lows.keys()].sort((a, b) => a - b).map((b) => `${b}:${lows.get(b)}..${highs.get(b)}`)
}

// Where the line breaks: the times around each gap.
function gaps(points: readonly Point[]): [number, number][] {
  const out: [number, number][] = []
  for (let i = 1; i < points.length; i++) {
    if (points[i][1] === null && points[i - 1][1] !== null) out.push([points[i - 1][0], -1])
    if (points[i][1] !== null && points[i - 1][1] === null) out[out.length - 1][1] = points[i][0]
  }
  return out
}

describe('thinPoints', () => {
  it.each([
    { buckets: 100, name: 'a bucket a second' },
    { buckets: 37, name: 'buckets cutting across seconds' },
    { buckets: 1, name: 'one bucket' },
  ])('keeps each bucket’s extremes, the gap, first and last with $name', ({ buckets }) => {
    const points = wave()
    const thin = thinPoints(points, 0, 100, buckets)
    expect(thin.length).toBeLessThanOrEqual(5 * buckets)
    expect(envelope(thin, buckets)).toEqual(envelope(points, buckets))
    expect(thin[0]).toBe(points[0])
    expect(thin.at(-1)).toBe(points.at(-1))
    // Time order kept; only original points.
    expect(thin.every((p, i) => i === 0 || p[0] > thin[i - 1][0])).toBe(true)
    expect(thin.every((p) => points.includes(p))).toBe(true)
    if (buckets >= 100) expect(gaps(thin)).toEqual(gaps(points))
    else expect(thin.some(([, v]) => v === null)).toBe(true)
  })

  it('never returns more than five points a bucket, even when every other point is a gap', () => {
    const points: Point[] = Array.from({ length: 1000 }, (_, i) => [i / 10, i % 2 ? null : i])
    for (const buckets of [1, 10, 99]) {
      const keep = new Set([0.4, 50.2])
      const thin = thinPoints(points, -10, 90, buckets, keep)
      // The range's buckets, one each side of it, and the kept times.
      expect(thin.length).toBeLessThanOrEqual(5 * (buckets + 2) + keep.size)
    }
  })

  it('returns a series no longer than the buckets, or with no time range, as it is', () => {
    const points = wave().slice(0, 50)
    expect(thinPoints(points, 0, 100, 50)).toBe(points)
    expect(thinPoints(wave(), 100, 100, 50)).toEqual(wave())
  })

  it('keeps the asked times exactly and folds points outside the range into one bucket each', () => {
    const points: Point[] = Array.from({ length: 2000 }, (_, i) => [i - 500, 100])
    const thin = thinPoints(points, 0, 1000, 10, new Set([123, 777]))
    expect(thin.map(([t]) => t)).toEqual(
      expect.arrayContaining([-500, -1, 0, 123, 777, 1000, 1001, 1499]),
    )
    // Flat everywhere: first and last of each of the 12 buckets, and the two kept.
    expect(thin).toHaveLength(2 * 12 + 2)
  })
})

describe('collapseFlatRuns', () => {
  const pts = (values: (number | null)[]): Point[] => values.map((v, t) => [t, v])
  it.each([
    {
      name: 'a lane held, raised, held again',
      values: [60, 60, 60, 60, 80, 80, 80],
      kept: [0, 3, 4, 6],
    },
    { name: 'a gap stays a gap', values: [60, null, null, null, 60, 60], kept: [0, 1, 3, 4, 5] },
    { name: 'a rising curve is left whole', values: [1, 2, 3, 4], kept: [0, 1, 2, 3] },
    { name: 'one value throughout', values: [5, 5, 5, 5, 5], kept: [0, 4] },
  ])('keeps the ends of each run: $name', ({ values, kept }) => {
    expect(collapseFlatRuns(pts(values)).map(([t]) => t)).toEqual(kept)
  })

  it('keeps a marker time inside a run', () => {
    expect(collapseFlatRuns(pts([7, 7, 7, 7, 7]), new Set([2])).map(([t]) => t)).toEqual([0, 2, 4])
  })
})

describe('thinLineSeries', () => {
  it('thins long lines across their own axis and keeps marker times, leaving the rest alone', () => {
    const long = wave()
    const short = long.slice(0, 20)
    const held = long.map(([t]) => [t, 60] as Point)
    const option = {
      xAxis: [
        { min: 0, max: 100 },
        { min: 0, max: 50 },
      ],
      series: [
        { id: 'main', type: 'line', data: long },
        { id: 'lane', type: 'line', data: long.slice(), xAxisIndex: 1 },
        { id: 'dots', type: 'scatter', data: long },
        { id: 'short', type: 'line', data: short },
        { id: 'held', type: 'line', data: held },
        { id: 'marks', type: 'scatter', data: [], markLine: { data: [{ xAxis: 12.3 }] } },
      ],
    } as unknown as RoastChartOption
    const thin = thinLineSeries(option, 20)
    const data = (id: string) => thin.series.find((s) => s.id === id)?.data as Point[]
    expect(data('main').length).toBeLessThanOrEqual(5 * 20 + 1)
    expect(data('main').map(([t]) => t)).toContain(12.3)
    // The lane's axis ends at 50: what lies past it is one bucket (first, the dip, last).
    expect(data('lane').filter(([t]) => t > 50)).toEqual([long[501], long[666], long[1000]])
    expect(data('dots')).toBe(long)
    expect(data('held')).toEqual([held[0], held[123], held[1000]])
    expect(data('short')).toBe(short)
    expect(option.series[0].data).toBe(long)
    // The same arrays drawn narrower are thinned again, not served from the last drawing.
    const narrower = thinLineSeries(option, 5).series[0].data as Point[]
    expect(narrower.length).toBeLessThanOrEqual(5 * (5 + 2) + 1)
    expect(narrower.length).toBeLessThan(data('main').length)
  })
})
