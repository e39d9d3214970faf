// Thinning of long line series to about what the plot can show: the time axis is cut into one
// bucket per pixel, and each bucket keeps its first, lowest, highest and last point in time order,
// so the drawn line keeps its shape at a fraction of the points.
import type { RoastChartOption } from './roastChartOption'
import { commonPrefix, joined } from './sharedHead'

export type Point = readonly [number, number | null]

/** A run's scan so far: the points it keeps, by index, up to `end` (exclusive). */
interface Scan {
  start: number
  end: number
  low: number
  high: number
  gap: number
  kept: number[]
}

/** Where thinning resumes: the runs of points sharing a bucket, by their first point's index. */
interface Runs {
  /** Index in the points of each run's first point. */
  starts: number[]
  /** How many thinned points came before each run. */
  before: number[]
  /** The last run's scan, which goes on where the points grew. */
  open: Scan | null
}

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
  return thinRuns(points, from, to, buckets, keep, 0, [], { starts: [], before: [], open: null })
}

// Thins points[first..] into `out`, which holds the runs before `first`, noting each run; `scan`
// is the first run's scan so far, when it was begun.
function thinRuns<P extends Point>(
  points: readonly P[],
  from: number,
  to: number,
  buckets: number,
  keep: ReadonlySet<number>,
  first: number,
  out: P[],
  runs: Runs,
  scan: Scan | null = null,
): P[] {
  const n = points.length
  const width = (to - from) / buckets
  const bucketOf = (t: number) =>
    t < from ? -1 : t > to ? buckets : Math.min(buckets - 1, Math.floor((t - from) / width))
  let start = first
  let bucket = bucketOf(points[start][0])
  while (start < n) {
    runs.starts.push(start)
    runs.before.push(out.length)
    const run: Scan =
      scan?.start === start
        ? { ...scan, kept: scan.kept.slice() }
        : { start, end: start, low: -1, high: -1, gap: -1, kept: [] }
    let next = bucket
    for (; run.end < n; run.end++) {
      const point = points[run.end]
      const t = point[0]
      next = bucketOf(t)
      if (next !== bucket) break
      const v = point[1]
      if (keep.size > 0 && keep.has(t)) run.kept.push(run.end)
      if (v === null) {
        if (run.gap < 0) run.gap = run.end
      } else {
        if (run.low < 0 || v < (points[run.low][1] as number)) run.low = run.end
        if (run.high < 0 || v > (points[run.high][1] as number)) run.high = run.end
      }
    }
    runs.open = run
    const chosen = [start, ...run.kept, run.end - 1, run.low, run.high, run.gap]
    chosen.sort((a, b) => a - b)
    let last = -1
    for (const i of chosen) {
      if (i > last) out.push(points[i])
      last = Math.max(last, i)
    }
    start = run.end
    bucket = next
  }
  return out
}

interface Thinned {
  points: readonly Point[]
  key: string
  thin: readonly Point[]
  /** The thin points' collapse, once made. */
  collapsed?: Collapsed
  /** Null when the points were short enough to be drawn as they are. */
  runs: Runs | null
}

/**
 * thinPoints of `points`, resumed from `last`, the same thinning of points that begin with the
 * same point objects: only the runs from the first point that differs (and the run before it,
 * which a new point may extend) are thinned again.
 */
function thinGrown(
  points: readonly Point[],
  from: number,
  to: number,
  buckets: number,
  keep: ReadonlySet<number>,
  key: string,
  last: Thinned | undefined,
): Thinned {
  const n = points.length
  if (n <= buckets || !(to > from) || !(buckets >= 1))
    return { points, key, thin: points, runs: null }
  let same = 0
  const runs = last?.key === key ? last.runs : null
  if (last && runs) {
    same = commonPrefix(points, last.points)
  }
  // Resumed at the run holding the unchanged head's last point: every run before it ends inside
  // the head, so its thinning stands.
  let r = -1
  if (runs) {
    let lo = 0
    let hi = runs.starts.length - 1
    while (lo <= hi) {
      const mid = (lo + hi) >> 1
      if (runs.starts[mid] <= same - 1) {
        r = mid
        lo = mid + 1
      } else hi = mid - 1
    }
  }
  if (!last || !runs || r <= 0) {
    const fresh: Runs = { starts: [], before: [], open: null }
    return {
      points,
      key,
      thin: thinRuns(points, from, to, buckets, keep, 0, [], fresh),
      runs: fresh,
    }
  }
  const kept: Runs = {
    starts: runs.starts.slice(0, r),
    before: runs.before.slice(0, r),
    open: null,
  }
  const head = last.thin.slice(0, runs.before[r])
  // The last run goes on from where its scan ended, all of that unchanged.
  const scan = runs.open?.start === runs.starts[r] && runs.open.end <= same ? runs.open : null
  return {
    points,
    key,
    thin: thinRuns(points, from, to, buckets, keep, runs.starts[r], head, kept, scan),
    runs: kept,
  }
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
  return collapsed(points, keep, null).points as readonly P[]
}

/** A collapse of `from`: the points it kept, and their indices in `from`. */
interface Collapsed {
  from: readonly Point[]
  points: readonly Point[]
  at: Int32Array
}

// collapseFlatRuns of `points`, resumed from `last`, the same collapse of points that begin with
// some of the same point objects: whether a point stays depends on its neighbours alone, so
// the points before the last shared one stay or go as they did.
function collapsed(
  points: readonly Point[],
  keep: ReadonlySet<number>,
  last: Collapsed | null,
): Collapsed {
  const n = points.length
  const settled = last === null ? 0 : Math.max(0, commonPrefix(points, last.from) - 1)
  let count = 0
  if (last !== null) while (count < last.at.length && last.at[count] < settled) count++
  const at = new Int32Array(n)
  if (last !== null) at.set(last.at.subarray(0, count))
  const added: Point[] = []
  let j = count
  for (let i = settled; i < n; i++) {
    const v = points[i][1]
    const inner = i > 0 && i < n - 1 && points[i - 1][1] === v && points[i + 1][1] === v
    if (!inner || keep.has(points[i][0])) {
      added.push(points[i])
      at[j++] = i
    }
  }
  const kept = j === n ? points : last === null ? added : joined(last.points, count, added)
  return { from: points, points: kept, at: at.subarray(0, j) }
}

// Series that do not change between rebuilds (the reference's) come as the same arrays: each is
// thinned once per range, width and kept times. A live series grows between redraws from the
// same point objects: its thinning goes on from the last one's, by series id.
const thinned = new WeakMap<readonly Point[], { key: string; points: readonly Point[] }>()
const lastThinned = new Map<string, Thinned>()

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
      const last = lastThinned.get(s.id)
      const grown = thinGrown(data, from, to, pixels, keep, key, last)
      lastThinned.set(s.id, grown)
      grown.collapsed = collapsed(
        grown.thin,
        keep,
        last?.key === key ? (last.collapsed ?? null) : null,
      )
      cached = { key, points: grown.collapsed.points }
      thinned.set(data, cached)
    }
    return { ...s, data: cached.points }
  })
  return { ...option, series }
}
