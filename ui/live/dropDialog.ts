// The sums of the DROP dialog: the loss this batch is likely to have, the loss typed in, and the
// Agtron readings the roast record accepts.
import { fieldNumber } from '../shared/fields'
import type { RoastListItem } from '../roasts/useRoasts'
import type { RoastContext } from './useRoastSession'

const SAME_GREEN_KG = 0.01
const AGTRON_MAX = 120

type PastRoast = Pick<RoastListItem, 'sortKey' | 'profile' | 'green' | 'actualGreenKg' | 'lossPct'>

/**
 * The loss of the newest past roast of the same profile, coffee and green weight, or null. A
 * batch without a context or a green weight predicts nothing.
 */
export function predictedLossPct(
  roasts: readonly PastRoast[],
  ctx: Readonly<RoastContext> | null,
): number | null {
  const green = ctx?.targetGreenKg ?? null
  if (ctx === null || green === null) return null
  const match = roasts
    .filter((r) => r.lossPct !== null && Number.isFinite(r.lossPct))
    .sort((a, b) => (a.sortKey < b.sortKey ? 1 : a.sortKey > b.sortKey ? -1 : 0))
    .find(
      (r) =>
        r.profile === (ctx.profileName ?? undefined) &&
        r.green === (ctx.beanName ?? undefined) &&
        r.actualGreenKg !== undefined &&
        Math.abs(r.actualGreenKg - green) <= SAME_GREEN_KG,
    )
  return match?.lossPct ?? null
}

/** (green - roasted) / green in percent, or null unless both are known and green is above 0. */
export function roastLossPct(green: number | null, roasted: number | null): number | null {
  if (green === null || roasted === null || green <= 0) return null
  return ((green - roasted) / green) * 100
}

/** The whole Agtron number typed in, when it lies on the scale's 0..120; else null. */
export function agtronValue(text: string | number | null | undefined): number | null {
  const value = fieldNumber(text)
  if (value === null) return null
  const whole = Math.trunc(value)
  return whole >= 0 && whole <= AGTRON_MAX ? whole : null
}
