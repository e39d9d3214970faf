// The roastable lots as one flat record each: local mirror lots with stock, joined to their green
// coffee and warehouse location, or the cloud's greens list when the mirror holds none.
import { computed, readonly, ref, shallowRef } from 'vue'
import { useBridgeClient, useConnection } from '../cloud'
import { followCloud } from '../cloud/followCloud'
import { registerStoreReset } from '../base/storeResets'
import { useInventory } from './useInventory'
import type { InventoryStore } from './useInventory'

export interface GreenLot {
  /** The lot's cloud id; for a lot without one, `localIdHash` of its local uuid. */
  lot_id: number
  /** The lot's local uuid while it has no cloud id. */
  local_uuid: string | null
  mirror_local_uuid: string | null
  bean_id: number | null
  bean_name: string
  coffee_code: string
  country: string
  process: string
  lot_number: string
  available_kg: number
  warehouse_location_id: number | null
  warehouse_location_name: string | null
}

/** A mirror row with its `data` parsed, as the inventory store lists it. */
export interface MirrorRecord {
  local_uuid: string
  id: number | string | null
  data: Record<string, unknown>
}

/**
 * A temporary negative id for a row without a cloud id, the same on every computation: the
 * 32-bit string hash of the text, made negative; −1 for a hash of 0.
 */
export function localIdHash(text: string): number {
  let h = 0
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0
  return h === 0 ? -1 : -Math.abs(h)
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : ''
}

function cloudNumber(value: unknown): number | null {
  return typeof value === 'number' ? value : null
}

export function mirrorGreenLots(
  beans: readonly MirrorRecord[],
  locations: readonly MirrorRecord[],
  lots: readonly MirrorRecord[],
): GreenLot[] {
  const beanByCloudId = new Map<unknown, MirrorRecord>()
  const beanByLocalUuid = new Map<string, MirrorRecord>()
  for (const bean of beans) {
    if (bean.id !== null) beanByCloudId.set(bean.id, bean)
    beanByLocalUuid.set(bean.local_uuid, bean)
  }
  const locationByCloudId = new Map<unknown, MirrorRecord>()
  for (const location of locations) {
    if (location.id !== null) locationByCloudId.set(location.id, location)
  }

  const result: GreenLot[] = []
  for (const lot of lots) {
    const data = lot.data
    const weight = typeof data.weight_balance === 'number' ? data.weight_balance : 0
    if (!(weight > 0)) continue
    const beanId = cloudNumber(data.bean_id)
    let bean = beanId === null ? undefined : beanByCloudId.get(beanId)
    if (!bean && typeof data.brovika_local_bean_uuid === 'string')
      bean = beanByLocalUuid.get(data.brovika_local_bean_uuid)
    const locationId = cloudNumber(data.warehouse_location_id)
    const location = locationId === null ? undefined : locationByCloudId.get(locationId)
    const synced = lot.id !== null
    result.push({
      lot_id: synced ? Number(lot.id) : localIdHash(lot.local_uuid),
      local_uuid: synced ? null : lot.local_uuid,
      mirror_local_uuid: lot.local_uuid,
      bean_id: beanId,
      bean_name: text(bean?.data.name),
      coffee_code: text(bean?.data.batch_prefix),
      country: text(bean?.data.country),
      process: text(bean?.data.process),
      lot_number: text(data.lot_number),
      available_kg: weight / 1000,
      warehouse_location_id: locationId,
      warehouse_location_name: location ? text(location.data.name) || null : null,
    })
  }
  return result
}

/** A greens list entry as the cloud sends it; the lot is known to the cloud. */
export function cloudGreenLot(entry: Record<string, unknown>): GreenLot {
  return {
    ...(entry as unknown as GreenLot),
    local_uuid: null,
    mirror_local_uuid: typeof entry.mirror_local_uuid === 'string' ? entry.mirror_local_uuid : null,
  }
}

export const GREENS_PATH = '/api/bridge/greens'
/** The cloud tables whose changes may change the greens list. */
export const GREENS_TABLES = [
  'ext_kalvetra_dry_inventory',
  'ext_kalvetra_beans',
  'ext_kalvetra_warehouse_locations',
] as const

const cloudLots = shallowRef<GreenLot[]>([])
const isLoading = ref(false)
let started = false

registerStoreReset(() => {
  inventory.value = null
  cloudLots.value = []
  isLoading.value = false
  started = false
})

async function refresh(): Promise<void> {
  if (!useConnection().isConnected.value) {
    cloudLots.value = []
    return
  }
  isLoading.value = true
  const reply = await useBridgeClient().request(GREENS_PATH)
  isLoading.value = false
  if (!reply.ok) return
  const body = reply.data as { data?: unknown } | null
  const list: unknown[] = Array.isArray(body?.data) ? body.data : []
  cloudLots.value = list
    .filter(
      (entry): entry is Record<string, unknown> => typeof entry === 'object' && entry !== null,
    )
    .map(cloudGreenLot)
}

function start(): void {
  followCloud({ pull: refresh, tables: GREENS_TABLES, reconnect: true, connected: false })
}

// Set at first use, so that loading this module starts no inventory store.
const inventory = shallowRef<InventoryStore | null>(null)
const mirrorLots = computed(() => {
  const store = inventory.value
  return store ? mirrorGreenLots(store.beans.value, store.locations.value, store.lots.value) : []
})

const store = {
  lots: computed(() => (mirrorLots.value.length > 0 ? mirrorLots.value : cloudLots.value)),
  isLoading: readonly(isLoading),
  refresh,
  reloadLocal: (): Promise<void> => useInventory().refreshLocal(),
}

export type GreenLotsStore = typeof store

export function useGreenLots(): GreenLotsStore {
  inventory.value = useInventory()
  if (!started) {
    started = true
    start()
  }
  return store
}
