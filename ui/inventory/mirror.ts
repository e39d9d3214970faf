// The page's copy of the local inventory mirror and the queued outbox rows, reloaded whole from
// the database. Lookups read the full lists; the store shows filtered views of them. A reload
// keeps the rows it finds unchanged, and a list with no change keeps its array, so the screens'
// rows built from it stay as they are.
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

// The stored text each kept row was parsed from.
const parsedFrom = new WeakMap<object, string>()

function sameStored<D>(row: InventoryRow<D>, stored: MirrorRow): boolean {
  return (
    row.local_uuid === stored.local_uuid &&
    row.id === stored.id &&
    row.sync_status === stored.sync_status &&
    row.created_at === stored.created_at &&
    row.updated_at === stored.updated_at &&
    row.deleted_at === stored.deleted_at &&
    parsedFrom.get(row) === stored.data
  )
}

/** The listed rows, each one unchanged since the kept list read from it, not parsed again. */
export function parsedList<D>(
  kept: readonly InventoryRow<D>[],
  stored: readonly MirrorRow[],
): readonly InventoryRow<D>[] {
  const byUuid = new Map<string, InventoryRow<D>>()
  for (const row of kept) if (!byUuid.has(row.local_uuid)) byUuid.set(row.local_uuid, row)
  let changed = kept.length !== stored.length
  const next = stored.map((item, i) => {
    const old = byUuid.get(item.local_uuid)
    let row: InventoryRow<D>
    if (old && sameStored(old, item)) row = old
    else {
      row = parseRow<D>(item)
      parsedFrom.set(row, item.data)
    }
    if (row !== kept[i]) changed = true
    return row
  })
  return changed ? next : kept
}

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
  // a shallow ref set to the array it holds triggers nothing
  mirror.beans.value = parsedList<BeanData>(mirror.beans.value, beans)
  mirror.suppliers.value = parsedList<SupplierData>(mirror.suppliers.value, suppliers)
  mirror.locations.value = parsedList<LocationData>(mirror.locations.value, locations)
  mirror.lots.value = parsedList<LotData>(mirror.lots.value, lots)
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
