// Thinning of long line series to about what the plot can show: the time axis is cut into one
// bucket per pixel, and each bucket keeps its first, lowest, highest and last point in time order,
// so the drawn line keeps its shape at a fraction of the points.
import type { RoastChartOption } from './roastChartOption'

export type Point = readonly [number, number | null]

/**
 * The points thinned to `buckets` buckets across [from, to] (time ascending). Points before or
 * after the range share one bucket each. A gap (null value) is kept: a bucket holding one keeps
 * its first null in place. Points at a time in `keep`, the first and the last are kept as they
 * are: at most five points a bucket, plus the kept. Series no longer than the buckets are returned
 * unchanged.
 */
export function thinPoints<P extends Point>(
  points: readonly P[],
  from: number,
  to: number,
  buckets: number,
  keep: ReadonlySet<number> = new Set(),
): readonly P[] {
  const n = points.length
  if (n <= buckets || !(to > from) || !(buckets >= 1)) return points
  const width = (to - from) / buckets
  const bucketOf = (t: number) =>
    t < from ? -1 : t > to ? buckets : Math.min(buckets - 1, Math.floor((t - from) / width))
  const out: P[] = []
  let start = 0
  let bucket = bucketOf(points[0][0])
  while (start < n) {
    let end = start
    let low = -1
    let high = -1
    let gap = -1
    const chosen = [start]
    let next = bucket
    for (; end < n; end++) {
      const point = points[end]
      const t = point[0]
      next = bucketOf(t)
      if (next !== bucket) break
      const v = point[1]
      if (keep.size > 0 && keep.has(t)) chosen.push(end)
      if (v === null) {
        if (gap < 0) gap = end
      } else {
        if (low < 0 || v < (points[low][1] as number)) low = end
        if (high < 0 || v > (points[high][1] as number)) high = end
      }
    }
    chosen.push(end - 1, low, high, gap)
    chosen.sort((a, b) => a - b)
    let last = -1
    for (const i of chosen) {
      if (i > last) out.push(points[i])
      last = Math.max(last, i)
    }
    start = end
    bucket = next
  }
  return out
}

/**
 * The points without the inner points of each run of equal values (a lane held at one setting):
 * the run's first and last stay, so a straight or stepped line is drawn the same. Points at a
 * time in `keep` stay too.
 */
export function collapseFlatRuns<P extends Point>(
  points: readonly P[],
  keep: ReadonlySet<number> = new Set(),
): readonly P[] {
  const n = points.length
  const out: P[] = []
  for (let i = 0; i < n; i++) {
    const [t, v] = points[i]
    const inner = i > 0 && i < n - 1 && points[i - 1][1] === v && points[i + 1][1] === v
    if (!inner || keep.has(t)) out.push(points[i])
  }
  return out.length === n ? points : out
}

// Series that do not change between rebuilds (the reference's) come as the same arrays: each is
// thinned once per range, width and kept times.
const thinned = new WeakMap<readonly Point[], { key: string; points: readonly Point[] }>()

/**
 * The option with each long line series thinned to `pixels` buckets across the time axis of its
 * grid and its flat runs collapsed. The times of the option's vertical markers are kept exactly.
 */
export function thinLineSeries(option: RoastChartOption, pixels: number): RoastChartOption {
  const keep = new Set<number>()
  for (const s of option.series) {
    const lines = (s.markLine as { data?: { xAxis?: unknown }[] } | undefined)?.data ?? []
    for (const line of lines) if (typeof line.xAxis === 'number') keep.add(line.xAxis)
  }
  const series = option.series.map((s) => {
    if (s.type !== 'line' || !Array.isArray(s.data) || s.data.length <= 2) return s
    const axis = option.xAxis.at(typeof s.xAxisIndex === 'number' ? s.xAxisIndex : 0)
    const from = typeof axis?.min === 'number' ? axis.min : 0
    const to = typeof axis?.max === 'number' ? axis.max : 0
    const data = s.data as Point[]
    const key = `${from} ${to} ${pixels} ${[...keep].join()}`
    let cached = thinned.get(data)
    if (cached?.key !== key) {
      cached = { key, points: collapseFlatRuns(thinPoints(data, from, to, pixels, keep), keep) }
      thinned.set(data, cached)
    }
    return { ...s, data: cached.points }
  })
  return { ...option, series }
}
