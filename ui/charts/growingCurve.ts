// The live chart's curve only grows between redraws, yet its smoothing and rate of rise were
// computed over every sample each time. Here they are extended from where the last redraw left
// off: the same numbers (the same sums in the same order), at the cost of the new samples.
// The cockpit's RoR readout reads the newest point of the same series, so it never disagrees with
// the chart and costs no whole computation of its own.
import {
  causalWeightedSmooth,
  computeRateOfRise,
  gapStarts,
  rateOfRiseAt,
  rorShown,
  spanSamples,
  turningPointDelaySeconds,
} from './rateOfRise'
import type { RorSmoothing } from './rateOfRise'
import { commonPrefix, noteHead } from './sharedHead'

export interface LiveDerived {
  /** Rate of rise per sample, °C per minute, before any masking. */
  ror: number[]
  /** BT and ET, smoothed when asked, NaN where there was no number. */
  bt: number[]
  et: number[]
  /** A copy of the times, never changed afterwards. */
  times: readonly number[]
  /** The last call's `times`, which these begin with, or null where unknown. */
  grew: readonly number[] | null
  /** gapStarts among the times that have a RoR (those with a BT). */
  rorGaps: readonly number[]
}

interface Grown {
  timex: number[]
  rawBt: number[]
  rawEt: number[]
  gaps: number[]
  key: string
  bt: number[]
  et: number[]
}

interface GrownRor {
  timex: number[]
  rawBt: number[]
  gaps: number[]
  span: number
  key: string
  ror: number[]
}

// One live chart is drawn at a time: one curve remembered, its RoR apart, as that depends on
// fewer settings and the readout asks for it too.
let last: Grown | null = null
let lastRor: GrownRor | null = null

const numbers = (values: readonly (number | null | undefined)[]): number[] =>
  values.map((v) => (typeof v === 'number' ? v : Number.NaN))

// Whether the gaps among the first `n` points are still `before`'s: a new median interval may
// make or unmake one.
function sameGaps(gaps: readonly number[], before: readonly number[], n: number): boolean {
  let count = 0
  while (count < gaps.length && gaps[count] < n) count++
  return count === before.length && before.every((g, i) => g === gaps[i])
}

// Whether `values` begins with all of `before`.
function extends_(values: readonly number[], before: readonly number[]): boolean {
  return values.length >= before.length && commonPrefix(values, before) === before.length
}

/**
 * The live RoR per sample, °C per minute before any masking: computeRateOfRise's numbers with
 * causal smoothing, extended from the last call. A curve that does not begin with the last one
 * is computed whole.
 */
export function liveRorSeries(
  timex: readonly number[],
  bt: readonly (number | null)[],
  smoothing: RorSmoothing,
): number[] {
  const rawBt = numbers(bt)
  return grownRor(timex, rawBt, smoothing, gapStarts(timex, Math.min(timex.length, rawBt.length)))
}

/**
 * liveRorSeries of BT already as numbers, `gaps` their gapStarts. `times` is a copy of `timex`
 * where the caller made one; `proven` a copy and BT values that `timex` and `rawBt` were already
 * found to begin with.
 */
function grownRor(
  timex: readonly number[],
  rawBt: number[],
  smoothing: RorSmoothing,
  gaps: number[],
  times: number[] | null = null,
  proven: { timex: readonly number[]; rawBt: readonly number[] | null } | null = null,
): number[] {
  const live = { ...smoothing, live: true }
  const span = spanSamples(timex, live)
  const key = `${live.deltaSpanSeconds} ${live.smoothWindow}`
  const before =
    lastRor !== null &&
    lastRor.key === key &&
    (lastRor.timex === proven?.timex || extends_(timex, lastRor.timex)) &&
    (lastRor.rawBt === proven?.rawBt || extends_(rawBt, lastRor.rawBt)) &&
    sameGaps(gaps, lastRor.gaps, lastRor.timex.length)
      ? lastRor
      : null
  // The same curve again (the readout reads the snapshot the chart has just drawn).
  if (
    before !== null &&
    before.span === span &&
    before.timex.length === timex.length &&
    before.rawBt.length === rawBt.length
  )
    return before.ror
  // The last sample's RoR was despiked as an end; with a next one it is not.
  // A stretch after a gap too short for a RoR had 0 throughout, which it loses as it grows.
  const lastStart = before?.gaps.at(-1) ?? 0
  const keep =
    before !== null && before.timex.length >= 3 && before.span === span
      ? before.timex.length - lastStart < 3
        ? lastStart
        : before.timex.length - 1
      : 0
  let ror: number[]
  if (before !== null && keep > 0) {
    const indices = Array.from({ length: timex.length - keep }, (_, k) => keep + k)
    const grown = rateOfRiseAt(timex, rawBt, live, indices, { starts: gaps, span })
    ror = before.ror.slice(0, keep).concat(grown)
    noteHead(ror, before.ror, keep)
  } else {
    ror = computeRateOfRise(timex, rawBt, live)
  }
  lastRor = { timex: times ?? [...timex], rawBt, gaps, span, key, ror }
  return ror
}

/** The newest point of the live chart's RoR, masked as the chart masks it, or null. */
export function newestLiveRor(
  timex: readonly number[],
  bt: readonly number[],
  smoothing: RorSmoothing,
): number | null {
  const n = Math.min(timex.length, bt.length)
  if (n < 3) return null
  const times = timex.length === n ? timex : timex.slice(0, n)
  const temps = bt.length === n ? bt : bt.slice(0, n)
  const gaps = gapStarts(times)
  const ror = grownRor(times, numbers(temps), smoothing, gaps)
  const shown = rorShown(times, temps, n, turningPointDelaySeconds(smoothing), gaps)
  return shown[n - 1] ? ror[n - 1] : null
}

/**
 * The RoR and the BT and ET (smoothed over `window` samples when `smoothCurves`, each stretch
 * between gaps on its own) of a live curve: live smoothing is causal, so a sample's values read no later sample but the next one (the
 * despiking of the RoR). A curve that does not begin with the last one is computed whole.
 * `gaps`: gapStarts(timex), where the caller has it.
 */
export function deriveLiveCurve(
  timex: readonly number[],
  bt: readonly (number | null)[],
  et: readonly (number | null)[],
  smoothing: RorSmoothing,
  smoothCurves: boolean,
  window: number,
  gaps: number[] = gapStarts(timex),
): LiveDerived {
  const rawBt = numbers(bt)
  const rawEt = numbers(et)
  const key = `${smoothCurves} ${window}`
  const before =
    last !== null &&
    last.key === key &&
    extends_(timex, last.timex) &&
    sameGaps(gaps, last.gaps, last.timex.length)
      ? last
      : null
  const keepBt = before !== null && extends_(rawBt, before.rawBt) ? before.timex.length : 0
  const keepEt = before !== null && extends_(rawEt, before.rawEt) ? before.timex.length : 0

  // Fewer than three values are left unsmoothed: such a head is no smoothing to extend.
  const smooth = (values: number[], from: number, head: readonly number[]) =>
    !smoothCurves || values.length < 3
      ? values
      : causalWeightedSmooth(values, window, from >= 3 ? from : 0, head, gaps)
  const grown: Grown = {
    timex: [...timex],
    rawBt,
    rawEt,
    gaps,
    key,
    bt: smooth(rawBt, keepBt, before?.bt ?? []),
    et: smooth(rawEt, keepEt, before?.et ?? []),
  }
  last = grown
  if (before !== null) {
    // A smoothed head shorter than three values was no smoothing (see `smooth`).
    const unsmoothed = !smoothCurves || rawBt.length < 3
    noteHead(grown.bt, before.bt, unsmoothed || keepBt >= 3 ? keepBt : 0)
    noteHead(grown.et, before.et, !smoothCurves || rawEt.length < 3 || keepEt >= 3 ? keepEt : 0)
  }
  const rorGaps = rawBt.length < timex.length ? gapStarts(timex, rawBt.length) : gaps
  const proven = before && {
    timex: before.timex,
    rawBt: keepBt > 0 || before.rawBt.length === 0 ? before.rawBt : null,
  }
  const ror = grownRor(timex, rawBt, smoothing, rorGaps, grown.timex, proven)
  return {
    ror,
    bt: grown.bt,
    et: grown.et,
    times: grown.timex,
    grew: before?.timex ?? null,
    rorGaps,
  }
}
