// What a finished batch is judged by: the weight it lost from green to roasted.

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
