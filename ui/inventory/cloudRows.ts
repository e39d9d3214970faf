// The tenant's inventory lists turned into the rows the mirror upserts take.
import type { CloudRow } from '../bridge'
import {
  asMembers,
  cloudIdOf,
  numberIn,
  optionalText,
  RANGES,
  readEach,
} from '../cloud/tenantRecords'
import type { CheckedList } from '../cloud/tenantRecords'

const ISO =
  /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)?(Z|[+-]\d{2}:?\d{2})?$/

/**
 * Unix milliseconds of an ISO 8601 time, or null. Read here rather than by Date.parse, whose
 * handling of six-digit fractions and of zone-less times differs between engines; a time without
 * a zone counts as UTC.
 */
export function isoToMs(text: unknown): number | null {
  if (typeof text !== 'string') return null
  const m = ISO.exec(text.trim())
  if (!m) return null
  const [, y, mo, d, h = '0', mi = '0', s = '0', fraction = '', zone = 'Z'] = m
  const ms = Number((fraction + '000').slice(0, 3))
  let at = Date.UTC(Number(y), Number(mo) - 1, Number(d), Number(h), Number(mi), Number(s), ms)
  if (zone !== 'Z') {
    const sign = zone.startsWith('-') ? -1 : 1
    const digits = zone.slice(1).replace(':', '')
    at -= sign * (Number(digits.slice(0, 2)) * 60 + Number(digits.slice(2))) * 60_000
  }
  return Number.isFinite(at) ? at : null
}

function members(item: unknown): Record<string, unknown> {
  return typeof item === 'object' && item !== null ? (item as Record<string, unknown>) : {}
}

// Numbers of a green coffee's data that the screens show, with what each can mean.
const BEAN_NUMBERS = [
  ['sca_score', RANGES.scaTotal],
  ['altitude_min', RANGES.altitude],
  ['altitude_max', RANGES.altitude],
] as const

/**
 * One beans, suppliers or warehouse-locations record as the upsert takes it, or null when it
 * cannot be read: not an object, no id, or data that is not an object.
 */
export function recordRow(item: unknown, now: number): CloudRow | null {
  const m = asMembers(item)
  const id = m && cloudIdOf(m.id)
  if (!m || id === null) return null
  const data = m.data === undefined || m.data === null ? {} : asMembers(m.data)
  if (!data) return null
  const checked: Record<string, unknown> = { ...data }
  for (const [key, range] of BEAN_NUMBERS) {
    if (key in data && data[key] !== null) checked[key] = numberIn(data[key], range)
  }
  return {
    id,
    data: JSON.stringify(checked),
    created_at: isoToMs(m.created_at) ?? now,
    updated_at: isoToMs(m.updated_at) ?? now,
    deleted_at: m.deleted_at ? (isoToMs(m.deleted_at) ?? now) : null,
  }
}

/**
 * One lot of a greens reply, its weights in grams, or null without an object or a lot id. A
 * weight outside what a lot can hold counts as unknown: the lot gets none.
 */
export function lotRow(item: unknown, now: number): CloudRow | null {
  const m = asMembers(item)
  const id = m && cloudIdOf(m.lot_id)
  if (!m || id === null) return null
  const data: Record<string, unknown> = {
    bean_id: cloudIdOf(m.bean_id),
    lot_number: optionalText(m.lot_number) ?? null,
    warehouse_location_id: cloudIdOf(m.warehouse_location_id),
  }
  const kg = numberIn(m.available_kg, RANGES.kilograms)
  if (typeof m.available_kg === 'number' && kg !== null) {
    data.weight_balance = kg * 1000
    data.total_weight = kg * 1000
  }
  return { id, data: JSON.stringify(data), created_at: now, updated_at: now, deleted_at: null }
}

export const recordRows = (items: readonly unknown[], now: number): CheckedList<CloudRow> =>
  readEach(items, (item) => recordRow(item, now))

export const lotRows = (greens: readonly unknown[], now: number): CheckedList<CloudRow> =>
  readEach(greens, (item) => lotRow(item, now))

/** The list a bridge reply carries as its `data`; anything else is an empty list. */
export function replyList(body: unknown): unknown[] {
  const data = members(body).data
  return Array.isArray(data) ? data : []
}
