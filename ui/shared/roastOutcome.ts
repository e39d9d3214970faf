// What a finished batch is judged by: the weight it lost and its colour on the Agtron scale.

const AGTRON_MAX = 120

/**
 * The weight lost from green to roasted, in percent rounded half up to one decimal; null unless
 * the green weight is above 0 and a roasted weight is known. A roasted weight of 0 loses 100 %,
 * one above the green weight a negative share.
 */
export function roastLossPct(greenKg: number | null, roastedKg: number | null): number | null {
  if (greenKg === null || !(greenKg > 0) || roastedKg === null || !Number.isFinite(roastedKg))
    return null
  return Math.round(((greenKg - roastedKg) / greenKg) * 1000) / 10
}

/**
 * How a typed reading with more after its digits is taken: the DROP dialog keeps the whole part
 * ("85.6" is 85), the schedule's weigh-in takes whole numbers only ("85.6" is none).
 */
export type AgtronRule = 'leadingDigits' | 'wholeOnly'

/** An Agtron reading from 0 to 120 out of the text typed, else null. */
export function agtronValue(
  text: string | number | null | undefined,
  rule: AgtronRule,
): number | null {
  const match = /^\s*(\d+)(.*)$/s.exec(String(text ?? ''))
  if (!match || (rule === 'wholeOnly' && match[2].trim() !== '')) return null
  const value = Number(match[1])
  return value <= AGTRON_MAX ? value : null
}
