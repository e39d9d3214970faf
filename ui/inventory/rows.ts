// The mirror's rows as the page holds them: the stored JSON text of each row parsed once, and the
// comparison of cloud ids that the database itself makes.
import type { CloudId, MirrorRow } from '../bridge'

export interface BeanData {
  name?: string
  country?: string
  process?: string | null
  variety?: string | null
  producer?: string | null
  farm_name?: string | null
  altitude_min?: number | null
  altitude_max?: number | null
  harvest_year?: number | null
  sca_score?: number | null
  notes?: string | null
  supplier_contact_id?: CloudId | null
  brovika_local_supplier_uuid?: string | null
  /** The coffee code. */
  batch_prefix?: string | null
  archived_at?: string | null
  [member: string]: unknown
}

export interface SupplierData {
  is_supplier?: boolean
  name?: string
  company_name?: string | null
  office_email?: string | null
  office_phone?: string | null
  email?: string | null
  phone?: string | null
  country?: string | null
  city?: string | null
  county?: string | null
  address?: string | null
  postcode?: string | null
  website?: string | null
  description?: string | null
  archived_at?: string | null
  [member: string]: unknown
}

export interface LocationData {
  name?: string
  is_active?: boolean
  [member: string]: unknown
}

export interface LotData {
  bean_id?: CloudId | null
  brovika_local_bean_uuid?: string | null
  lot_number?: string | null
  /** YYYY-MM-DD */
  received_date?: string | null
  warehouse_location_id?: CloudId | null
  notes?: string | null
  /** Grams. */
  total_weight?: number
  /** Grams. */
  weight_balance?: number
  total_cost_price?: number
  roast_status?: string | null
  [member: string]: unknown
}

/** A mirror row with its data parsed (text that does not parse gives an empty object). */
export interface InventoryRow<D = Record<string, unknown>> extends Omit<MirrorRow, 'data'> {
  data: D
}

export function parseRow<D>(row: MirrorRow): InventoryRow<D> {
  let data: unknown
  try {
    data = JSON.parse(row.data)
  } catch {
    data = null
  }
  const object = typeof data === 'object' && data !== null && !Array.isArray(data) ? data : {}
  return { ...row, data: object as D }
}

const INTEGER_TEXT = /^[+-]?\d+$/

/**
 * The key under which the database compares a cloud id: its id columns have integer affinity,
 * so a text that spells an integer names the same row as that integer ("42" and 42).
 */
export function cloudIdKey(id: CloudId): string {
  // A safe integer prints as its digits; only larger ones need BigInt (no exponent form).
  if (typeof id === 'number') {
    if (Number.isSafeInteger(id)) return String(id)
    return Number.isInteger(id) ? BigInt(id).toString() : String(id)
  }
  const trimmed = id.trim()
  return INTEGER_TEXT.test(trimmed) ? BigInt(trimmed).toString() : 'text:' + id
}

export function sameCloudId(a: CloudId | null | undefined, b: CloudId | null | undefined) {
  if (a === null || a === undefined || b === null || b === undefined) return false
  return cloudIdKey(a) === cloudIdKey(b)
}

/** A cloud id as it may be stored: an integer or a text; anything else is none. */
export function asCloudId(value: unknown): CloudId | null {
  if (typeof value === 'string') return value
  if (typeof value === 'number' && Number.isSafeInteger(value)) return value
  return null
}
