// The one list of roast batches: the batches made here that the cloud has not acknowledged yet
// (from the local database), then the cloud's schedule list, kept in a settings cache so that it
// shows offline. Screens patch rows at once and send the change themselves; the next refresh or
// local reload replaces the patch with what the cloud or the database holds. A reload that finds
// a list unchanged keeps its array, so what the screen built from it stays.
import { computed, readonly, ref, shallowRef, watch } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { LocalScheduleRow } from '../bridge'
import { useBridgeClient, useConnection } from '../cloud'
import { followCloud } from '../cloud/followCloud'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'
import { keepUnchanged, sameMembers } from '../shared/lastResult'
import type { BridgeErrorCode } from '../cloud'

export type ScheduleStatus = 'planned' | 'active' | 'roasted' | 'done' | 'cancelled'
export type WeightState = 'pending' | 'weighed_out'

export interface ScheduleItem {
  /** The cloud id (> 0) or the local number (< 0): the row's key everywhere. */
  num: number
  green: string
  /** Display text: "12.0 kg" for a local row, the cloud's own text for a cloud row. */
  weight: string
  /** YYYY-MM-DD, or empty. */
  date: string
  /** HH:MM or "—". */
  time: string
  status: ScheduleStatus
  weightState: WeightState
  actualGreenKg?: number
  actualRoastedKg?: number
  actualTime?: string
  profile?: string
  machine?: string
  operator?: string
  batchNumber?: string
  /** The batch's green lot: stored with a local row, given by the cloud for a cloud row. */
  dry_inventory_id?: number | null
}

export const SCHEDULE_TODAY_PATH = '/api/bridge/schedule/today'
export const SCHEDULE_CACHE = 'schedule.cache.v1'
/** Finished batches that dropped out of the cloud's list stay shown, this many at most. */
export const KEPT_FINISHED_ROWS = 500

const DASH = '—'

function present<T>(value: T | null | undefined): T | undefined {
  return value ?? undefined
}

export function fromLocalRow(row: LocalScheduleRow): ScheduleItem {
  const status: Record<string, ScheduleStatus> = {
    completed: 'done',
    roasted: 'roasted',
    active: 'active',
    cancelled: 'cancelled',
  }
  const item: ScheduleItem = {
    num: row.local_num,
    green: row.bean_name_snapshot || DASH,
    weight: `${row.green_weight_kg.toFixed(1)} kg`,
    date: row.scheduled_date,
    time: row.scheduled_time || DASH,
    status: Object.hasOwn(status, row.roast_status) ? status[row.roast_status] : 'planned',
    weightState: row.weight_state === 'weighed_out' ? 'weighed_out' : 'pending',
    actualGreenKg: present(row.actual_green_kg),
    actualRoastedKg: present(row.actual_roasted_kg),
    machine: present(row.roaster_name_snapshot),
    operator: present(row.operator_name_snapshot),
    profile: present(row.roast_profile_name_snapshot),
    batchNumber: present(row.batch_number),
    dry_inventory_id: row.dry_inventory_id,
  }
  return withoutAbsent(item)
}

const CLOUD_STATUSES = new Set<string>(['active', 'roasted', 'done', 'cancelled'])

function optionalText(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined
}

function optionalNumber(value: unknown): number | undefined {
  return typeof value === 'number' ? value : undefined
}

/** One entry of the cloud's schedule list. */
export function fromCloudRow(row: Record<string, unknown>): ScheduleItem {
  const status = typeof row.status === 'string' && CLOUD_STATUSES.has(row.status) ? row.status : ''
  return withoutAbsent({
    num: Number(row.id),
    green: optionalText(row.green) ?? '',
    weight: optionalText(row.weight) ?? '',
    date: optionalText(row.date) || '',
    time: optionalText(row.time) || DASH,
    status: (status || 'planned') as ScheduleStatus,
    weightState: row.weight_state === 'weighed_out' ? 'weighed_out' : 'pending',
    actualGreenKg: optionalNumber(row.actual_green_kg),
    actualRoastedKg: optionalNumber(row.actual_roasted_kg),
    actualTime: optionalText(row.actual_time),
    profile: optionalText(row.profile),
    machine: optionalText(row.machine),
    operator: optionalText(row.operator),
    batchNumber: optionalText(row.batch_number),
    dry_inventory_id: optionalNumber(row.dry_inventory_id),
  })
}

// Absent members stay absent, so a cached row reads back equal to the row it was.
function withoutAbsent(item: ScheduleItem): ScheduleItem {
  return Object.fromEntries(
    Object.entries(item).filter(([, value]) => value !== undefined),
  ) as unknown as ScheduleItem
}

export type ScheduleLifecycle =
  'cancelled' | 'complete' | 'roasted' | 'roasting' | 'ready' | 'planning'

export function scheduleLifecycle(
  item: Pick<ScheduleItem, 'status' | 'weightState'>,
): ScheduleLifecycle {
  switch (item.status) {
    case 'cancelled':
      return 'cancelled'
    case 'done':
      return 'complete'
    case 'roasted':
      return 'roasted'
    case 'active':
      return 'roasting'
    default:
      return item.weightState === 'weighed_out' ? 'ready' : 'planning'
  }
}

/** The icon of each label; "roasting" is drawn as a pulsing dot where a badge is drawn. */
export const LIFECYCLE_ICONS: Readonly<Record<ScheduleLifecycle, string>> = {
  cancelled: 'mdi-close-circle-outline',
  complete: 'mdi-check-circle',
  roasted: 'mdi-fire',
  roasting: 'mdi-circle',
  ready: 'mdi-scale-balance',
  planning: 'mdi-circle-medium',
}

interface ScheduleCache {
  host: string
  fetched_at: number | null
  rows: ScheduleItem[]
}

function readCache(text: string | null): ScheduleCache | null {
  if (!text) return null
  try {
    const parsed = JSON.parse(text) as Partial<ScheduleCache> | null
    if (typeof parsed?.host !== 'string' || !Array.isArray(parsed.rows)) return null
    const fetchedAt = typeof parsed.fetched_at === 'number' ? parsed.fetched_at : null
    return { host: parsed.host, fetched_at: fetchedAt, rows: parsed.rows }
  } catch {
    return null
  }
}

const cloudRows = shallowRef<ScheduleItem[]>([])
const localRows = shallowRef<ScheduleItem[]>([])
const isLoading = ref(false)
const error = ref<BridgeErrorCode | null>(null)
const lastFetchedAt = ref<number | null>(null)
const cloudHost = ref('')
let started = false
let stopWatches: (() => void)[] = []

registerStoreReset(() => {
  for (const stop of stopWatches) stop()
  stopWatches = []
  cloudRows.value = []
  localRows.value = []
  isLoading.value = false
  error.value = null
  lastFetchedAt.value = null
  cloudHost.value = ''
  started = false
})

const connection = useConnection()

const NO_ROWS: ScheduleItem[] = []
// The cloud rows to show: only while connected or when they came from the configured host.
const cloudSchedule = computed<ScheduleItem[]>(() =>
  connection.isConnected.value || cloudHost.value === connection.host.value
    ? cloudRows.value
    : NO_ROWS,
)
const schedule = computed<ScheduleItem[]>(() =>
  cloudSchedule.value.length ? [...localRows.value, ...cloudSchedule.value] : localRows.value,
)

async function writeCache(value: string): Promise<void> {
  const written = await useSettings().set(SCHEDULE_CACHE, value)
  if (!written) console.warn('[schedule] could not write the schedule cache')
}

/** Re-reads the local rows; outside the desktop shell, or when the read fails, there are none. */
export async function reloadLocalSchedules(): Promise<void> {
  if (!isInsideShell()) {
    localRows.value = []
    return
  }
  try {
    const listed = ((await invoke('schedules_list_unsynced')) as LocalScheduleRow[]).map(
      fromLocalRow,
    )
    localRows.value = keepUnchanged(localRows.value, listed, numOf, sameMembers)
  } catch (reason) {
    console.warn('[useSchedule] schedules_list_unsynced failed:', reason)
    localRows.value = []
  }
}

const numOf = (row: ScheduleItem) => row.num

function finishedFirst(a: ScheduleItem, b: ScheduleItem): number {
  const at = (row: ScheduleItem) => `${row.date}T${row.time === DASH ? '' : row.time}`
  const left = at(a)
  const right = at(b)
  return left < right ? 1 : left > right ? -1 : 0
}

// The fetch under way: the screens that start using the store in one visit share it.
let fetching: Promise<void> | null = null

function refresh(): Promise<void> {
  const run = fetchList().finally(() => {
    if (fetching === run) fetching = null
  })
  fetching = run
  return run
}

async function fetchList(): Promise<void> {
  if (!connection.isConnected.value) {
    error.value = null
    return
  }
  isLoading.value = true
  error.value = null
  const reply = await useBridgeClient().request(SCHEDULE_TODAY_PATH)
  isLoading.value = false
  if (!reply.ok) {
    error.value = reply.error.code
    if (reply.error.code === 'invalid_token') await connection.signOut()
    return
  }
  const body = reply.data as { data?: unknown } | null
  const list: unknown[] = Array.isArray(body?.data) ? body.data : []
  const fetched = list
    .filter((row): row is Record<string, unknown> => typeof row === 'object' && row !== null)
    .map(fromCloudRow)
  const fetchedNums = new Set(fetched.map((row) => row.num))
  const kept = cloudRows.value
    .filter(
      (row) => (row.status === 'done' || row.status === 'roasted') && !fetchedNums.has(row.num),
    )
    .sort(finishedFirst)
    .slice(0, KEPT_FINISHED_ROWS)
  cloudRows.value = keepUnchanged(cloudRows.value, [...fetched, ...kept], numOf, sameMembers)
  lastFetchedAt.value = Date.now()
  cloudHost.value = connection.host.value
  const cache: ScheduleCache = {
    host: cloudHost.value,
    fetched_at: lastFetchedAt.value,
    rows: cloudRows.value,
  }
  await writeCache(JSON.stringify(cache))
  await reloadLocalSchedules()
}

function updateRowLocally(num: number, patch: Partial<ScheduleItem>): void {
  for (const rows of [cloudRows, localRows]) {
    const index = rows.value.findIndex((row) => row.num === num)
    if (index < 0) continue
    const next = rows.value.slice()
    next[index] = { ...next[index], ...patch }
    rows.value = next
    return
  }
}

function signedOut(): void {
  cloudRows.value = []
  cloudHost.value = ''
  lastFetchedAt.value = null
  void writeCache('')
}

function start(): void {
  const cache = readCache(useSettings().get(SCHEDULE_CACHE))
  if (cache) {
    cloudRows.value = cache.rows
    cloudHost.value = cache.host
    lastFetchedAt.value = cache.fetched_at
  }
  void reloadLocalSchedules()
  stopWatches.push(
    followCloud({ pull: refresh, schedule: true }),
    watch(connection.isAuth, (auth, before) => {
      if (auth && !before) signedOut()
    }),
  )
}

const store = {
  schedule,
  /** The two parts of `schedule`: the local rows and the cloud rows shown after them. */
  localSchedule: computed(() => localRows.value),
  cloudSchedule,
  isLoading: readonly(isLoading),
  error: readonly(error),
  isShowingCache: computed(() => !connection.isConnected.value && schedule.value.length > 0),
  lastFetchedAt: readonly(lastFetchedAt),
  refresh,
  updateRowLocally,
}

export type ScheduleStore = typeof store

export function useSchedule(): ScheduleStore {
  useConnection()
  if (!started) {
    started = true
    start()
  } else if (connection.isConnected.value) {
    // a screen and the dialogs it holds start using the store together: one fetch for them all
    void (fetching ?? refresh())
  }
  return store
}
