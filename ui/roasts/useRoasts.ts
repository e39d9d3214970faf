// The roasts archive as one list: the stored roasts, then the finished batches that only the
// schedule knows, each with the score of its latest cupping.
import { computed, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { RoastListRow } from '../bridge'
import { scoresBySchedule, useCuppings } from '../cuppings/useCuppings'
import { useSchedule } from '../schedule/useSchedule'
import type { ScheduleItem, ScheduleStore } from '../schedule/useSchedule'
import { registerStoreReset } from '../base/storeResets'
import { sameRows } from '../shared/sameRows'
import { durationText } from '../shared/duration'
import { roastLossPct } from '../shared/roastOutcome'

const DASH = '—'

export interface RoastListItem extends ScheduleItem {
  /** Date and time joined by "T"; the list's order. */
  sortKey: string
  /** Null for a batch that only the schedule knows (no curve). */
  localUuid: string | null
  outKg: number | null
  lossPct: number | null
  durationSeconds: number | null
  score: number | null
}

function two(n: number): string {
  return String(n).padStart(2, '0')
}

function dateAndTime(startedAt: string | null): { date: string; time: string } {
  if (!startedAt) return { date: DASH, time: '' }
  const at = new Date(startedAt)
  if (Number.isNaN(at.getTime()))
    return {
      date: startedAt.slice(0, 10) || DASH,
      time: startedAt.length >= 16 ? startedAt.slice(11, 16) : '',
    }
  return {
    date: `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`,
    time: `${two(at.getHours())}:${two(at.getMinutes())}`,
  }
}

function present<T>(value: T | null): T | undefined {
  return value ?? undefined
}

/** A stored roast as a list entry; a roast without schedule gets a negative number. */
export function toRoastListItem(row: RoastListRow, score: number | null = null): RoastListItem {
  const { date, time } = dateAndTime(row.startedAt)
  const item: RoastListItem = {
    num: row.roastScheduleId ?? -(row.createdAt % 1_000_000_000),
    green: row.beanName ?? DASH,
    weight: row.greenWeightKg != null ? `${row.greenWeightKg.toFixed(1)} kg` : DASH,
    date,
    time,
    status: 'done',
    weightState: 'weighed_out',
    profile: present(row.profileName),
    machine: present(row.machineName),
    operator: present(row.operatorName),
    batchNumber: present(row.batchNumber),
    actualGreenKg: present(row.greenWeightKg),
    actualRoastedKg: present(row.roastedWeightKg),
    actualTime: durationText(row.totalSeconds),
    sortKey: `${date}T${time || '99:99'}`,
    localUuid: row.localUuid,
    outKg: row.roastedWeightKg,
    lossPct: row.weightLossPct,
    durationSeconds: row.totalSeconds,
    score,
  }
  return Object.fromEntries(
    Object.entries(item).filter(([, value]) => value !== undefined),
  ) as unknown as RoastListItem
}

function fromScheduleItem(item: ScheduleItem, score: number | null): RoastListItem {
  const green = item.actualGreenKg
  const roasted = item.actualRoastedKg
  return {
    ...item,
    sortKey: scheduleSortKey(item),
    localUuid: null,
    outKg: roasted ?? null,
    lossPct: roastLossPct(green ?? null, roasted ?? null),
    durationSeconds: null,
    score,
  }
}

function scheduleSortKey(item: ScheduleItem): string {
  const time = item.time && item.time !== DASH ? item.time : '99:99'
  return `${item.date || '9999-99-99'}T${time}`
}

// Locale-aware, so that the dash of an undated roast sorts before every digit.
const collator = new Intl.Collator()

/** The archive's order, newest first and an undated roast last; every list of roasts sorts by it. */
export function newestFirst(a: Pick<RoastListItem, 'sortKey'>, b: Pick<RoastListItem, 'sortKey'>) {
  return collator.compare(b.sortKey, a.sortKey)
}

/**
 * One roast of the list before it is formatted: a stored roast or a finished batch that only the
 * schedule knows. The screen sorts and filters these and formats the rows it shows.
 */
export interface RoastEntry {
  sortKey: string
  /** The sort key is a plain "YYYY-MM-DDTHH:MM", which compares as text like the collator does. */
  plain: boolean
  roast: RoastListRow | null
  batch: ScheduleItem | null
}

const PLAIN_KEY = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$/

function entry(sortKey: string, roast: RoastListRow | null, batch: ScheduleItem | null) {
  return { sortKey, plain: PLAIN_KEY.test(sortKey), roast, batch }
}

/** A stored roast as an entry of the list. */
export function archiveEntry(row: RoastListRow): RoastEntry {
  const { date, time } = dateAndTime(row.startedAt)
  return entry(`${date}T${time || '99:99'}`, row, null)
}

/** A batch of the schedule as an entry of the list. */
export function batchEntry(row: ScheduleItem): RoastEntry {
  return entry(scheduleSortKey(row), null, row)
}

/** Whether the schedule's batch is finished, so the roasts list shows it. */
export function isFinished(row: ScheduleItem): boolean {
  return row.status === 'done' || row.status === 'roasted'
}

// The collator is slow at ten thousand rows; two plain keys need only the text's order.
export function entriesNewestFirst(a: RoastEntry, b: RoastEntry): number {
  if (a.plain && b.plain) return a.sortKey < b.sortKey ? 1 : a.sortKey > b.sortKey ? -1 : 0
  return collator.compare(b.sortKey, a.sortKey)
}

interface ArchiveEntries {
  entries: RoastEntry[]
  scheduled: Set<number>
}

function archiveEntries(archive: readonly RoastListRow[]): ArchiveEntries {
  const scheduled = new Set<number>()
  const entries: RoastEntry[] = []
  for (const row of archive) {
    if (row.roastScheduleId !== null) scheduled.add(row.roastScheduleId)
    entries.push(archiveEntry(row))
  }
  return { entries: entries.sort(entriesNewestFirst), scheduled }
}

// Both sorted; a tie keeps the stored roast first, as one stable sort of both would.
function merged(left: readonly RoastEntry[], right: readonly RoastEntry[]): RoastEntry[] {
  if (right.length === 0) return left as RoastEntry[]
  const out: RoastEntry[] = []
  let i = 0
  let j = 0
  while (i < left.length && j < right.length)
    out.push(entriesNewestFirst(left[i], right[j]) <= 0 ? left[i++] : right[j++])
  while (i < left.length) out.push(left[i++])
  while (j < right.length) out.push(right[j++])
  return out
}

function withSchedule(archived: ArchiveEntries, scheduleRows: readonly ScheduleItem[]) {
  const batches: RoastEntry[] = []
  for (const row of scheduleRows) {
    if (!isFinished(row) || archived.scheduled.has(row.num)) continue
    batches.push(batchEntry(row))
  }
  return merged(archived.entries, batches.sort(entriesNewestFirst))
}

/** The archive rows and the schedule's finished batches, newest first, unformatted. */
export function roastEntries(
  archive: readonly RoastListRow[],
  scheduleRows: readonly ScheduleItem[],
): RoastEntry[] {
  return withSchedule(archiveEntries(archive), scheduleRows)
}

/** The score of a stored roast or batch: its schedule's latest cupping. */
function scoreOf(entry: RoastEntry, scores: ReadonlyMap<number, number>): number | null {
  if (entry.roast) {
    const id = entry.roast.roastScheduleId
    return id !== null ? (scores.get(id) ?? null) : null
  }
  const num = entry.batch?.num ?? 0
  return num > 0 ? (scores.get(num) ?? null) : null
}

/** The entry as a list item, with its score. */
export function roastListItem(entry: RoastEntry, scores: ReadonlyMap<number, number>) {
  const score = scoreOf(entry, scores)
  return entry.roast
    ? toRoastListItem(entry.roast, score)
    : fromScheduleItem(entry.batch as ScheduleItem, score)
}

/** The archive rows and the schedule's finished batches, newest first. */
export function buildRoastList(
  archive: readonly RoastListRow[],
  scheduleRows: readonly ScheduleItem[],
  scores: ReadonlyMap<number, number>,
): RoastListItem[] {
  return roastEntries(archive, scheduleRows).map((e) => roastListItem(e, scores))
}

const archive = shallowRef<RoastListRow[]>([])
let schedule: ScheduleStore | null = null

registerStoreReset(() => {
  archive.value = []
  schedule = null
})

function scheduleStore(): ScheduleStore {
  schedule ??= useSchedule()
  return schedule
}

const cuppings = useCuppings().cuppings
const scores = computed(() => scoresBySchedule(cuppings.value))
// The archive's part is sorted once per list; a schedule change only merges its few batches in.
const archived = computed(() => archiveEntries(archive.value))
const entries = computed(() => withSchedule(archived.value, scheduleStore().schedule.value))
const roasts = computed(() => entries.value.map((e) => roastListItem(e, scores.value)))

/** The schedule first, then the archive; a failing list keeps the one shown. */
async function refresh(): Promise<void> {
  await scheduleStore().refresh()
  if (!isInsideShell()) return
  try {
    // Asked without a page, the list comes whole.
    const rows = (await invoke('roasts_list')) as RoastListRow[]
    if (!sameRows(archive.value, rows)) archive.value = rows
  } catch (reason) {
    console.warn('[useRoasts] roasts_list failed', reason)
  }
}

const isLoading = computed(() => scheduleStore().isLoading.value)

export function useRoasts() {
  useCuppings()
  scheduleStore()
  return { roasts, entries, scores, isLoading, refresh }
}
