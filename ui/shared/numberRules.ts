// What a typed number may be. Every number field reads its text here and says why it refuses one,
// so that the same text never passes in one dialog and fails in another.

/** Why a value is refused: a catalogue key under `numberCheck` and the numbers its text names. */
export interface Refusal {
  key: string
  params?: Record<string, number>
}

export type Reading =
  { state: 'empty' } | { state: 'number'; value: number } | { state: 'refused'; refusal: Refusal }

const commaLocales = new Map<string, boolean>()

/** Whether the language writes one and a half as "1,5". */
export function usesDecimalComma(locale: string): boolean {
  let found = commaLocales.get(locale)
  if (found === undefined) {
    const parts = new Intl.NumberFormat(locale).formatToParts(1.5)
    found = parts.find((part) => part.type === 'decimal')?.value === ','
    commaLocales.set(locale, found)
  }
  return found
}

const POINT_NUMBER = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)$/
const COMMA_NUMBER = /^[+-]?(?:\d+(?:,\d*)?|,\d+)$/

/**
 * The number a field's text holds. A point always marks decimals; a comma does so only where the
 * language writes decimals with one, since "1,250" elsewhere means a thousand and more. Anything
 * else - letters, a second separator, an exponent - is refused rather than read in part.
 */
export function readNumber(
  text: string | number | null | undefined,
  decimalComma: boolean,
): Reading {
  if (typeof text === 'number')
    return Number.isFinite(text)
      ? { state: 'number', value: text }
      : { state: 'refused', refusal: { key: 'notNumber' } }
  const trimmed = (text ?? '').trim()
  if (trimmed === '') return { state: 'empty' }
  if (POINT_NUMBER.test(trimmed)) return { state: 'number', value: Number(trimmed) }
  if (decimalComma && COMMA_NUMBER.test(trimmed))
    return { state: 'number', value: Number(trimmed.replace(',', '.')) }
  return { state: 'refused', refusal: { key: 'notNumber' } }
}

export interface Bounds {
  /** The value must be above this one. */
  above?: number
  /** The value may be this one or more. */
  atLeast?: number
  atMost?: number
  whole?: boolean
}

/** Why a value lies outside its bounds, or null. */
export function boundsRefusal(value: number, bounds: Bounds): Refusal | null {
  if (bounds.whole && !Number.isInteger(value)) return { key: 'whole' }
  if (bounds.above !== undefined && !(value > bounds.above))
    return { key: 'above', params: { min: bounds.above } }
  if (bounds.atLeast !== undefined && value < bounds.atLeast)
    return { key: 'atLeast', params: { min: bounds.atLeast } }
  if (bounds.atMost !== undefined && value > bounds.atMost)
    return { key: 'atMost', params: { max: bounds.atMost } }
  return null
}

/** The refusal of a field's text: unreadable, or a number outside its bounds. Empty passes. */
export function fieldRefusal(reading: Reading, bounds: Bounds): Refusal | null {
  if (reading.state === 'refused') return reading.refusal
  return reading.state === 'number' ? boundsRefusal(reading.value, bounds) : null
}

/** A field's value when its text passes, and why it does not otherwise. Empty is no value. */
export function checkedValue(
  reading: Reading,
  bounds: Bounds,
): { value: number | null; refusal: Refusal | null } {
  const refusal = fieldRefusal(reading, bounds)
  return { value: refusal === null && reading.state === 'number' ? reading.value : null, refusal }
}

/** A lower and an upper limit given the wrong way round; either may be missing. */
export function rangeRefusal(min: number | null, max: number | null): Refusal | null {
  return min !== null && max !== null && min > max
    ? { key: 'minOverMax', params: { min, max } }
    : null
}

/** A year as people write it on a harvest: four digits. */
export function yearRefusal(text: string | number | null | undefined): Refusal | null {
  const trimmed = String(text ?? '').trim()
  return trimmed === '' || /^\d{4}$/.test(trimmed) ? null : { key: 'year' }
}

/**
 * Why a roasted weight cannot follow from its green weight: a loss is a share of the green that
 * went, so it lies from 0 to 100 % only for a green above 0 and a roasted weight above 0 and not
 * above it.
 */
export function roastLossRefusal(greenKg: number | null, roastedKg: number | null): Refusal | null {
  if (roastedKg === null) return null
  if (!(roastedKg > 0)) return { key: 'roastedAboveZero' }
  // an unknown green gives no loss at all, which is not a wrong one
  if (greenKg === null) return null
  if (!(greenKg > 0)) return { key: 'greenAboveZero' }
  if (roastedKg > greenKg) return { key: 'roastedOverGreen', params: { green: greenKg } }
  return null
}

/** How far a weighed-out weight may sit from its target before it is asked about. */
export const FAR_OFF_SHARE = 0.25

/**
 * Why a weighed-out weight needs a second look: more than the lot holds, or further from the
 * target than the share above. Null when it looks right or there is nothing to hold it against.
 */
export function weighOutDoubt(
  enteredKg: number,
  targetKg: number | null,
  stockKg: number | null,
): Refusal | null {
  if (stockKg !== null && enteredKg > stockKg)
    return { key: 'overStock', params: { entered: enteredKg, stock: stockKg } }
  // a hair of float noise must not tip a weight that sits on the limit
  if (
    targetKg !== null &&
    targetKg > 0 &&
    Math.abs(enteredKg - targetKg) > targetKg * FAR_OFF_SHARE + 1e-9
  )
    return {
      key: 'farOffTarget',
      params: { entered: enteredKg, target: targetKg, share: FAR_OFF_SHARE * 100 },
    }
  return null
}

/** A weight or a price: nothing of it is no amount at all. */
export const ABOVE_ZERO: Bounds = { above: 0 }

/** A colour reading: whole points of the Agtron scale, which ends at 120. */
export const AGTRON: Bounds = { atLeast: 0, atMost: 120, whole: true }
