// The tenant's inventory lists turned into the rows the mirror upserts take.
import type { CloudRow } from '../bridge'
import { asCloudId } from './rows'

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

/** One row per item of a beans, suppliers or warehouse-locations reply. */
export function recordRows(items: readonly unknown[], now: number): CloudRow[] {
  return items.map((item) => {
    const m = members(item)
    return {
      id: asCloudId(m.id) ?? (m.id as CloudRow['id']),
      data: JSON.stringify(m.data ?? {}),
      created_at: isoToMs(m.created_at) ?? now,
      updated_at: isoToMs(m.updated_at) ?? now,
      deleted_at: m.deleted_at ? (isoToMs(m.deleted_at) ?? now) : null,
    }
  })
}

/** One lot per green, its weights in grams; a lot without a known weight gets none. */
export function lotRows(greens: readonly unknown[], now: number): CloudRow[] {
  return greens.map((item) => {
    const m = members(item)
    const data: Record<string, unknown> = {
      bean_id: m.bean_id ?? null,
      lot_number: m.lot_number ?? null,
      warehouse_location_id: m.warehouse_location_id ?? null,
    }
    if (typeof m.available_kg === 'number' && Number.isFinite(m.available_kg)) {
      data.weight_balance = m.available_kg * 1000
      data.total_weight = m.available_kg * 1000
    }
    return {
      id: asCloudId(m.lot_id) ?? (m.lot_id as CloudRow['id']),
      data: JSON.stringify(data),
      created_at: now,
      updated_at: now,
      deleted_at: null,
    }
  })
}

/** The list a bridge reply carries as its `data`; anything else is an empty list. */
export function replyList(body: unknown): unknown[] {
  const data = members(body).data
  return Array.isArray(data) ? data : []
}
