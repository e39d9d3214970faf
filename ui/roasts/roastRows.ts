// The roasts screen's table rows, also the roast the detail and save-as-profile dialogs take.
import { formatKg, formatKgText, formatPercent } from '../i18n/formatting'
import { durationText } from '../shared/duration'
import { weightKg } from '../shared/weight'
import type { RoastEntry, RoastListItem } from './useRoasts'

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
  /** The latest cupping's total; null without one. */
  score: number | null
  localUuid: string | null
  /** The numbers behind "In" and "Loss": the texts are in the page's language, these are not. */
  greenKg: number | null
  lossPct: number | null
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
    weightIn: formatKgText(orDash(item.weight)),
    weightOut: item.outKg != null ? formatKg(item.outKg, 1) : DASH,
    loss: item.lossPct != null ? formatPercent(item.lossPct, 1) : DASH,
    duration: durationText(item.durationSeconds),
    score: item.score,
    localUuid: item.localUuid,
    greenKg: weightKg(item.weight),
    lossPct: item.lossPct,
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

/** The filters a visit starts from: none set. */
export function startFilters(): RoastFilters {
  return { search: '', coffee: null, operator: null, machine: null, profile: null }
}

type TextColumn = ChoiceColumn | 'batch'

const ROAST_MEMBERS = {
  coffee: 'beanName',
  operator: 'operatorName',
  machine: 'machineName',
  profile: 'profileName',
  batch: 'batchNumber',
} as const
const BATCH_MEMBERS = {
  coffee: 'green',
  operator: 'operator',
  machine: 'machine',
  profile: 'profile',
  batch: 'batchNumber',
} as const

/** A column's text as its row shows it, read from the unformatted entry. */
export function entryText(entry: RoastEntry, column: TextColumn): string {
  const value = entry.roast
    ? entry.roast[ROAST_MEMBERS[column]]
    : entry.batch?.[BATCH_MEMBERS[column]]
  return value || DASH
}

export type RoastChoices = Record<ChoiceColumn, string[]>

/** Every chosen value exactly; the search looks at batch and coffee only. Nothing set: the list. */
export function filterRoastEntries(
  entries: readonly RoastEntry[],
  filters: RoastFilters,
): readonly RoastEntry[] {
  const search = filters.search.trim().toLowerCase()
  const chosen = CHOICE_COLUMNS.filter((column) => filters[column])
  if (!search && chosen.length === 0) return entries
  return entries.filter(
    (entry) =>
      chosen.every((column) => entryText(entry, column) === filters[column]) &&
      (!search ||
        `${entryText(entry, 'batch')} ${entryText(entry, 'coffee')}`
          .toLowerCase()
          .includes(search)),
  )
}
