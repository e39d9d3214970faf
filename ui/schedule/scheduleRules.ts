// The schedule screen's filters, row tones and the texts it builds from dates and ages.
import { formatDay, formatKg } from '../i18n/formatting'
import { isoDay, localDay } from '../shared/calendarDay'
import { inLanguageOrder } from '../shared/languageOrder'
import { lastResult } from '../shared/lastResult'
import { scheduleLifecycle } from './useSchedule'
import type { ScheduleItem } from './useSchedule'

export type DateScope = 'all' | 'today' | 'tomorrow' | 'week'
export const DATE_SCOPES: readonly DateScope[] = ['all', 'today', 'tomorrow', 'week']

const DASH = '—'

/** The calendar day with a short month name in the page's language; "—" for none, other text as it is. */
export function shortDate(iso: string): string {
  return iso ? (formatDay(localDay(iso), 'short') ?? iso) : DASH
}

/** The calendar day with its month's name, in the page's language; other text as it is. */
export function longDate(iso: string): string {
  return formatDay(localDay(iso)) ?? iso
}

/** YYYY-MM-DD of a local calendar day that many days after the given one. */
export function addDays(iso: string, days: number): string {
  const day = localDay(iso)
  return day ? isoDay(new Date(day.getFullYear(), day.getMonth(), day.getDate() + days)) : iso
}

/** The first and last day of a date scope (YYYY-MM-DD, both within); null for every day. */
export function scopeDays(scope: string, today: string): { from: string; to: string } | null {
  switch (scope) {
    case 'today':
      return { from: today, to: today }
    case 'tomorrow': {
      const tomorrow = addDays(today, 1)
      return { from: tomorrow, to: tomorrow }
    }
    case 'week':
      return { from: today, to: addDays(today, 6) }
    default:
      return null
  }
}

export function inDateScope(date: string, scope: string, today: string): boolean {
  const days = scopeDays(scope, today)
  return !days || (date !== '' && date >= days.from && date <= days.to)
}

export interface ScheduleFilters {
  search: string
  scope: DateScope
  operator: string | null
  machine: string | null
  profile: string | null
  showCompleted: boolean
}

export function filterRows(
  rows: readonly ScheduleItem[],
  filters: ScheduleFilters,
  today: string,
): ScheduleItem[] {
  const needle = filters.search.trim().toLowerCase()
  return rows.filter((row) => {
    const lifecycle = scheduleLifecycle(row)
    if (!filters.showCompleted && (lifecycle === 'complete' || lifecycle === 'cancelled'))
      return false
    if (!inDateScope(row.date, filters.scope, today)) return false
    if (filters.operator && row.operator !== filters.operator) return false
    if (filters.machine && row.machine !== filters.machine) return false
    if (filters.profile && row.profile !== filters.profile) return false
    if (needle && !`${row.batchNumber ?? ''} ${row.green}`.toLowerCase().includes(needle))
      return false
    return true
  })
}

export type ChoiceMember = 'operator' | 'machine' | 'profile'
const CHOICE_MEMBERS: readonly ChoiceMember[] = ['operator', 'machine', 'profile']

/** The choices of the three filters, in one pass over the rows. */
export function allChoices(
  rows: readonly ScheduleItem[],
  lang: string,
): Record<ChoiceMember, string[]> {
  const names = {
    operator: new Set<string>(),
    machine: new Set<string>(),
    profile: new Set<string>(),
  }
  for (const row of rows) {
    for (const member of CHOICE_MEMBERS) {
      const name = row[member]?.trim()
      if (name && name !== DASH) names[member].add(name)
    }
  }
  const sorted = (set: Set<string>) => inLanguageOrder(set, lang)
  return {
    operator: sorted(names.operator),
    machine: sorted(names.machine),
    profile: sorted(names.profile),
  }
}

/** The rows that pass, kept for the next visit while the rows and the filters stay the same. */
export const keptFilter = lastResult(
  (
    rows: readonly ScheduleItem[],
    search: string,
    scope: DateScope,
    operator: string | null,
    machine: string | null,
    profile: string | null,
    showCompleted: boolean,
    today: string,
  ) => filterRows(rows, { search, scope, operator, machine, profile, showCompleted }, today),
)

export type RowTone = 'overdue' | 'ready' | 'today' | 'ahead' | null

export function rowTone(row: ScheduleItem, today: string): RowTone {
  const lifecycle = scheduleLifecycle(row)
  if (lifecycle === 'complete' || lifecycle === 'cancelled' || lifecycle === 'roasting') return null
  if (!row.date) return null
  if (row.date < today) return 'overdue'
  if (lifecycle === 'ready') return 'ready'
  return row.date === today ? 'today' : 'ahead'
}

/** The catalogue key and count of an age. */
export function agoText(fetchedAt: number, now: number): { key: string; n: number } {
  const seconds = Math.max(0, Math.floor((now - fetchedAt) / 1000))
  if (seconds < 60) return { key: 'schedule.agoSeconds', n: seconds }
  const minutes = Math.floor(seconds / 60)
  if (minutes < 60) return { key: 'schedule.agoMinutes', n: minutes }
  const hours = Math.floor(minutes / 60)
  if (hours < 24) return { key: 'schedule.agoHours', n: hours }
  return { key: 'schedule.agoDays', n: Math.floor(hours / 24) }
}

/** The weigh-out tolerance: 2 % of the scheduled weight, at least 50 g. */
export function weighTolerance(scheduledKg: number | null): number {
  return Math.max(0.05, scheduledKg === null ? 0 : scheduledKg * 0.02)
}

/** "+0.30 kg" (in the page's language) when the weighed weight is off by more than the tolerance, else null. */
export function weighDelta(scheduledKg: number | null, actualKg: number): string | null {
  if (scheduledKg === null) return null
  const delta = actualKg - scheduledKg
  // a hair of float noise must not tip a weight that sits on the tolerance
  if (Math.abs(delta) <= weighTolerance(scheduledKg) + 1e-9) return null
  return formatKg(delta, 2, true)
}
