// Weights as people type them and as the cloud stores them as text: "12", "12.5 kg (2 bags)",
// "500 g". Every screen reads them here, so that one text never weighs two different amounts.

// The first number: digits and points, with an exponent when one follows.
const NUMBER = /[\d.]*\d[\d.]*(?:e[+-]?\d+)?/i
// A gram unit standing on its own (g, gm, gr, grs, gram, grams in any case, spaced or not); never
// the g of "bags" or "kg".
const GRAM_UNIT = /(?:^|[^a-z])(?:g|gm|grs?|grams?)(?![a-z])/i
const KILOGRAMS = /kg/i

// A minus right before the number makes it negative, unless it joins two words ("lot-12").
function negative(text: string, at: number): boolean {
  return text[at - 1] === '-' && !/[\p{L}\p{N}]/u.test(text[at - 2] ?? '')
}

/**
 * The weight a text gives in kilograms: its first number, in grams when it names grams and not
 * kilograms; anything else (bags, no unit) counts as kilograms. Null without a number, or for a
 * negative or unreadable one.
 */
export function weightKg(text: string | number | null | undefined): number | null {
  if (typeof text === 'number') return Number.isFinite(text) && text >= 0 ? text : null
  const source = text ?? ''
  const run = NUMBER.exec(source)
  if (!run || negative(source, run.index)) return null
  const value = Number(run[0])
  if (!Number.isFinite(value)) return null
  return !KILOGRAMS.test(source) && GRAM_UNIT.test(source) ? value / 1000 : value
}

/** A weight that can be weighed out or roasted: above 0, else null. */
export function batchWeightKg(text: string | number | null | undefined): number | null {
  const kg = weightKg(text)
  return kg !== null && kg > 0 ? kg : null
}
