// The tenant's audit log as Preferences pages through it. The log lives in the cloud; only the
// page on screen is kept, and only while the page runs.
import { readonly, ref, shallowRef } from 'vue'
import { useBridgeClient, useConnection } from '../cloud'
import { registerStoreReset } from '../base/storeResets'
import { readAuditEntry, readEach } from '../cloud/tenantRecords'

export interface AuditEntry {
  id: number | string
  created_at: string | null
  event_type: string
  summary: string | null
  brovika_connection_id: number | string | null
  brovika_connection_label: string | null
}

export interface AuditMeta {
  current_page: number
  last_page: number
  per_page: number
  total: number
}

export const AUDIT_PATH = '/api/bridge/audit-log'
export const AUDIT_PER_PAGE = 50

/** The types the filter offers, with their label keys; any other type shows as it came. */
export const AUDIT_TYPES = [
  { type: 'receive', labelKey: 'audit.types.receive' },
  { type: 'lot.update', labelKey: 'audit.types.lotUpdate' },
  { type: 'lot.writeoff', labelKey: 'audit.types.lotWriteoff' },
  { type: 'lot.delete', labelKey: 'audit.types.lotDelete' },
  { type: 'bean.upsert', labelKey: 'audit.types.beanUpsert' },
  { type: 'supplier.upsert', labelKey: 'audit.types.supplierUpsert' },
  { type: 'schedule.create', labelKey: 'audit.types.scheduleCreate' },
  { type: 'schedule.weighed_out', labelKey: 'audit.types.scheduleWeighedOut' },
] as const

function firstMeta(): AuditMeta {
  return { current_page: 1, last_page: 1, per_page: AUDIT_PER_PAGE, total: 0 }
}

const rows = shallowRef<AuditEntry[]>([])
const meta = shallowRef<AuditMeta>(firstMeta())
const page = ref(1)
const eventType = ref<string | null>(null)
const loading = ref(false)
/** Entries of the page on screen that could not be read. */
const skipped = ref(0)
// Only the newest load may fill the table: an older reply would show another filter or page.
let latest = 0

registerStoreReset(() => {
  rows.value = []
  meta.value = firstMeta()
  page.value = 1
  eventType.value = null
  loading.value = false
  skipped.value = 0
  latest++
})

function pageOf(reply: unknown): { rows: AuditEntry[]; skipped: number; meta: AuditMeta } | null {
  if (typeof reply !== 'object' || reply === null) return null
  const { data, meta } = reply as { data?: unknown; meta?: unknown }
  if (!Array.isArray(data) || typeof meta !== 'object' || meta === null) return null
  const checked = readEach(data, readAuditEntry)
  return {
    rows: checked.rows as unknown as AuditEntry[],
    skipped: checked.skipped,
    meta: meta as AuditMeta,
  }
}

async function load(wanted: number): Promise<void> {
  if (!useConnection().isConnected.value) return
  const mine = ++latest
  loading.value = true
  const query = new URLSearchParams({ page: String(wanted), per_page: String(AUDIT_PER_PAGE) })
  if (eventType.value) query.set('event_type', eventType.value)
  const reply = await useBridgeClient().request(`${AUDIT_PATH}?${query.toString()}`)
  if (mine !== latest) return
  const found = reply.ok ? pageOf(reply.data) : null
  if (found) {
    rows.value = found.rows
    skipped.value = found.skipped
    meta.value = found.meta
    page.value = found.meta.current_page
  }
  loading.value = false
}

function setEventType(type: string | null): Promise<void> {
  eventType.value = type || null
  return load(1)
}

const store = {
  rows: readonly(rows),
  meta: readonly(meta),
  page: readonly(page),
  eventType: readonly(eventType),
  loading: readonly(loading),
  skipped: readonly(skipped),
  load,
  setEventType,
}

export function useAuditLog(): typeof store {
  return store
}
