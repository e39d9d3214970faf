// The weighing list: the planned batches still to weigh out in a scope, grouped by coffee.
import { inDateScope } from '../scheduleRules'
import { batchWeightKg, weightKg } from '../../shared/weight'
import type { ScheduleItem } from '../useSchedule'

export type WeighScope = 'today' | 'tomorrow' | 'week' | 'all'
export const WEIGH_SCOPES: readonly WeighScope[] = ['today', 'tomorrow', 'week', 'all']
export type WeighFormat = 'sheet' | 'labels'

const DASH = '—'

function inScope(row: ScheduleItem, scope: WeighScope, today: string): boolean {
  return scope === 'all' || inDateScope(row.date, scope, today)
}

const toWeigh = (row: ScheduleItem) => row.status === 'planned' && row.weightState === 'pending'

export interface WeighFilters {
  scope: WeighScope
  operator: string | null
  profile: string | null
}

export function weighRows(
  rows: readonly ScheduleItem[],
  filters: WeighFilters,
  today: string,
): ScheduleItem[] {
  return rows.filter(
    (row) =>
      toWeigh(row) &&
      inScope(row, filters.scope, today) &&
      (!filters.operator || row.operator === filters.operator) &&
      (!filters.profile || row.profile === filters.profile),
  )
}

/** Of the planned batches in the scope, how many are weighed; the pickers do not count here. */
export function weighSummary(
  rows: readonly ScheduleItem[],
  scope: WeighScope,
  today: string,
): { weighed: number; count: number } {
  const planned = rows.filter((row) => row.status === 'planned' && inScope(row, scope, today))
  return {
    weighed: planned.filter((row) => row.weightState === 'weighed_out').length,
    count: planned.length,
  }
}

export function weighChoices(rows: readonly ScheduleItem[], member: 'operator' | 'profile') {
  const names = new Set<string>()
  for (const row of rows) {
    const name = row[member]
    if (toWeigh(row) && name && name !== DASH) names.add(name)
  }
  return [...names].sort((a, b) => a.localeCompare(b))
}

export interface WeighGroup {
  name: string
  rows: ScheduleItem[]
  /** Kilograms, two decimals; null when no weight of the group could be read. */
  totalKg: number | null
}

export function weighGroups(rows: readonly ScheduleItem[]): WeighGroup[] {
  const byName = new Map<string, ScheduleItem[]>()
  for (const row of rows) {
    const name = row.green.trim() || DASH
    byName.set(name, [...(byName.get(name) ?? []), row])
  }
  return [...byName.entries()]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([name, group]) => {
      const sorted = [...group].sort((a, b) => a.time.localeCompare(b.time))
      const weights = sorted.map((row) => weightKg(row.weight)).filter((kg) => kg !== null)
      const totalKg = weights.length
        ? Math.round(weights.reduce((sum, kg) => sum + kg, 0) * 100) / 100
        : null
      return { name, rows: sorted, totalKg }
    })
}

/** The weigh-out value a typed weight confirms, to the gram; null unless above 0. */
export function confirmedKg(text: string | number | null | undefined): number | null {
  const kg = batchWeightKg(text)
  return kg === null ? null : Math.round(kg * 1000) / 1000
}
