// The form both green coffee dialogs edit: loaded from a coffee, turned into the store's fields.
import { reactive } from 'vue'
import type { CloudId } from '../bridge'
import type { Bounds } from '../shared/numberRules'
import { supplierValue } from './greenBeanRows'
import type { SupplierOption } from './greenBeanRows'
import type { BeanData, InventoryRow, SupplierData } from './rows'
import { localIdHash } from './useGreenLots'
import type { BeanFields } from './writes'

export interface BeanForm {
  name: string
  country: string
  process: string | null
  supplier: CloudId | null
  producer: string
  farmName: string
  variety: string
  harvestYear: number | null
  altitudeMin: number | null
  altitudeMax: number | null
  scaScore: number | null
  notes: string
}

export function emptyBeanForm(): BeanForm {
  return {
    name: '',
    country: '',
    process: null,
    supplier: null,
    producer: '',
    farmName: '',
    variety: '',
    harvestYear: null,
    altitudeMin: null,
    altitudeMax: null,
    scaScore: null,
    notes: '',
  }
}

export function useBeanForm() {
  return reactive(emptyBeanForm())
}

const text = (value: unknown) => (typeof value === 'string' ? value : '')
const number = (value: unknown) =>
  typeof value === 'number' && Number.isFinite(value) ? value : null

/**
 * The form of a coffee. `listed` is its supplier as the screen finds it: a supplier named by its
 * local uuid that has synced since is picked by its cloud id, which its option now carries, so
 * that the picker shows it and a save keeps the link.
 */
export function beanFormOf(
  bean: InventoryRow<BeanData>,
  listed?: InventoryRow<SupplierData>,
): BeanForm {
  const data = bean.data
  let supplier: CloudId | null = null
  if (listed) supplier = supplierValue(listed)
  else if (typeof data.supplier_contact_id === 'number') supplier = data.supplier_contact_id
  else if (typeof data.brovika_local_supplier_uuid === 'string')
    supplier = localIdHash(data.brovika_local_supplier_uuid)
  return {
    name: text(data.name),
    country: text(data.country),
    process: text(data.process) || null,
    supplier,
    producer: text(data.producer),
    farmName: text(data.farm_name),
    variety: text(data.variety),
    harvestYear: number(data.harvest_year),
    altitudeMin: number(data.altitude_min),
    altitudeMax: number(data.altitude_max),
    scaScore: number(data.sca_score),
    notes: text(data.notes),
  }
}

// Above the highest mountain no coffee grows; a score is out of 100.
export const ALTITUDE_BOUNDS: Bounds = { atLeast: 0, atMost: 8849 }
export const SCORE_BOUNDS: Bounds = { atLeast: 0, atMost: 100 }

export function canSaveBean(form: BeanForm): boolean {
  return form.name.trim() !== '' && form.country.trim() !== ''
}

function optional(value: string): string | undefined {
  const trimmed = value.trim()
  return trimmed === '' ? undefined : trimmed
}

/**
 * The store's fields of a form. Members without a value are present but undefined: the store
 * leaves them out of a new coffee and writes them as null over an edited one.
 */
export function beanFields(form: BeanForm, suppliers: readonly SupplierOption[]): BeanFields {
  const chosen = suppliers.find((option) => option.value === form.supplier)?.supplier
  // A cloud id the list no longer holds (an archived supplier) stays: an edit of the name
  // must not unlink the coffee from it.
  const kept = !chosen && typeof form.supplier === 'number' && form.supplier > 0
  return {
    name: form.name.trim(),
    country: form.country.trim(),
    supplier_contact_id: chosen ? chosen.id : kept ? form.supplier : null,
    brovika_local_supplier_uuid: chosen && chosen.id === null ? chosen.local_uuid : null,
    producer: optional(form.producer),
    farm_name: optional(form.farmName),
    variety: optional(form.variety),
    process: form.process ?? undefined,
    altitude_min: form.altitudeMin ?? undefined,
    altitude_max: form.altitudeMax ?? undefined,
    harvest_year: form.harvestYear ?? undefined,
    sca_score: form.scaScore ?? undefined,
    notes: optional(form.notes),
  }
}
