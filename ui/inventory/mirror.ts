// The page's copy of the local inventory mirror and the queued outbox rows, reloaded whole from
// the database. Lookups read the full lists; the store shows filtered views of them.
import { shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { MirrorRow, OutboxEvent } from '../bridge'
import { registerStoreReset } from '../base/storeResets'
import { parseRow, sameCloudId } from './rows'
import type { BeanData, InventoryRow, LocationData, LotData, SupplierData } from './rows'
import type { CloudId } from '../bridge'

export const mirror = {
  beans: shallowRef<readonly InventoryRow<BeanData>[]>([]),
  suppliers: shallowRef<readonly InventoryRow<SupplierData>[]>([]),
  locations: shallowRef<readonly InventoryRow<LocationData>[]>([]),
  lots: shallowRef<readonly InventoryRow<LotData>[]>([]),
  outbox: shallowRef<readonly OutboxEvent[]>([]),
}

registerStoreReset(() => {
  mirror.beans.value = []
  mirror.suppliers.value = []
  mirror.locations.value = []
  mirror.lots.value = []
  mirror.outbox.value = []
})

type ListCommand =
  | 'inventory_beans_list'
  | 'inventory_suppliers_list'
  | 'inventory_warehouse_locations_list'
  | 'inventory_dry_inventory_list'

async function listOrEmpty<T>(command: ListCommand | 'inventory_outbox_pending'): Promise<T[]> {
  try {
    return (await invoke(command)) as T[]
  } catch {
    console.warn(`[useInventory] ${command} unavailable, using fallback`)
    return []
  }
}

const pendingEvents = () => listOrEmpty<OutboxEvent>('inventory_outbox_pending')

/** Reloads the four lists and the outbox together; a list that cannot be read counts as empty. */
export async function refreshLocal(): Promise<void> {
  if (!isInsideShell()) return
  const [beans, suppliers, locations, lots, outbox] = await Promise.all([
    listOrEmpty<MirrorRow>('inventory_beans_list'),
    listOrEmpty<MirrorRow>('inventory_suppliers_list'),
    listOrEmpty<MirrorRow>('inventory_warehouse_locations_list'),
    listOrEmpty<MirrorRow>('inventory_dry_inventory_list'),
    pendingEvents(),
  ])
  mirror.beans.value = beans.map((r) => parseRow<BeanData>(r))
  mirror.suppliers.value = suppliers.map((r) => parseRow<SupplierData>(r))
  mirror.locations.value = locations.map((r) => parseRow<LocationData>(r))
  mirror.lots.value = lots.map((r) => parseRow<LotData>(r))
  mirror.outbox.value = outbox
}

/** Reloads the outbox alone: after a write of another area that queues an event. */
export async function refreshOutbox(): Promise<void> {
  if (!isInsideShell()) return
  mirror.outbox.value = await pendingEvents()
}

export function byLocalUuid<D>(rows: readonly InventoryRow<D>[], localUuid: string) {
  return rows.find((r) => r.local_uuid === localUuid)
}

/** The local uuid of the listed lot with that cloud id ("42" finds 42), or null. */
export function lotLocalUuidByCloudId(id: CloudId | null | undefined): string | null {
  if (id === null || id === undefined) return null
  return mirror.lots.value.find((r) => sameCloudId(r.id, id))?.local_uuid ?? null
}
