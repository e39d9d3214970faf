// The coffee profiles: the local list, the pull of the tenant's profiles into it and the creation
// of a profile here, stored locally and queued for the cloud.
import { readonly, ref, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { CloudCoffeeProfileRow, CoffeeProfileRow, LocalCoffeeProfile } from '../bridge'
import { useBridgeClient, useConnection } from '../cloud'
import { followCloud } from '../cloud/followCloud'
import { failureOf, reportSync, STORE_REFUSED } from '../cloud/syncHealth'
import {
  asMembers,
  numberIn,
  optionalText,
  RANGES,
  readEach,
  wholeIn,
} from '../cloud/tenantRecords'
import { refreshOutbox } from '../inventory'
import { registerStoreReset } from '../base/storeResets'
import type { CurveDocument } from '../charts/curvePayload'

export const PROFILES_PATH = '/api/bridge/coffee-profiles'
export const PROFILES_TABLE = 'ext_kalvetra_roast_profiles'

/** What `create` takes; the save-as-profile dialog builds it. */
export interface NewCoffeeProfile {
  name: string
  description?: string | null
  is_active?: boolean | null
  default_green_weight?: number | null
  target_charge_temperature?: number | null
  target_drop_temperature?: number | null
  target_development_time_seconds?: number | null
  target_first_crack_time_seconds?: number | null
  target_loss_percent?: number | null
  target_agtron_whole?: number | null
  target_agtron_ground?: number | null
  compatible_roaster_ids?: unknown
  curve_points?: CurveDocument | null
  machine_settings?: unknown
}

const profiles = shallowRef<CoffeeProfileRow[]>([])
const isLoading = ref(false)
const lastSyncAt = ref<number | null>(null)
const syncError = ref<string | null>(null)
/** Records of the last pull that could not be read. */
const skipped = ref(0)
let started = false
const stops: (() => void)[] = []

registerStoreReset(() => {
  for (const stop of stops.splice(0)) stop()
  profiles.value = []
  isLoading.value = false
  lastSyncAt.value = null
  syncError.value = null
  skipped.value = 0
  started = false
})

function timeMs(value: unknown, now: number): number {
  if (typeof value !== 'string' || value === '') return now
  const ms = Date.parse(value)
  return Number.isNaN(ms) ? now : ms
}

// The whole-number targets the upsert tells apart when absent, with what each can mean.
const WHOLE_TARGETS = [
  ['target_development_time_seconds', RANGES.seconds],
  ['target_first_crack_time_seconds', RANGES.seconds],
  ['target_agtron_whole', RANGES.agtron],
  ['target_agtron_ground', RANGES.agtron],
] as const

/**
 * One element of the cloud's list as the upsert reads it, or null when it cannot be read: not an
 * object, no whole-number id, no name, or a text member of another type. A target outside what it
 * can mean is read as missing.
 */
export function fromCloudProfile(element: unknown, now = Date.now()): CloudCoffeeProfileRow | null {
  const m = asMembers(element)
  if (!m || !Number.isSafeInteger(m.id) || typeof m.name !== 'string') return null
  const description = optionalText(m.description)
  if (description === undefined) return null
  const row: Record<string, unknown> = {
    id: m.id,
    name: m.name,
    description,
    is_active: Boolean(m.is_active),
    default_green_weight: numberIn(m.default_green_weight, RANGES.kilograms),
    target_charge_temperature: numberIn(m.target_charge_temperature, RANGES.temperature),
    target_drop_temperature: numberIn(m.target_drop_temperature, RANGES.temperature),
    target_loss_percent: numberIn(m.target_loss_percent, RANGES.percent),
    compatible_roaster_ids: m.compatible_roaster_ids ?? null,
    curve_points: m.curve_points ?? null,
    machine_settings: m.machine_settings ?? null,
    created_at: timeMs(m.created_at, now),
    updated_at: timeMs(m.updated_at, now),
    deleted_at: m.deleted_at ? timeMs(m.deleted_at, now) : null,
  }
  // Absent stays absent: the upsert tells a missing member from a null one only for these.
  if (Object.hasOwn(m, 'brovika_event_uuid')) {
    const uuid = optionalText(m.brovika_event_uuid)
    if (uuid === undefined) return null
    row.brovika_event_uuid = uuid
  }
  for (const [key, range] of WHOLE_TARGETS) {
    if (Object.hasOwn(m, key)) row[key] = wholeIn(m[key], range)
  }
  return row as unknown as CloudCoffeeProfileRow
}

async function refreshLocal(): Promise<void> {
  if (!isInsideShell()) return
  profiles.value = await invoke('coffee_profiles_list')
}

async function pull(): Promise<void> {
  if (!isInsideShell() || !useConnection().isConnected.value) return
  isLoading.value = true
  syncError.value = null
  try {
    const reply = await useBridgeClient().request<{ data?: unknown } | null>(PROFILES_PATH)
    if (!reply.ok) {
      reportSync('profiles', failureOf(reply.error))
      return
    }
    const list = reply.data?.data
    if (!Array.isArray(list)) {
      syncError.value = 'the coffee profile list is not an array'
      reportSync('profiles', failureOf({ code: 'invalid_response', message: syncError.value }))
      return
    }
    const now = Date.now()
    const { rows, skipped: unread } = readEach(list, (item) => fromCloudProfile(item, now))
    skipped.value = unread
    try {
      await invoke('coffee_profiles_upsert', { rows })
    } catch (reason) {
      reportSync('profiles', STORE_REFUSED)
      throw reason
    }
    reportSync('profiles', null)
    await refreshLocal()
    lastSyncAt.value = Date.now()
  } catch (reason) {
    syncError.value = reason instanceof Error ? reason.message : String(reason)
  } finally {
    isLoading.value = false
  }
}

async function refresh(): Promise<void> {
  await pull()
  await refreshLocal()
}

// The table's integer targets: the cloud must get what the local row holds, or its copy comes
// back with a fraction that the upsert refuses for the whole batch.
function whole(value: number | null | undefined): number | null {
  if (value === null || value === undefined) return null
  return Math.sign(value) * Math.round(Math.abs(value))
}

function jsonText(value: unknown): string | null {
  return value === null || value === undefined ? null : JSON.stringify(value)
}

/**
 * Stores a new profile and queues it, reloading the outbox list so that the sync pill counts the
 * event at once. Its local uuid, or null outside the desktop shell.
 */
async function create(values: NewCoffeeProfile): Promise<string | null> {
  if (!isInsideShell()) return null
  const common = {
    name: values.name,
    description: values.description ?? null,
    is_active: values.is_active ?? true,
    default_green_weight: values.default_green_weight ?? null,
    target_charge_temperature: values.target_charge_temperature ?? null,
    target_drop_temperature: values.target_drop_temperature ?? null,
    target_development_time_seconds: whole(values.target_development_time_seconds),
    target_first_crack_time_seconds: whole(values.target_first_crack_time_seconds),
    target_loss_percent: values.target_loss_percent ?? null,
    target_agtron_whole: whole(values.target_agtron_whole),
    target_agtron_ground: whole(values.target_agtron_ground),
  }
  const input: LocalCoffeeProfile = {
    ...common,
    compatible_roaster_ids: jsonText(values.compatible_roaster_ids),
    curve_points: jsonText(values.curve_points),
    machine_settings: jsonText(values.machine_settings),
  }
  const outboxPayload = JSON.stringify({
    ...common,
    compatible_roaster_ids: values.compatible_roaster_ids ?? null,
    curve_points: values.curve_points ?? null,
    machine_settings: values.machine_settings ?? null,
  })
  const reply = await invoke('coffee_profiles_create_local', { input, outboxPayload })
  await Promise.all([refreshLocal(), refreshOutbox()])
  return reply.local_uuid
}

function start(): void {
  started = true
  refreshLocal().catch(() => undefined)
  stops.push(followCloud({ pull, tables: [PROFILES_TABLE] }))
}

const store = {
  profiles: readonly(profiles),
  isLoading: readonly(isLoading),
  lastSyncAt: readonly(lastSyncAt),
  syncError: readonly(syncError),
  skipped: readonly(skipped),
  refresh,
  refreshLocal,
  create,
}

export function useCoffeeProfiles(): typeof store {
  if (!started) start()
  return store
}
