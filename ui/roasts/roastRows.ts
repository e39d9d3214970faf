// The roasts screen's table rows, also the roast the detail and save-as-profile dialogs take.
import { durationText } from '../shared/duration'
import type { RoastListItem } from './useRoasts'

const DASH = '—'

export interface RoastTableRow {
  /** The item's number as text: a cloud schedule id, a local number or a roast's own. */
  id: string
  batch: string
  date: string
  coffee: string
  profile: string
  machine: string
  operator: string
  weightIn: string
  weightOut: string
  loss: string
  duration: string
  score: number
  localUuid: string | null
}

const monthNames = new Map<string, Intl.DateTimeFormat>()

function monthName(locale: string, month: number): string {
  let format = monthNames.get(locale)
  if (!format) {
    format = new Intl.DateTimeFormat(locale, { month: 'short', timeZone: 'UTC' })
    monthNames.set(locale, format)
  }
  return format.format(Date.UTC(2000, month - 1, 1))
}

/** "May 3 2025 08:15" in the page's language; other dates as they are. */
export function displayDate(date: string, time: string, locale: string): string {
  if (!date || date === DASH) return DASH
  const at = time && time !== DASH ? ` ${time}` : ''
  const ymd = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date)
  if (!ymd) return date + at
  return `${monthName(locale, Number(ymd[2]))} ${Number(ymd[3])} ${ymd[1]}${at}`
}

function orDash(value: string | undefined): string {
  return value || DASH
}

export function toRoastTableRow(item: RoastListItem, locale: string): RoastTableRow {
  return {
    id: String(item.num),
    batch: orDash(item.batchNumber),
    date: displayDate(item.date, item.time, locale),
    coffee: orDash(item.green),
    profile: orDash(item.profile),
    machine: orDash(item.machine),
    operator: orDash(item.operator),
    weightIn: orDash(item.weight),
    weightOut: item.outKg != null ? `${item.outKg.toFixed(1)} kg` : DASH,
    loss: item.lossPct != null ? `${item.lossPct.toFixed(1)}%` : DASH,
    duration: durationText(item.durationSeconds),
    score: item.score ?? 0,
    localUuid: item.localUuid,
  }
}

export const CHOICE_COLUMNS = ['coffee', 'operator', 'machine', 'profile'] as const
export type ChoiceColumn = (typeof CHOICE_COLUMNS)[number]

export interface RoastFilters {
  search: string
  coffee: string | null
  operator: string | null
  machine: string | null
  profile: string | null
}

/** The distinct values of one column, without blanks and dashes, in the language's order. */
export function choiceValues(rows: readonly RoastTableRow[], column: ChoiceColumn, locale: string) {
  const values = new Set<string>()
  for (const row of rows) if (row[column] && row[column] !== DASH) values.add(row[column])
  return [...values].sort(new Intl.Collator(locale).compare)
}

/** Every chosen value exactly; the search looks at batch and coffee only. */
export function filterRoastRows(
  rows: readonly RoastTableRow[],
  filters: RoastFilters,
): RoastTableRow[] {
  const search = filters.search.trim().toLowerCase()
  return rows.filter(
    (row) =>
      CHOICE_COLUMNS.every((column) => !filters[column] || row[column] === filters[column]) &&
      (!search || `${row.batch} ${row.coffee}`.toLowerCase().includes(search)),
  )
}

/** Two decimals above 0, else a dash. */
export function scoreText(score: number): string {
  return score > 0 ? score.toFixed(2) : DASH
}
