// The JSON texts each local inventory write hands its native command: what the local row stores
// and what its outbox event will send. Members are written in the order given here.
import type { CloudId } from '../bridge'

export interface ReceiveInput {
  bean_id?: CloudId | null
  brovika_local_bean_uuid?: string | null
  weight_grams: number
  /** YYYY-MM-DD; today (UTC) in the lot when absent. */
  received_date?: string | null
  warehouse_location_id?: CloudId | null
  lot_number?: string | null
  notes?: string | null
}

export interface SupplierInput {
  name?: string | null
  company_name?: string | null
  office_email?: string | null
  office_phone?: string | null
  country?: string | null
  city?: string | null
  county?: string | null
  address?: string | null
  postcode?: string | null
  website?: string | null
  description?: string | null
}

export interface BeanFields {
  name?: string | null
  country?: string | null
  supplier_contact_id?: CloudId | null
  brovika_local_supplier_uuid?: string | null
  producer?: string | null
  farm_name?: string | null
  variety?: string | null
  process?: string | null
  altitude_min?: number | null
  altitude_max?: number | null
  harvest_year?: number | null
  sca_score?: number | null
  notes?: string | null
}

export interface BeanInput extends BeanFields {
  /** The coffee code. */
  batch_prefix?: string | null
}

export interface WriteTexts {
  data: string
  outbox: string
}

function orNull<T>(value: T | null | undefined): T | null {
  return value ?? null
}

export function todayUtc(now: Date = new Date()): string {
  return now.toISOString().slice(0, 10)
}

export function receiveTexts(input: ReceiveInput, now: Date = new Date()): WriteTexts {
  const data = {
    bean_id: input.bean_id,
    brovika_local_bean_uuid: orNull(input.brovika_local_bean_uuid),
    lot_number: orNull(input.lot_number),
    received_date: input.received_date || todayUtc(now),
    warehouse_location_id: orNull(input.warehouse_location_id),
    notes: orNull(input.notes),
    total_weight: input.weight_grams,
    weight_balance: input.weight_grams,
    total_cost_price: 0,
  }
  const outbox = {
    bean_id: input.bean_id,
    brovika_local_bean_uuid: orNull(input.brovika_local_bean_uuid),
    weight_grams: input.weight_grams,
    received_date: orNull(input.received_date),
    lot_number: orNull(input.lot_number),
    warehouse_location_id: orNull(input.warehouse_location_id),
    notes: orNull(input.notes),
  }
  return { data: JSON.stringify(data), outbox: JSON.stringify(outbox) }
}

/** The supplier's name: `name` when present (blank too), else the company name; trimmed. */
export function supplierName(input: SupplierInput): string {
  return (input.name ?? input.company_name ?? '').trim()
}

/** Null when the supplier has no name: nothing is stored then. */
export function supplierTexts(input: SupplierInput): WriteTexts | null {
  const name = supplierName(input)
  if (!name) return null
  const company = input.company_name ?? name
  const contact = {
    country: orNull(input.country),
    city: orNull(input.city),
    county: orNull(input.county),
    address: orNull(input.address),
    postcode: orNull(input.postcode),
    website: orNull(input.website),
    description: orNull(input.description),
  }
  const data = {
    is_supplier: true,
    name,
    company_name: company,
    office_email: orNull(input.office_email),
    office_phone: orNull(input.office_phone),
    email: orNull(input.office_email),
    phone: orNull(input.office_phone),
    ...contact,
    archived_at: null,
  }
  const outbox = {
    name,
    company_name: company,
    office_email: orNull(input.office_email),
    office_phone: orNull(input.office_phone),
    ...contact,
  }
  return { data: JSON.stringify(data), outbox: JSON.stringify(outbox) }
}

function beanEventMembers(input: BeanFields) {
  return {
    name: input.name,
    country: input.country,
    supplier_contact_id: orNull(input.supplier_contact_id),
    brovika_local_supplier_uuid: orNull(input.brovika_local_supplier_uuid),
    producer: orNull(input.producer),
    farm_name: orNull(input.farm_name),
    variety: orNull(input.variety),
    process: orNull(input.process),
    altitude_min: orNull(input.altitude_min),
    altitude_max: orNull(input.altitude_max),
    harvest_year: orNull(input.harvest_year),
    sca_score: orNull(input.sca_score),
    notes: orNull(input.notes),
  }
}

function beanDefaults(input: BeanFields): Record<string, unknown> {
  return {
    name: input.name ?? '',
    country: input.country ?? '',
    process: orNull(input.process),
    variety: orNull(input.variety),
    producer: orNull(input.producer),
    farm_name: orNull(input.farm_name),
    altitude_min: orNull(input.altitude_min),
    altitude_max: orNull(input.altitude_max),
    harvest_year: orNull(input.harvest_year),
    sca_score: orNull(input.sca_score),
    notes: orNull(input.notes),
    supplier_contact_id: orNull(input.supplier_contact_id),
    brovika_local_supplier_uuid: orNull(input.brovika_local_supplier_uuid),
  }
}

export function createBeanTexts(input: BeanInput): WriteTexts {
  const laid = new Map<string, unknown>(Object.entries(beanDefaults(input)))
  laid.set('archived_at', null)
  // The input lies over the defaults in place; a member it holds without a value is left out.
  for (const [member, value] of Object.entries(input)) {
    if (value === undefined) laid.delete(member)
    else laid.set(member, value)
  }
  const data = Object.fromEntries(laid)
  const outbox: Record<string, unknown> = beanEventMembers(input)
  if (input.batch_prefix !== undefined && input.batch_prefix !== null) {
    outbox.batch_prefix = input.batch_prefix
  }
  return { data: JSON.stringify(data), outbox: JSON.stringify(outbox) }
}

/** Every member is written, so a field the user cleared becomes null in the stored bean. */
export function updateBeanTexts(cloudId: CloudId | null, input: BeanFields): WriteTexts {
  const outbox = { bean_id: cloudId, ...beanEventMembers(input) }
  return { data: JSON.stringify(beanDefaults(input)), outbox: JSON.stringify(outbox) }
}

export function writeoffText(grams: number, reason?: string | null): string {
  return JSON.stringify({ weight_grams: grams, reason: orNull(reason) })
}
