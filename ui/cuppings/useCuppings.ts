// The cuppings the database holds, one list for the whole page, kept in step with the tenant's:
// pulled when the link comes up and on each change notice of its cuppings table. The roasts list
// takes each roast's score from it, and the cupping form its prefill. Cuppings made here are
// stored locally and queued for the cloud.
import { readonly, ref, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { CloudCuppingRow, CuppingRow, LocalCupping } from '../bridge'
import { useBridgeClient, useConnection } from '../cloud'
import { followCloud } from '../cloud/followCloud'
import { failureOf, reportSync, STORE_REFUSED } from '../cloud/syncHealth'
import {
  asMembers,
  numberIn,
  optionalId,
  optionalText,
  RANGES,
  readEach,
  wholeIn,
} from '../cloud/tenantRecords'
import { refreshOutbox } from '../inventory'
import { registerStoreReset } from '../base/storeResets'
import { sameRows } from '../shared/sameRows'

export const CUPPINGS_PATH = '/api/bridge/cuppings'
export const CUPPINGS_TABLE = 'ext_kalvetra_cuppings'

/** The ten SCA attributes, in the order of the form, the table and every payload. */
export const CUPPING_ATTRIBUTES = [
  'fragrance_aroma',
  'flavor',
  'aftertaste',
  'acidity',
  'body',
  'balance',
  'uniformity',
  'clean_cup',
  'sweetness',
  'overall',
] as const

export type CuppingAttribute = (typeof CUPPING_ATTRIBUTES)[number]

/** What the total is computed from; a missing or null member is left out. */
export type CuppingScores = Partial<
  Record<CuppingAttribute | 'defect_taints' | 'defect_faults', number | null>
>

/** What `create` takes: the stored members but the total, the descriptors as a list. */
export type CuppingValues = Omit<LocalCupping, 'total_score' | 'flavor_descriptors'> & {
  flavor_descriptors?: string[] | null
}

const cuppings = shallowRef<CuppingRow[]>([])
const isLoading = ref(false)
const lastSyncAt = ref<number | null>(null)
const syncError = ref<string | null>(null)
/** Records of the last pull that could not be read. */
const skipped = ref(0)
let started = false
const stops: (() => void)[] = []

registerStoreReset(() => {
  for (const stop of stops.splice(0)) stop()
  cuppings.value = []
  isLoading.value = false
  lastSyncAt.value = null
  syncError.value = null
  skipped.value = 0
  started = false
})

/**
 * The SCA total: the attributes present, less 2 a tainted cup and 4 a faulty one, to the
 * hundredth with a half rounded up. Null while no attribute has a value, whatever the defects.
 */
export function computeCuppingTotal(
  values: Partial<Record<keyof CuppingScores, unknown>>,
): number | null {
  let sum = 0
  let seen = false
  for (const key of CUPPING_ATTRIBUTES) {
    const value = score(values[key])
    if (value === null) continue
    sum += value
    seen = true
  }
  if (!seen) return null
  sum -= 2 * (score(values.defect_taints) ?? 0) + 4 * (score(values.defect_faults) ?? 0)
  return Math.round(sum * 100) / 100
}

// A form field can hand over its text ("8.25"): it counts as its number, so that "8" and "7" add
// to 15 rather than join to "87". Empty or unreadable text counts as no value.
function score(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null
  if (typeof value !== 'string' || value.trim() === '') return null
  const n = Number(value)
  return Number.isFinite(n) ? n : null
}

/** Reloads the list; a failure rejects and keeps the previous list, and so does the same list. */
async function refreshLocal(): Promise<void> {
  if (!isInsideShell()) return
  // Asked without a page, the list comes whole.
  const rows = (await invoke('cuppings_list')) as CuppingRow[]
  if (!sameRows(cuppings.value, rows)) cuppings.value = rows
}

type Candidate = Pick<
  CuppingRow,
  'deleted_at' | 'roast_schedule_id' | 'total_score' | 'cupping_date' | 'updated_at'
>

function latestKey(row: Candidate): string {
  return `${row.cupping_date ?? ''}T${String(row.updated_at)}`
}

/**
 * The latest live cupping of one schedule: the greatest date-then-update key compared as text, a
 * later row winning a tie. A cupping without date has a key starting with "T", which sorts after
 * every dated one. With `scored`, only cuppings with a total take part.
 */
export function latestCupping<T extends Candidate>(
  rows: readonly T[],
  scheduleId: number,
  scored = false,
): T | null {
  let best: T | null = null
  let bestKey = ''
  for (const row of rows) {
    if (row.deleted_at !== null || row.roast_schedule_id !== scheduleId) continue
    if (scored && row.total_score === null) continue
    const key = latestKey(row)
    if (best === null || key >= bestKey) {
      best = row
      bestKey = key
    }
  }
  return best
}

/** Each schedule id's score: the total of its latest scored cupping. */
export function scoresBySchedule(rows: readonly Candidate[]): Map<number, number> {
  const best = new Map<number, { key: string; score: number }>()
  for (const row of rows) {
    if (row.deleted_at !== null || row.roast_schedule_id === null || row.total_score === null)
      continue
    const key = latestKey(row)
    const held = best.get(row.roast_schedule_id)
    if (!held || key >= held.key) best.set(row.roast_schedule_id, { key, score: row.total_score })
  }
  return new Map([...best].map(([id, { score }]) => [id, score]))
}

// An ISO time's milliseconds; anything else, a number included, is the pull's time.
function timeMs(value: unknown, now: number): number {
  if (typeof value !== 'string' || value === '') return now
  const ms = Date.parse(value)
  return Number.isNaN(ms) ? now : ms
}

const IDS = ['roast_schedule_id', 'bean_id', 'cupper_user_id'] as const
const TEXTS = [
  'coffee_name_snapshot',
  'cupper_name_snapshot',
  'roast_label_snapshot',
  'cupping_date',
  'brew_method',
] as const

/**
 * One element of the tenant's list as the upsert reads it, or null when it cannot be read: not an
 * object, no whole-number id, or an id or text member of another type. A score outside its scale
 * is read as missing.
 */
export function fromCloudCupping(element: unknown, now = Date.now()): CloudCuppingRow | null {
  const m = asMembers(element)
  if (!m || !Number.isSafeInteger(m.id)) return null
  const row: Record<string, unknown> = { id: m.id }
  // A member the tenant left out stays out, as it came.
  for (const key of IDS) {
    if (m[key] === undefined) {
      row[key] = undefined
      continue
    }
    const id = optionalId(m[key])
    if (id === undefined) return null
    row[key] = id
  }
  for (const key of TEXTS) {
    if (m[key] === undefined) {
      row[key] = undefined
      continue
    }
    const text = optionalText(m[key])
    if (text === undefined) return null
    row[key] = text
  }
  for (const key of CUPPING_ATTRIBUTES) row[key] = numberIn(m[key], RANGES.cuppingScore)
  row.total_score = numberIn(m.total_score, RANGES.scaTotal)
  for (const key of ['defect_taints', 'defect_faults'] as const) {
    row[key] = m[key] === undefined ? undefined : wholeIn(m[key], RANGES.defects)
  }
  const notes = m.notes === undefined ? undefined : optionalText(m.notes)
  if (notes === undefined && m.notes !== undefined) return null
  row.notes = notes
  row.flavor_descriptors = m.flavor_descriptors ?? null
  row.created_at = timeMs(m.created_at, now)
  row.updated_at = timeMs(m.updated_at, now)
  const deleted = m.deleted_at
  row.deleted_at =
    deleted === undefined || deleted === null || deleted === 0 || deleted === ''
      ? null
      : timeMs(deleted, now)
  return row as unknown as CloudCuppingRow
}

async function pull(): Promise<void> {
  if (!isInsideShell() || !useConnection().isConnected.value) return
  isLoading.value = true
  syncError.value = null
  try {
    const reply = await useBridgeClient().request<{ data?: unknown } | null>(CUPPINGS_PATH)
    if (!reply.ok) {
      reportSync('cuppings', failureOf(reply.error))
      return
    }
    const list = reply.data?.data
    if (!Array.isArray(list)) {
      syncError.value = 'the cupping list is not an array'
      reportSync('cuppings', failureOf({ code: 'invalid_response', message: syncError.value }))
      return
    }
    const now = Date.now()
    const { rows, skipped: unread } = readEach(list, (item) => fromCloudCupping(item, now))
    skipped.value = unread
    try {
      await invoke('cuppings_upsert', { rows })
    } catch (reason) {
      reportSync('cuppings', STORE_REFUSED)
      throw reason
    }
    reportSync('cuppings', null)
    await refreshLocal()
    lastSyncAt.value = Date.now()
  } catch (reason) {
    syncError.value = reason instanceof Error ? reason.message : String(reason)
  } finally {
    isLoading.value = false
  }
}

/** A pull when linked, then the local list; a failing reload rejects. */
async function refresh(): Promise<void> {
  await pull()
  await refreshLocal()
}

// The members both records share, in the payload's order.
const SHARED = [
  'roast_schedule_id',
  'bean_id',
  'cupper_user_id',
  'coffee_name_snapshot',
  'cupper_name_snapshot',
  'roast_label_snapshot',
  'cupping_date',
  'brew_method',
  ...CUPPING_ATTRIBUTES,
] as const

/**
 * Stores a new cupping with its total and queues it for the cloud, which computes its own total.
 * Starts no outbox pass, but reloads the outbox list so that the sync pill counts the event at
 * once. Its local uuid, or null outside the desktop shell.
 */
async function create(values: CuppingValues): Promise<string | null> {
  if (!isInsideShell()) return null
  const given = (key: keyof CuppingValues) => values[key] ?? null
  const descriptors = values.flavor_descriptors ?? null
  const input: Record<string, unknown> = {
    roast_schedule_id: given('roast_schedule_id'),
    schedule_local_uuid: given('schedule_local_uuid'),
  }
  for (const key of SHARED.slice(1)) input[key] = given(key)
  Object.assign(input, {
    total_score: computeCuppingTotal(values),
    defect_taints: given('defect_taints'),
    defect_faults: given('defect_faults'),
    notes: given('notes'),
    flavor_descriptors: descriptors === null ? null : JSON.stringify(descriptors),
  })
  const payload: Record<string, unknown> = {}
  for (const key of SHARED) payload[key] = given(key)
  Object.assign(payload, {
    defect_taints: given('defect_taints'),
    defect_faults: given('defect_faults'),
    notes: given('notes'),
    flavor_descriptors: descriptors,
  })
  const reply = await invoke('cuppings_create_local', {
    input,
    outboxPayload: JSON.stringify(payload),
  })
  await Promise.all([refreshLocal(), refreshOutbox()])
  return reply.local_uuid
}

function start(): void {
  started = true
  refreshLocal().catch(() => undefined)
  stops.push(followCloud({ pull, tables: [CUPPINGS_TABLE] }))
}

const store = {
  cuppings: readonly(cuppings),
  isLoading: readonly(isLoading),
  lastSyncAt: readonly(lastSyncAt),
  syncError: readonly(syncError),
  skipped: readonly(skipped),
  refresh,
  refreshLocal,
  /** A pull when linked; the list is reloaded only when the pull stored something. */
  sync: pull,
  create,
}

export function useCuppings(): typeof store {
  if (!started) start()
  return store
}
