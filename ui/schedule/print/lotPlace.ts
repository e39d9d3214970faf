// Where the green of a batch waits in the store: its lot number and warehouse location, for the
// papers the green store weighs from. A batch names its lot by the lot's cloud id, or by the
// negative hash of the lot's local uuid while the lot has none.
import { computed } from 'vue'
import { localIdHash, useGreenLots } from '../../inventory/useGreenLots'
import type { GreenLot, MirrorRecord } from '../../inventory/useGreenLots'
import { useInventory } from '../../inventory/useInventory'
import type { ScheduleItem } from '../useSchedule'

export interface LotPlace {
  lotNumber: string
  location: string
}

const text = (value: unknown) => (typeof value === 'string' ? value.trim() : '')

/**
 * The lot `lotId` as the green lots list gives it, else as the mirror holds it (a lot weighed
 * out to nothing has left the green lots list); null when neither knows it.
 */
export function findLotPlace(
  lotId: number | null | undefined,
  greens: readonly GreenLot[],
  lots: readonly MirrorRecord[],
  locations: readonly MirrorRecord[],
): LotPlace | null {
  if (lotId == null) return null
  const green = greens.find((lot) => lot.lot_id === lotId)
  if (green)
    return { lotNumber: green.lot_number.trim(), location: text(green.warehouse_location_name) }
  const lot = lots.find((row) =>
    row.id === null ? localIdHash(row.local_uuid) === lotId : Number(row.id) === lotId,
  )
  if (!lot) return null
  const placeId = lot.data.warehouse_location_id
  const place = locations.find((row) => row.id !== null && Number(row.id) === placeId)
  return { lotNumber: text(lot.data.lot_number), location: text(place?.data.name) }
}

/** Each batch's lot place, following the inventory as it changes. */
export function useLotPlaces(): (row: ScheduleItem) => LotPlace | null {
  const greens = useGreenLots()
  const inventory = useInventory()
  const sources = computed(() => ({
    greens: greens.lots.value,
    lots: inventory.lots.value,
    locations: inventory.locations.value,
  }))
  return (row) => {
    const { greens: g, lots, locations } = sources.value
    return findLotPlace(row.dry_inventory_id, g, lots, locations)
  }
}
