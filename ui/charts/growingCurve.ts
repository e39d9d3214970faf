// The live chart's curve only grows between redraws, yet its smoothing and rate of rise were
// computed over every sample each time. Here they are extended from where the last redraw left
// off: the same numbers (the same sums in the same order), at the cost of the new samples.
import { causalWeightedSmooth, computeRateOfRise, rateOfRiseAt, spanSamples } from './rateOfRise'
import type { RorSmoothing } from './rateOfRise'

export interface LiveDerived {
  /** Rate of rise per sample, °C per minute, before any masking. */
  ror: number[]
  /** BT and ET, smoothed when asked, NaN where there was no number. */
  bt: number[]
  et: number[]
}

interface Grown extends LiveDerived {
  timex: number[]
  rawBt: number[]
  rawEt: number[]
  span: number
  key: string
}

// One live chart is drawn at a time: one curve remembered.
let last: Grown | null = null

const numbers = (values: readonly (number | null | undefined)[]): number[] =>
  values.map((v) => (typeof v === 'number' ? v : Number.NaN))

// Whether `values` begins with all of `before` (NaN equal to NaN).
function extends_(values: readonly number[], before: readonly number[]): boolean {
  if (values.length < before.length) return false
  for (let i = 0; i < before.length; i++) if (!Object.is(values[i], before[i])) return false
  return true
}

/**
 * The RoR and the BT and ET (smoothed over `window` samples when `smoothCurves`) of a live curve:
 * live smoothing is causal, so a sample's values read no later sample but the next one (the
 * despiking of the RoR). A curve that does not begin with the last one is computed whole.
 */
export function deriveLiveCurve(
  timex: readonly number[],
  bt: readonly (number | null)[],
  et: readonly (number | null)[],
  smoothing: RorSmoothing,
  smoothCurves: boolean,
  window: number,
): LiveDerived {
  const live = { ...smoothing, live: true }
  const rawBt = numbers(bt)
  const rawEt = numbers(et)
  const span = spanSamples(timex, live)
  const key = `${live.deltaSpanSeconds} ${live.smoothWindow} ${smoothCurves} ${window}`
  const before = last !== null && last.key === key && extends_(timex, last.timex) ? last : null
  const keepBt = before !== null && extends_(rawBt, before.rawBt) ? before.timex.length : 0
  const keepEt = before !== null && extends_(rawEt, before.rawEt) ? before.timex.length : 0
  // The last sample's RoR was despiked as an end; with a next one it is not.
  const keepRor = keepBt >= 3 && before?.span === span ? keepBt - 1 : 0

  // Fewer than three values are left unsmoothed: such a head is no smoothing to extend.
  const smooth = (values: number[], from: number, head: readonly number[]) =>
    !smoothCurves || values.length < 3
      ? values
      : causalWeightedSmooth(values, window, from >= 3 ? from : 0, head)
  let ror: number[]
  if (before !== null && keepRor > 0) {
    const indices = Array.from({ length: timex.length - keepRor }, (_, k) => keepRor + k)
    ror = before.ror.slice(0, keepRor).concat(rateOfRiseAt(timex, rawBt, live, indices))
  } else {
    ror = computeRateOfRise(timex, rawBt, live)
  }
  const grown: Grown = {
    timex: [...timex],
    rawBt,
    rawEt,
    span,
    key,
    ror,
    bt: smooth(rawBt, keepBt, before?.bt ?? []),
    et: smooth(rawEt, keepEt, before?.et ?? []),
  }
  last = grown
  return { ror: grown.ror, bt: grown.bt, et: grown.et }
}
