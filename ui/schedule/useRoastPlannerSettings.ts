// The roastery's planning settings: one object shared with the cloud tenant, kept as a local copy
// in the setting "roastPlannerSettings" so that planning works offline. Local changes that have
// not reached the cloud are flagged and pushed whole at the next refresh.
import { reactive, readonly, ref } from 'vue'
import { useBridgeClient, useConnection } from '../cloud'
import { followCloud } from '../cloud/followCloud'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

export interface PlannerBreak {
  name: string
  start: string
  end: string
}

export interface RoastPlannerSettings {
  default_rest_days: number
  default_best_before_days: number
  include_transit_in_rest: boolean
  batch_number_format: string
  rest_days_by_type: unknown
  planning_horizon_days: number
  auto_plan_threshold_days: number
  safety_stock_percentage: number
  daily_roast_capacity_kg: number
  min_batch_size_kg: number
  max_batch_size_kg: number
  roast_start_time: string
  roast_end_time: string
  machine_warmup_complete_time: string
  preferred_roast_days: string[]
  roast_duration_minutes: number
  cooldown_minutes: number
  breaks: PlannerBreak[]
  allow_overlapping_roasts: boolean
  number_of_roasters: number
}

export const DEFAULT_BATCH_NUMBER_FORMAT = '{date:YYMMDD}-{dailySeq}'

export function defaultPlannerSettings(): RoastPlannerSettings {
  return {
    default_rest_days: 2,
    default_best_before_days: 365,
    include_transit_in_rest: true,
    batch_number_format: DEFAULT_BATCH_NUMBER_FORMAT,
    rest_days_by_type: null,
    planning_horizon_days: 30,
    auto_plan_threshold_days: 7,
    safety_stock_percentage: 20,
    daily_roast_capacity_kg: 50,
    min_batch_size_kg: 1,
    max_batch_size_kg: 12,
    roast_start_time: '08:00',
    roast_end_time: '17:00',
    machine_warmup_complete_time: '09:00',
    preferred_roast_days: ['monday', 'tuesday', 'wednesday', 'thursday', 'friday'],
    roast_duration_minutes: 20,
    cooldown_minutes: 5,
    breaks: [],
    allow_overlapping_roasts: false,
    number_of_roasters: 1,
  }
}

export const PLANNER_PATH = '/api/bridge/roast-planner-settings'
export const PLANNER_TABLE = 'ext_kalvetra_settings'
const LOCAL_COPY = 'roastPlannerSettings'
const DIRTY = 'roastPlannerSettings.dirty'

const MEMBERS = new Set(Object.keys(defaultPlannerSettings()))

/** Copies the known members that are present and not null; values are taken as they come. */
export function mergePlanner(target: RoastPlannerSettings, source: unknown): void {
  if (typeof source !== 'object' || source === null || Array.isArray(source)) return
  for (const [name, value] of Object.entries(source)) {
    if (MEMBERS.has(name) && value !== undefined && value !== null) {
      ;(target as unknown as Record<string, unknown>)[name] = value
    }
  }
}

function cloudObject(reply: unknown): unknown {
  if (typeof reply !== 'object' || reply === null) return null
  const data = (reply as { data?: unknown }).data
  return typeof data === 'object' && data !== null && !Array.isArray(data) ? data : null
}

const settings = reactive<RoastPlannerSettings>(defaultPlannerSettings())
const isLoaded = ref(false)
const lastSyncAt = ref<number | null>(null)
let started = false

registerStoreReset(() => {
  Object.assign(settings, defaultPlannerSettings())
  isLoaded.value = false
  lastSyncAt.value = null
  started = false
})

function mergeLocalCopy(): void {
  const text = useSettings().get(LOCAL_COPY)
  if (!text) return
  try {
    mergePlanner(settings, JSON.parse(text))
    isLoaded.value = true
  } catch {
    // an unreadable copy counts as absent
  }
}

async function writeLocalCopy(): Promise<void> {
  await useSettings().set(LOCAL_COPY, JSON.stringify(settings))
}

function connected(): boolean {
  return useConnection().isConnected.value
}

async function refresh(): Promise<void> {
  if (!connected()) return
  const client = useBridgeClient()
  const store = useSettings()
  if (store.get(DIRTY) === 'true') {
    const pushed = await client.request(PLANNER_PATH, {
      method: 'PUT',
      body: JSON.stringify(settings),
    })
    if (pushed.ok) await store.set(DIRTY, 'false')
  }
  const reply = await client.request(PLANNER_PATH)
  const object = reply.ok ? cloudObject(reply.data) : null
  if (!object) return
  mergePlanner(settings, object)
  isLoaded.value = true
  lastSyncAt.value = Date.now()
  await writeLocalCopy()
}

async function save(patch: Partial<RoastPlannerSettings>): Promise<void> {
  mergePlanner(settings, patch)
  await writeLocalCopy()
  const store = useSettings()
  if (connected()) {
    const reply = await useBridgeClient().request(PLANNER_PATH, {
      method: 'PUT',
      body: JSON.stringify(patch),
    })
    const object = reply.ok ? cloudObject(reply.data) : null
    if (object) {
      mergePlanner(settings, object)
      await writeLocalCopy()
      await store.set(DIRTY, 'false')
      return
    }
  }
  await store.set(DIRTY, 'true')
}

const planner = {
  settings: readonly(settings),
  isLoaded: readonly(isLoaded),
  lastSyncAt: readonly(lastSyncAt),
  refresh,
  save,
}

export type RoastPlannerStore = typeof planner

export function useRoastPlannerSettings(): RoastPlannerStore {
  if (!started) {
    started = true
    mergeLocalCopy()
    useSettings().whenReady(mergeLocalCopy)
    followCloud({ pull: refresh, tables: [PLANNER_TABLE], connected: false })
  }
  return planner
}
