// The rate of rise of the bean temperature, computed here from the bean curve rather than taken
// from a device, and the turning point before which it means nothing. Everything is °C per
// minute; the chart converts for display.

export interface RorSmoothing {
  deltaSpanSeconds: number
  /** Whole number of samples. */
  smoothWindow: number
  /** A live roast: only causal smoothing, the future is unknown. */
  live: boolean
  /** Zero-phase smoothing allowed once the roast is over. */
  optimalPostRoast: boolean
}

const ROR_LIMIT = 80
/** Rise above the lowest bean temperature that marks the turn after CHARGE. */
const TURN_RISE = 1.5
/** Without a turning point, a curve longer than this is trusted as it is. */
const NO_TURN_SHOW_AFTER = 300
/**
 * Readings this many median intervals apart or more have a gap between them: the feed was lost,
 * and nothing (line, rate of rise, smoothing) is drawn across it.
 */
export const GAP_INTERVALS = 3
/**
 * However fast the device reads, a shorter silence is no lost feed: a fast read interval jitters
 * by more than three of its own steps on a busy machine.
 */
export const GAP_MIN_SECONDS = 1

// Min/max keep a NaN, so a missing reading reaches the points it touches and no further.
function median3(a: number, b: number, c: number): number {
  return Math.max(Math.min(a, b), Math.min(Math.max(a, b), c))
}

// A redraw of the live chart asks for one curve's interval a few times (gaps, span), and the next
// redraw for that of the same curve grown, with other curves' asked between (the reference's, the
// event detection's window): the last few answers are kept, each with a copy of the times it was
// read from and their positive steps in order, to which a grown curve's new steps are merged.
interface Interval {
  times: Float64Array
  steps: Float64Array
  value: number
}
const KEPT_INTERVALS = 3
const intervals: Interval[] = []

// How many of `times` are `copy`'s (NaN equal to NaN).
function sameTimes(copy: Float64Array, times: readonly number[]): number {
  const n = Math.min(copy.length, times.length)
  let i = 0
  while (i < n && Object.is(copy[i], times[i])) i++
  return i
}

function medianInterval(times: readonly number[]): number {
  if (times.length < 3) return 1
  // The kept answer for times these begin with, the longest.
  let last: Interval | null = null
  for (const kept of intervals) {
    const n = kept.times.length
    if (n <= times.length && n > (last?.times.length ?? 0) && sameTimes(kept.times, times) === n)
      last = kept
  }
  if (last !== null && last.times.length === times.length) {
    intervals.splice(intervals.indexOf(last), 1)
    intervals.unshift(last)
    return last.value
  }
  const from = last !== null && last.times.length > 1 ? last.times.length : 1
  const added = new Float64Array(times.length - from)
  let count = 0
  for (let i = from; i < times.length; i++) {
    const step = times[i] - times[i - 1]
    if (step > 0) added[count++] = step
  }
  // A typed array sorts by value, with no comparison called per pair.
  const fresh = added.subarray(0, count).sort()
  const grown = from > 1 && last !== null ? last : null
  const steps = grown ? merged(grown.steps, fresh) : fresh
  let value = 1
  if (steps.length > 0) {
    const mid = steps.length >> 1
    const m = steps.length % 2 ? steps[mid] : (steps[mid - 1] + steps[mid]) / 2
    value = m > 0 ? m : 1
  }
  const copy = new Float64Array(times.length)
  if (grown) copy.set(grown.times)
  for (let i = grown ? from : 0; i < times.length; i++) copy[i] = times[i]
  // The grown curve's answer takes the place of the one it grew from.
  const at = grown ? intervals.indexOf(grown) : -1
  if (at >= 0) intervals.splice(at, 1)
  intervals.unshift({ times: copy, steps, value })
  if (intervals.length > KEPT_INTERVALS) intervals.pop()
  return value
}

// Two ascending lists as one.
function merged(a: Float64Array, b: Float64Array): Float64Array {
  if (b.length === 0) return a
  const out = new Float64Array(a.length + b.length)
  let i = 0
  let j = 0
  let k = 0
  while (i < a.length && j < b.length) out[k++] = a[i] <= b[j] ? a[i++] : b[j++]
  while (i < a.length) out[k++] = a[i++]
  while (j < b.length) out[k++] = b[j++]
  return out
}

/**
 * The indices that begin a stretch of readings after a gap, ascending (never 0), among the first
 * `n` times; the median interval is the whole list's, as for the span.
 */
export function gapStarts(times: readonly number[], n = times.length): number[] {
  if (n < 2) return []
  const limit = Math.max(GAP_MIN_SECONDS, GAP_INTERVALS * medianInterval(times))
  const starts: number[] = []
  for (let i = 1; i < n; i++) if (times[i] - times[i - 1] >= limit) starts.push(i)
  return starts
}

/** The first index of the stretch holding `i`. */
function stretchStart(starts: readonly number[], i: number): number {
  let lo = 0
  let hi = starts.length
  while (lo < hi) {
    const mid = (lo + hi) >> 1
    if (starts[mid] <= i) lo = mid + 1
    else hi = mid
  }
  return lo === 0 ? 0 : starts[lo - 1]
}

/** The end (exclusive) of the stretch holding `i`, of `n` values. */
function stretchEnd(starts: readonly number[], i: number, n: number): number {
  for (const s of starts) if (s > i) return s
  return n
}

// A stretch's ends are despiked as the curve's ends are: a gap has no neighbour to borrow.
function despikeAt(values: readonly number[], a: number, b: number, i: number): number {
  if (i === a) return (values[a] + values[a + 1]) / 2
  if (i === b - 1) return (values[i - 1] + values[i]) / 2
  return median3(values[i - 1], values[i], values[i + 1])
}

function despike(values: readonly number[], n: number): number[] {
  const out = new Array<number>(n)
  for (let i = 0; i < n; i++) out[i] = despikeAt(values, 0, n, i)
  return out
}

function leastSquaresSlope(t: readonly number[], v: ArrayLike<number>, lo: number, hi: number) {
  const count = hi - lo + 1
  if (count < 2) return 0
  let tSum = 0
  let vSum = 0
  for (let i = lo; i <= hi; i++) {
    tSum += t[i]
    vSum += v[i]
  }
  const tMean = tSum / count
  const vMean = vSum / count
  let num = 0
  let den = 0
  for (let i = lo; i <= hi; i++) {
    const dt = t[i] - tMean
    num += dt * (v[i] - vMean)
    den += dt * dt
  }
  if (den === 0) return 0
  return (num / den) * 60
}

/**
 * Smoothed rate of rise per sample in °C per minute, clamped to ±80. Each stretch between gaps
 * starts afresh, as the curve's start does; one of fewer than 3 samples has 0 throughout.
 */
export function computeRateOfRise(
  times: readonly number[],
  bt: readonly number[],
  smoothing: RorSmoothing,
): number[] {
  const n = Math.min(times.length, bt.length)
  if (n < 3) return new Array<number>(n).fill(0)
  const span = spanSamples(times, smoothing)
  const starts = gapStarts(times, n)
  if (starts.length === 0) return stretchRor(times, bt, n, span, smoothing)
  const out: number[] = []
  let a = 0
  for (const b of [...starts, n]) {
    const part = stretchRor(times.slice(a, b), bt.slice(a, b), b - a, span, smoothing)
    for (const value of part) out.push(value)
    a = b
  }
  return out
}

function stretchRor(
  times: readonly number[],
  bt: readonly number[],
  n: number,
  span: number,
  smoothing: RorSmoothing,
): number[] {
  if (n < 3) return new Array<number>(n).fill(0)
  const v = despike(bt, n)
  const raw = new Array<number>(n)
  for (let u = 1; u < n; u++) raw[u] = rawSlope(times, v, span, u)
  raw[0] = raw[1]
  const w = smoothing.smoothWindow
  const smoothed =
    w > 1
      ? !smoothing.live && smoothing.optimalPostRoast
        ? zeroPhaseHannSmooth(raw, w)
        : causalWeightedSmooth(raw, w)
      : raw
  return smoothed.map(clampRor)
}

/** Samples the RoR slope spans: its span in seconds over the median sampling interval. */
export function spanSamples(times: readonly number[], smoothing: RorSmoothing): number {
  return Math.max(1, Math.round(smoothing.deltaSpanSeconds / medianInterval(times)))
}

// Reads v from u - span to u only, and nothing before `from` (the stretch's start).
function rawSlope(
  times: readonly number[],
  v: ArrayLike<number>,
  span: number,
  u: number,
  from = 0,
): number {
  const slope = leastSquaresSlope(times, v, Math.max(from, u - span), u)
  if (Number.isFinite(slope)) return slope
  const back = u - span
  const dt = back < from ? 0 : times[u] - times[back]
  return dt === 0 ? 0 : (v[u] - v[back]) / (dt / 60)
}

function clampRor(x: number): number {
  return Number.isFinite(x) ? Math.min(ROR_LIMIT, Math.max(-ROR_LIMIT, x)) : 0
}

/**
 * computeRateOfRise's values at `indices` (each below the curve's length), computing only the
 * samples they depend on: a rule reading a few points of a long curve on every new sample
 * cannot afford the whole curve each time. `known`: the curve's gapStarts and spanSamples, where
 * the caller has them already.
 */
export function rateOfRiseAt(
  times: readonly number[],
  bt: readonly number[],
  smoothing: RorSmoothing,
  indices: readonly number[],
  known?: { starts: readonly number[]; span: number },
): number[] {
  const n = Math.min(times.length, bt.length)
  if (n < 3) return indices.map(() => 0)
  const w = smoothing.smoothWindow
  // Zero-phase smoothing reaches both ways and over the mirrored ends; no rule reads it live.
  if (w > 1 && !smoothing.live && smoothing.optimalPostRoast) {
    const all = computeRateOfRise(times, bt, smoothing)
    return indices.map((i) => all[i])
  }
  const span = known?.span ?? spanSamples(times, smoothing)
  const starts = known?.starts ?? gapStarts(times, n)
  const v = new Float64Array(n)
  const despiked = new Uint8Array(n)
  // Of the stretch [a, b): the same values as computeRateOfRise's over that stretch alone.
  const rawAt = (u: number, a: number, b: number): number => {
    const at = u === a ? a + 1 : u
    for (let i = Math.max(a, at - span); i <= at; i++) {
      if (despiked[i]) continue
      v[i] = despikeAt(bt, a, b, i)
      despiked[i] = 1
    }
    return rawSlope(times, v, span, at, a)
  }
  return indices.map((i) => {
    const a = stretchStart(starts, i)
    const b = stretchEnd(starts, i, n)
    if (b - a < 3) return 0
    if (w <= 1) return clampRor(rawAt(i, a, b))
    // The same sums in the same order as causalWeightedSmooth, so the result is identical.
    let sum = 0
    let weights = 0
    for (let j = Math.max(a, i - w + 1); j <= i; j++) {
      const weight = w - (i - j)
      sum += rawAt(j, a, b) * weight
      weights += weight
    }
    return clampRor(sum / weights)
  })
}

/**
 * Linearly weighted mean of the last `window` values; the newest weighs most. From `from` on:
 * the values before it are taken from `head`, the same smoothing of the same earlier values.
 * The mean reaches no value before the stretch (`starts`, from gapStarts) its own lies in.
 */
export function causalWeightedSmooth(
  values: readonly number[],
  window: number,
  from = 0,
  head: readonly number[] = [],
  starts: readonly number[] = [],
): number[] {
  if (window <= 1 || values.length < 2) return [...values]
  const out = new Array<number>(values.length)
  for (let n = 0; n < from; n++) out[n] = head[n]
  let a = stretchStart(starts, from)
  let next = stretchEnd(starts, from, values.length)
  for (let n = from; n < values.length; n++) {
    if (n === next) {
      a = n
      next = stretchEnd(starts, n, values.length)
    }
    let sum = 0
    let weights = 0
    for (let j = Math.max(a, n - window + 1); j <= n; j++) {
      const weight = window - (n - j)
      sum += values[j] * weight
      weights += weight
    }
    out[n] = sum / weights
  }
  return out
}

/** Hann-weighted mean centred on each value, over a mirrored extension at both ends. */
export function zeroPhaseHannSmooth(values: readonly number[], window: number): number[] {
  const a = values.length
  if (window <= 2 || a < 2) return [...values]
  const w = window
  const extended: number[] = []
  for (let k = w - 1; k >= 1; k--) extended.push(values[Math.min(k, a - 1)])
  extended.push(...values)
  for (let k = a - 2; k >= a - w; k--) extended.push(values[Math.max(k, 0)])
  const hann = Array.from(
    { length: w },
    (_, d) => 0.5 - 0.5 * Math.cos((2 * Math.PI * d) / (w - 1)),
  )
  const total = hann.reduce((s, x) => s + x, 0)
  const weights = hann.map((x) => x / total)
  const convolved: number[] = []
  for (let i = 0; i + w <= extended.length; i++) {
    let sum = 0
    for (let d = 0; d < w; d++) sum += extended[i + d] * weights[d]
    convolved.push(sum)
  }
  const out = convolved.slice(Math.floor(w / 2), Math.floor(w / 2) + a)
  return out.length === a ? out : [...values]
}

/**
 * Zero-phase after the roast when allowed, else causal; fewer than 3 values stay as they are.
 * Each stretch between gaps (`starts`, from gapStarts) is smoothed on its own.
 */
export function smoothSeries(
  values: readonly number[],
  window: number,
  live: boolean,
  optimalPostRoast: boolean,
  starts: readonly number[] = [],
): number[] {
  if (values.length < 3) return [...values]
  if (live || !optimalPostRoast) return causalWeightedSmooth(values, window, 0, [], starts)
  if (starts.length === 0) return zeroPhaseHannSmooth(values, window)
  const out: number[] = []
  let a = 0
  for (const b of [...starts, values.length]) {
    for (const value of zeroPhaseHannSmooth(values.slice(a, b), window)) out.push(value)
    a = b
  }
  return out
}

/** Index of the lowest bean temperature after CHARGE, once the curve has risen from it; or -1. */
export function findTurningPoint(times: readonly number[], bt: readonly number[]): number {
  const n = Math.min(times.length, bt.length)
  let lowest = -1
  for (let i = 0; i < n; i++) {
    if (times[i] < 0) continue
    if (lowest < 0 || bt[i] < bt[lowest]) lowest = i
    else if (bt[i] >= bt[lowest] + TURN_RISE) return lowest
  }
  return -1
}

/**
 * Which of the first `n` RoR points are shown (1): none before the turning point (plus
 * `extraSeconds`), nor less than `extraSeconds` after a gap: a fresh stretch's RoR settles as the
 * curve's start does. `starts` are gapStarts(times, n).
 */
export function rorShown(
  times: readonly number[],
  bt: readonly number[],
  n: number,
  extraSeconds = 0,
  starts: readonly number[] = gapStarts(times, Math.min(times.length, n)),
): Uint8Array {
  const turn = findTurningPoint(times, bt)
  const last = times.length > 0 ? times[times.length - 1] : 0
  const from = turn >= 0 ? times[turn] + extraSeconds : 0
  const shown = new Uint8Array(n)
  let stretch = -1
  for (let i = 0; i < n; i++) {
    const t = times[i]
    if (stretch + 1 < starts.length && starts[stretch + 1] === i) stretch++
    if (stretch >= 0 && t < times[starts[stretch]] + extraSeconds) continue
    if (t < 0) continue
    if (turn >= 0 ? i >= turn && t >= from : last > NO_TURN_SHOW_AFTER) shown[i] = 1
  }
  return shown
}

/** The RoR with the points rorShown leaves out set to null. */
export function maskBeforeTurningPoint(
  times: readonly number[],
  bt: readonly number[],
  ror: readonly (number | null)[],
  extraSeconds = 0,
  starts?: readonly number[],
): (number | null)[] {
  const shown = rorShown(times, bt, ror.length, extraSeconds, starts)
  return ror.map((value, i) => (shown[i] ? value : null))
}

/** How long after the turning point the smoothed RoR has settled. */
export function turningPointDelaySeconds(smoothing: RorSmoothing): number {
  return smoothing.deltaSpanSeconds + Math.max(0, smoothing.smoothWindow - 1)
}
