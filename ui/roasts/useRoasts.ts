// The roasts archive as one list: the stored roasts, then the finished batches that only the
// schedule knows, each with the score of its latest cupping.
import { computed, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { RoastListRow } from '../bridge'
import { scoresBySchedule, useCuppings } from '../cuppings/useCuppings'
import { useSchedule } from '../schedule/useSchedule'
import type { ScheduleItem, ScheduleStore } from '../schedule/useSchedule'
import { registerStoreReset } from '../base/storeResets'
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
  const time = item.time && item.time !== DASH ? item.time : '99:99'
  const green = item.actualGreenKg
  const roasted = item.actualRoastedKg
  return {
    ...item,
    sortKey: `${item.date || '9999-99-99'}T${time}`,
    localUuid: null,
    outKg: roasted ?? null,
    lossPct: roastLossPct(green ?? null, roasted ?? null),
    durationSeconds: null,
    score,
  }
}

// Locale-aware, so that the dash of an undated roast sorts before every digit.
const collator = new Intl.Collator()

/** The archive's order, newest first and an undated roast last; every list of roasts sorts by it. */
export function newestFirst(a: Pick<RoastListItem, 'sortKey'>, b: Pick<RoastListItem, 'sortKey'>) {
  return collator.compare(b.sortKey, a.sortKey)
}

/** The archive rows and the schedule's finished batches, newest first. */
export function buildRoastList(
  archive: readonly RoastListRow[],
  scheduleRows: readonly ScheduleItem[],
  scores: ReadonlyMap<number, number>,
): RoastListItem[] {
  const archived = new Set<number>()
  const items: RoastListItem[] = []
  for (const row of archive) {
    const id = row.roastScheduleId
    if (id !== null) archived.add(id)
    items.push(toRoastListItem(row, id !== null ? (scores.get(id) ?? null) : null))
  }
  for (const row of scheduleRows) {
    if ((row.status !== 'done' && row.status !== 'roasted') || archived.has(row.num)) continue
    items.push(fromScheduleItem(row, row.num > 0 ? (scores.get(row.num) ?? null) : null))
  }
  return items.sort(newestFirst)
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
const roasts = computed(() =>
  buildRoastList(archive.value, scheduleStore().schedule.value, scores.value),
)

/** The schedule first, then the archive; a failing list keeps the one shown. */
async function refresh(): Promise<void> {
  await scheduleStore().refresh()
  if (!isInsideShell()) return
  try {
    archive.value = await invoke('roasts_list')
  } catch (reason) {
    console.warn('[useRoasts] roasts_list failed', reason)
  }
}

const isLoading = computed(() => scheduleStore().isLoading.value)

export function useRoasts() {
  useCuppings()
  scheduleStore()
  return { roasts, isLoading, refresh }
}
