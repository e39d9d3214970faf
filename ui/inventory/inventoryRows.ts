// The inventory screen's rows: each lot joined to its green coffee, supplier and location by
// cloud id or local uuid, in maps so that a screen of many lots stays one pass over them.
import { lastResult } from '../shared/lastResult'
import { cloudIdKey, sameCloudId } from './rows'
import type { BeanData, InventoryRow, LocationData, LotData, SupplierData } from './rows'

export const DASH = '—'

export interface InventoryScreenRow {
  lot: InventoryRow<LotData>
  beanName: string
  country: string
  process: string
  supplierName: string
  locationName: string
  onHandKg: number
  isLocalOnly: boolean
}

export const FILTER_COLUMNS = ['country', 'process', 'supplierName', 'locationName'] as const
export type FilterColumn = (typeof FILTER_COLUMNS)[number]

export interface InventoryFilters {
  search: string
  country: string | null
  process: string | null
  supplierName: string | null
  locationName: string | null
}

interface Index<D> {
  byCloudId: Map<string, InventoryRow<D>>
  byLocalUuid: Map<string, InventoryRow<D>>
}

function indexOf<D>(rows: readonly InventoryRow<D>[]): Index<D> {
  const byCloudId = new Map<string, InventoryRow<D>>()
  const byLocalUuid = new Map<string, InventoryRow<D>>()
  for (const row of rows) {
    if (row.id !== null && !byCloudId.has(cloudIdKey(row.id)))
      byCloudId.set(cloudIdKey(row.id), row)
    if (!byLocalUuid.has(row.local_uuid)) byLocalUuid.set(row.local_uuid, row)
  }
  return { byCloudId, byLocalUuid }
}

/** A cloud id that is a number decides alone; a local uuid is looked at only without one. */
function lookup<D>(index: Index<D>, cloudId: unknown, localUuid: unknown) {
  if (typeof cloudId === 'number') return index.byCloudId.get(cloudIdKey(cloudId))
  if (typeof localUuid === 'string') return index.byLocalUuid.get(localUuid)
  return undefined
}

export function shown(value: unknown): string {
  return typeof value === 'string' && value !== '' ? value : DASH
}

export function supplierLabel(supplier: InventoryRow<SupplierData> | undefined): string {
  return shown(supplier?.data.company_name || supplier?.data.name)
}

/** The first green coffee matching the lot either way, as the lot may carry both. */
export function firstLotBean(
  beans: readonly InventoryRow<BeanData>[],
  lot: InventoryRow<LotData>,
): InventoryRow<BeanData> | undefined {
  const { bean_id: beanId, brovika_local_bean_uuid: localUuid } = lot.data
  return beans.find(
    (row) =>
      (typeof beanId === 'number' && sameCloudId(row.id, beanId)) ||
      (typeof localUuid === 'string' && row.local_uuid === localUuid),
  )
}

export interface InventoryLookups {
  bean: (lot: InventoryRow<LotData>) => InventoryRow<BeanData> | undefined
  supplier: (bean: InventoryRow<BeanData> | undefined) => InventoryRow<SupplierData> | undefined
}

export function inventoryLookups(
  beans: readonly InventoryRow<BeanData>[],
  suppliers: readonly InventoryRow<SupplierData>[],
): InventoryLookups {
  const beanIndex = indexOf(beans)
  const supplierIndex = indexOf(suppliers)
  return {
    bean: (lot) => lookup(beanIndex, lot.data.bean_id, lot.data.brovika_local_bean_uuid),
    supplier: (bean) =>
      bean &&
      lookup(supplierIndex, bean.data.supplier_contact_id, bean.data.brovika_local_supplier_uuid),
  }
}

/** Rows of the lots with stock: local-only first, then by bean name in the collator's order. */
export function inventoryRows(
  lists: {
    beans: readonly InventoryRow<BeanData>[]
    suppliers: readonly InventoryRow<SupplierData>[]
    locations: readonly InventoryRow<LocationData>[]
    lots: readonly InventoryRow<LotData>[]
  },
  collator: Intl.Collator,
): InventoryScreenRow[] {
  const find = inventoryLookups(lists.beans, lists.suppliers)
  const locations = indexOf(lists.locations)
  const rows: InventoryScreenRow[] = []
  for (const lot of lists.lots) {
    const balance = Number(lot.data.weight_balance)
    const onHandKg = Number.isFinite(balance) ? balance / 1000 : 0
    if (!(onHandKg > 0)) continue
    const bean = find.bean(lot)
    const location = lookup(locations, lot.data.warehouse_location_id, undefined)
    rows.push({
      lot,
      beanName: shown(bean?.data.name),
      country: shown(bean?.data.country),
      process: shown(bean?.data.process),
      supplierName: supplierLabel(find.supplier(bean)),
      locationName: shown(location?.data.name),
      onHandKg,
      isLocalOnly: lot.id === null,
    })
  }
  const rank = collationRanks(
    rows.map((row) => row.beanName),
    collator,
  )
  return rows.sort(
    (a, b) =>
      Number(b.isLocalOnly) - Number(a.isLocalOnly) ||
      (rank.get(a.beanName) ?? 0) - (rank.get(b.beanName) ?? 0),
  )
}

/** The screen's rows, built again only when a list or the language changes. */
export const keptInventoryRows = lastResult(
  (
    beans: readonly InventoryRow<BeanData>[],
    suppliers: readonly InventoryRow<SupplierData>[],
    locations: readonly InventoryRow<LocationData>[],
    lots: readonly InventoryRow<LotData>[],
    locale: string,
  ) => inventoryRows({ beans, suppliers, locations, lots }, new Intl.Collator(locale)),
)

/** The choices of each filter, built again only when the rows or the language change. */
export const keptFilterOptions = lastResult(
  (rows: readonly InventoryScreenRow[], locale: string): Record<FilterColumn, string[]> => {
    const collator = new Intl.Collator(locale)
    return Object.fromEntries(
      FILTER_COLUMNS.map((column) => [column, filterOptions(rows, column, collator)]),
    ) as Record<FilterColumn, string[]>
  },
)

/**
 * Each distinct text's place in the collator's order, texts it counts as equal sharing one: a
 * list of thousands of lots naming a few hundred coffees sorts by these ranks, and the collator
 * compares only the distinct texts.
 */
export function collationRanks(texts: Iterable<string>, collator: Intl.Collator) {
  const sorted = [...new Set(texts)].sort((a, b) => collator.compare(a, b))
  const ranks = new Map<string, number>()
  let rank = 0
  sorted.forEach((text, i) => {
    if (i > 0 && collator.compare(sorted[i - 1], text) !== 0) rank = i
    ranks.set(text, rank)
  })
  return ranks
}

/**
 * The lower-case text a row's free-text filter searches, built once per row and kept while the
 * row lives, so that a keystroke only searches.
 */
export function searchTextOf<R extends object>(
  cache: WeakMap<R, string>,
  row: R,
  parts: (row: R) => unknown[],
): string {
  let text = cache.get(row)
  if (text === undefined) {
    text = parts(row)
      .map((value) => (typeof value === 'string' ? value : ''))
      .join(' ')
      .toLowerCase()
    cache.set(row, text)
  }
  return text
}

/** The distinct shown values of a column as filter choices: no empty value, no "—". */
export function optionValues(values: Iterable<string>, collator: Intl.Collator): string[] {
  const distinct = new Set<string>()
  for (const value of values) if (value !== '' && value !== DASH) distinct.add(value)
  return [...distinct].sort((a, b) => collator.compare(a, b))
}

export function filterOptions(
  rows: readonly InventoryScreenRow[],
  column: FilterColumn,
  collator: Intl.Collator,
): string[] {
  return optionValues(
    rows.map((row) => row[column]),
    collator,
  )
}

export function filterRows(
  rows: readonly InventoryScreenRow[],
  filters: InventoryFilters,
): readonly InventoryScreenRow[] {
  const needle = filters.search.trim().toLowerCase()
  if (needle === '' && FILTER_COLUMNS.every((column) => !filters[column])) return rows
  return rows.filter((row) => {
    for (const column of FILTER_COLUMNS) {
      const chosen = filters[column]
      if (chosen && row[column] !== chosen) return false
    }
    if (needle === '') return true
    return searchTextOf(searchTexts, row, searchedParts).includes(needle)
  })
}

const searchTexts = new WeakMap<InventoryScreenRow, string>()
const searchedParts = (row: InventoryScreenRow) => [
  row.beanName,
  row.country,
  row.process,
  row.supplierName,
  row.lot.data.lot_number,
  row.locationName,
]

/**
 * Grams of typed kilograms as the decimal product, to a thousandth of a gram: the binary product
 * of 2.01 and 1000 is 2009.9999999999998.
 */
export function kgToGrams(kg: number): number {
  return Math.round(kg * 1_000_000) / 1000
}
