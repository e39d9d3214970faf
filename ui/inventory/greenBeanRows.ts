// The green coffee catalogue's rows: each coffee with its supplier and the stock of its lots, the
// lots summed in one pass over them so that the screen stays linear in coffees plus lots.
import type { CloudId } from '../bridge'
import {
  collationRanks,
  DASH,
  inventoryLookups,
  optionValues,
  searchTextOf,
  shown,
  supplierLabel,
} from './inventoryRows'
import { lastResult } from '../shared/lastResult'
import { cloudIdKey, sameCloudId } from './rows'
import type { BeanData, InventoryRow, LocationData, LotData, SupplierData } from './rows'
import { localIdHash } from './useGreenLots'

export const PROCESSES = [
  'Washed',
  'Natural',
  'Honey',
  'Anaerobic',
  'Pulped natural',
  'Wet-hulled',
] as const

export interface BeanScreenRow {
  bean: InventoryRow<BeanData>
  name: string
  country: string
  process: string
  variety: string
  supplierName: string
  lotCount: number
  onHandKg: number
}

export const BEAN_FILTER_COLUMNS = ['country', 'process', 'supplierName'] as const
export type BeanFilterColumn = (typeof BEAN_FILTER_COLUMNS)[number]

export interface BeanFilters {
  search: string
  country: string | null
  process: string | null
  supplierName: string | null
}

function grams(lot: InventoryRow<LotData>): number {
  const balance = lot.data.weight_balance
  return typeof balance === 'number' && Number.isFinite(balance) ? balance : 0
}

/**
 * A coffee's supplier: by cloud id when that is a number and such a supplier is listed, failing
 * that by the local uuid the coffee keeps while its supplier has no cloud id.
 */
export function beanSupplierLookup(suppliers: readonly InventoryRow<SupplierData>[]) {
  const byCloudId = new Map<string, InventoryRow<SupplierData>>()
  const byLocalUuid = new Map<string, InventoryRow<SupplierData>>()
  for (const supplier of suppliers) {
    if (supplier.id !== null && !byCloudId.has(cloudIdKey(supplier.id)))
      byCloudId.set(cloudIdKey(supplier.id), supplier)
    if (!byLocalUuid.has(supplier.local_uuid)) byLocalUuid.set(supplier.local_uuid, supplier)
  }
  return (bean: InventoryRow<BeanData>): InventoryRow<SupplierData> | undefined => {
    const { supplier_contact_id: cloudId, brovika_local_supplier_uuid: localUuid } = bean.data
    const found = typeof cloudId === 'number' ? byCloudId.get(cloudIdKey(cloudId)) : undefined
    if (found) return found
    return typeof localUuid === 'string' ? byLocalUuid.get(localUuid) : undefined
  }
}

/** One row per coffee not archived, by name in the collator's order. */
export function beanRows(
  lists: {
    beans: readonly InventoryRow<BeanData>[]
    suppliers: readonly InventoryRow<SupplierData>[]
    lots: readonly InventoryRow<LotData>[]
  },
  collator: Intl.Collator,
): BeanScreenRow[] {
  const find = inventoryLookups(lists.beans, [])
  const stock = new Map<string, { count: number; grams: number }>()
  for (const lot of lists.lots) {
    const bean = find.bean(lot)
    if (!bean) continue
    const sum = stock.get(bean.local_uuid) ?? { count: 0, grams: 0 }
    sum.count += 1
    sum.grams += grams(lot)
    stock.set(bean.local_uuid, sum)
  }
  const supplierOf = beanSupplierLookup(lists.suppliers)
  const rows: BeanScreenRow[] = []
  for (const bean of lists.beans) {
    if (bean.data.archived_at) continue
    const sum = stock.get(bean.local_uuid)
    rows.push({
      bean,
      name: shown(bean.data.name),
      country: shown(bean.data.country),
      process: shown(bean.data.process),
      variety: shown(bean.data.variety),
      supplierName: supplierLabel(supplierOf(bean)),
      lotCount: sum?.count ?? 0,
      onHandKg: (sum?.grams ?? 0) / 1000,
    })
  }
  const name = (row: BeanScreenRow) => row.bean.data.name ?? ''
  const rank = collationRanks(rows.map(name), collator)
  return rows.sort((a, b) => (rank.get(name(a)) ?? 0) - (rank.get(name(b)) ?? 0))
}

/** The catalogue's rows, built again only when a list or the language changes. */
export const keptBeanRows = lastResult(
  (
    beans: readonly InventoryRow<BeanData>[],
    suppliers: readonly InventoryRow<SupplierData>[],
    lots: readonly InventoryRow<LotData>[],
    locale: string,
  ) => beanRows({ beans, suppliers, lots }, new Intl.Collator(locale)),
)

/** The choices of each filter, built again only when the rows or the language change. */
export const keptBeanOptions = lastResult(
  (rows: readonly BeanScreenRow[], locale: string): Record<BeanFilterColumn, string[]> => {
    const collator = new Intl.Collator(locale)
    return Object.fromEntries(
      BEAN_FILTER_COLUMNS.map((column) => [
        column,
        optionValues(
          rows.map((row) => row[column]),
          collator,
        ),
      ]),
    ) as Record<BeanFilterColumn, string[]>
  },
)

export function filterBeanRows(
  rows: readonly BeanScreenRow[],
  filters: BeanFilters,
): readonly BeanScreenRow[] {
  const needle = filters.search.trim().toLowerCase()
  if (needle === '' && BEAN_FILTER_COLUMNS.every((column) => !filters[column])) return rows
  return rows.filter((row) => {
    for (const column of BEAN_FILTER_COLUMNS) {
      const chosen = filters[column]
      if (chosen && row[column] !== chosen) return false
    }
    if (needle === '') return true
    return searchTextOf(searchTexts, row, searchedParts).includes(needle)
  })
}

const searchTexts = new WeakMap<BeanScreenRow, string>()
const searchedParts = ({ bean, supplierName }: BeanScreenRow) => [
  bean.data.name,
  bean.data.country,
  bean.data.variety,
  bean.data.process,
  supplierName,
]

/** A coffee's lots, stock or not, largest balance first; either link of a lot counts. */
export function lotsOfBean(
  bean: InventoryRow<BeanData>,
  lots: readonly InventoryRow<LotData>[],
): InventoryRow<LotData>[] {
  return lots
    .filter(
      (lot) =>
        (bean.id !== null &&
          typeof lot.data.bean_id === 'number' &&
          sameCloudId(bean.id, lot.data.bean_id)) ||
        (typeof lot.data.brovika_local_bean_uuid === 'string' &&
          lot.data.brovika_local_bean_uuid === bean.local_uuid),
    )
    .sort((a, b) => grams(b) - grams(a))
}

/** The name of the active location a lot names, its id read as a number. */
export function lotLocationName(
  lot: InventoryRow<LotData>,
  locations: readonly InventoryRow<LocationData>[],
): string {
  const id = Number(lot.data.warehouse_location_id)
  if (lot.data.warehouse_location_id === null || !Number.isFinite(id)) return DASH
  return shown(locations.find((location) => sameCloudId(location.id, id))?.data.name)
}

export function altitudeText(min: unknown, max: unknown): string {
  const set = (value: unknown): value is number => typeof value === 'number' && value !== 0
  if (set(min) && set(max)) return `${min}–${max} m`
  if (set(min)) return `${min} m`
  if (set(max)) return `${max} m`
  return DASH
}

export interface SupplierOption {
  title: string
  subtitle: string
  value: number | string
  supplier: InventoryRow<SupplierData>
}

/** The picker's value of a supplier: its cloud id, or a stable negative number while it has none. */
export function supplierValue(supplier: InventoryRow<SupplierData>): CloudId {
  return supplier.id ?? localIdHash(supplier.local_uuid)
}

export function supplierOptions(
  suppliers: readonly InventoryRow<SupplierData>[],
  pendingMarker: string,
): SupplierOption[] {
  return suppliers.map((supplier) => ({
    title: supplierLabel(supplier),
    subtitle: [supplier.data.country, supplier.id === null ? pendingMarker : null]
      .filter((part) => part)
      .join(' · '),
    value: supplierValue(supplier),
    supplier,
  }))
}
