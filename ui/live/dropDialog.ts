// The DROP dialog's readings: the loss this batch is likely to have, and the green weight typed
// for a roast of no batch.
import type { RoastListItem } from '../roasts/useRoasts'
import { ABOVE_ZERO, checkedValue } from '../shared/numberRules'
import type { Reading, Refusal } from '../shared/numberRules'
import type { RoastContext } from './useRoastSession'

const SAME_GREEN_KG = 0.01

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

/**
 * The green weight typed for a roast of no batch: nothing typed is no weight, anything else must
 * be a weight above 0.
 */
export function typedGreen(reading: Reading): { value: number | null; refusal: Refusal | null } {
  return checkedValue(reading, ABOVE_ZERO)
}
