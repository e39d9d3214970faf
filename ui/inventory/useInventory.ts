// The page's store of the local inventory: the mirror's lists and the queued outbox rows, the
// tenant's inventory pulled into the mirror, one helper per local change, and the outbox
// processor with what starts its passes.
import { computed, readonly, ref, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { CloudId } from '../bridge'
import { useBridgeClient, useConnection } from '../cloud'
import { followCloud } from '../cloud/followCloud'
import { failureOf, reportSync, STORE_REFUSED } from '../cloud/syncHealth'
import type { SyncFailure } from '../cloud/syncHealth'
import { registerStoreReset } from '../base/storeResets'
import { lotRows, recordRows, replyList } from './cloudRows'
import { byLocalUuid, lotLocalUuidByCloudId, mirror, refreshLocal, refreshOutbox } from './mirror'
import { drainOutbox, holdPasses, passSettled, withPassesHeld } from './outbox'
import {
  createBeanTexts,
  receiveTexts,
  supplierTexts,
  updateBeanTexts,
  writeoffText,
} from './writes'
import type { BeanFields, BeanInput, ReceiveInput, SupplierInput } from './writes'

/** Period of the timer that starts a pass while connected and rows are queued. */
export const DRAIN_INTERVAL_MS = 60_000

/** The native answer when a lot asked to be discarded has reached the cloud meanwhile. */
export const LOT_ALREADY_SYNCED = 'Lot has already synced; cloud-side delete is required'

const BRIDGE = '/api/bridge'

const isLoading = ref(false)
const syncError = shallowRef<SyncFailure | null>(null)
/** Records of the last pull that could not be read. */
const skipped = ref(0)

let started = false
let stopFollowing: (() => void) | null = null
let timer: ReturnType<typeof setInterval> | null = null
let refreshing: Promise<void> | null = null
let refreshAgain: Promise<void> | null = null

function onVisibility(): void {
  if (document.visibilityState === 'visible') void drainOutbox()
}

function startTriggers(): void {
  if (timer === null) {
    timer = setInterval(() => {
      if (mirror.outbox.value.length > 0) void drainOutbox()
    }, DRAIN_INTERVAL_MS)
  }
  document.addEventListener('visibilitychange', onVisibility)
}

function stopTriggers(): void {
  if (timer !== null) clearInterval(timer)
  timer = null
  document.removeEventListener('visibilitychange', onVisibility)
}

registerStoreReset(() => {
  stopFollowing?.()
  stopFollowing = null
  stopTriggers()
  started = false
  isLoading.value = false
  syncError.value = null
  skipped.value = 0
  refreshing = null
  refreshAgain = null
})

function connected(): boolean {
  return useConnection().isConnected.value
}

function messageOf(error: unknown): string {
  if (typeof error === 'string') return error
  return error instanceof Error ? error.message : String(error)
}

type UpsertCommand =
  | 'inventory_upsert_beans'
  | 'inventory_upsert_warehouse_locations'
  | 'inventory_upsert_suppliers'
  | 'inventory_upsert_dry_inventory'

async function pullFromCloud(): Promise<void> {
  isLoading.value = true
  syncError.value = null
  const failures: SyncFailure[] = []
  try {
    const client = useBridgeClient()
    const replies = await Promise.all([
      client.request(`${BRIDGE}/beans`),
      client.request(`${BRIDGE}/suppliers`),
      client.request(`${BRIDGE}/warehouse-locations`),
      client.request(`${BRIDGE}/greens`),
    ])
    for (const reply of replies) if (!reply.ok) failures.push(failureOf(reply.error))

    const now = Date.now()
    const [beans, suppliers, locations, greens] = replies
    const upserts: [string, UpsertCommand, typeof beans][] = [
      ['beans', 'inventory_upsert_beans', beans],
      ['locations', 'inventory_upsert_warehouse_locations', locations],
      ['suppliers', 'inventory_upsert_suppliers', suppliers],
      ['greens', 'inventory_upsert_dry_inventory', greens],
    ]
    let unread = 0
    for (const [name, command, reply] of upserts) {
      if (!reply.ok) continue
      const items = replyList(reply.data)
      const checked = name === 'greens' ? lotRows(items, now) : recordRows(items, now)
      unread += checked.skipped
      try {
        await invoke(command, { rows: checked.rows })
      } catch (error) {
        console.warn(`[inventory] ${name} upsert failed`, error)
        failures.push(STORE_REFUSED)
      }
    }
    skipped.value = unread
    await refreshLocal()
  } catch (error) {
    console.warn('[inventory] pull failed', error)
    failures.push(STORE_REFUSED)
  } finally {
    // One sentence: the lists of one pull fail for the same reason.
    syncError.value = failures[0] ?? null
    reportSync('inventory', syncError.value)
    isLoading.value = false
  }
}

/**
 * Pulls the tenant's inventory into the mirror, then reloads. Asked for while one runs, it runs
 * once more after it (however often it was asked), and the caller waits for that one.
 */
function refreshFromCloud(): Promise<void> {
  if (!isInsideShell() || !connected()) return Promise.resolve()
  if (!refreshing) {
    const current = pullFromCloud().finally(() => {
      if (refreshing === current) refreshing = null
    })
    refreshing = current
    return current
  }
  refreshAgain ??= refreshing.then(() => {
    refreshAgain = null
    return refreshFromCloud()
  })
  return refreshAgain
}

async function refresh(): Promise<void> {
  if (!isInsideShell()) return
  await refreshFromCloud()
  await refreshLocal()
}

/** Reload, then a pass that is not waited for: the end of every write that queues an event. */
async function afterQueued(): Promise<void> {
  await refreshLocal()
  void drainOutbox()
}

async function receive(input: ReceiveInput) {
  if (!isInsideShell()) return null
  const texts = receiveTexts(input)
  const result = await invoke('inventory_receive_local', {
    lotData: texts.data,
    outboxPayload: texts.outbox,
  })
  await afterQueued()
  return result
}

async function createSupplier(input: SupplierInput) {
  if (!isInsideShell()) return null
  const texts = supplierTexts(input)
  if (!texts) return null
  const result = await invoke('inventory_suppliers_create_local', {
    supplierData: texts.data,
    outboxPayload: texts.outbox,
  })
  await afterQueued()
  return result
}

async function createBean(input: BeanInput) {
  if (!isInsideShell()) return null
  const texts = createBeanTexts(input)
  const result = await invoke('inventory_beans_create_local', {
    beanData: texts.data,
    outboxPayload: texts.outbox,
  })
  await afterQueued()
  return result
}

async function updateBean(beanLocalUuid: string, beanCloudId: CloudId | null, fields: BeanFields) {
  if (!isInsideShell()) return null
  const texts = updateBeanTexts(beanCloudId ?? null, fields)
  const result = await invoke('inventory_beans_update_local', {
    beanLocalUuid,
    patchJson: texts.data,
    outboxPayload: texts.outbox,
  })
  await afterQueued()
  return result
}

async function lotUpdate(lotLocalUuid: string, patch: Record<string, unknown>): Promise<void> {
  if (!isInsideShell()) return
  const text = JSON.stringify(patch)
  await invoke('inventory_lot_update_local', { lotLocalUuid, patchJson: text, outboxPayload: text })
  await afterQueued()
}

async function lotWriteoff(lotLocalUuid: string, grams: number, reason?: string | null) {
  if (!isInsideShell()) return
  await invoke('inventory_lot_writeoff_local', {
    lotLocalUuid,
    weightGrams: grams,
    outboxPayload: writeoffText(grams, reason),
  })
  await afterQueued()
}

async function queueLotDelete(lotLocalUuid: string, lotId: CloudId): Promise<void> {
  await invoke('inventory_lot_delete_local', {
    lotLocalUuid,
    outboxPayload: JSON.stringify({ lot_id: lotId }),
  })
  await afterQueued()
}

/**
 * A lot the cloud knows is deleted there through the outbox; one it never saw is removed here
 * with its queued events, unless it reached the cloud meanwhile.
 */
async function lotDelete(lotLocalUuid: string): Promise<void> {
  if (!isInsideShell()) return
  const known = byLocalUuid(mirror.lots.value, lotLocalUuid)?.id ?? null
  if (known !== null) return queueLotDelete(lotLocalUuid, known)
  try {
    await invoke('inventory_lot_discard_local', { lotLocalUuid })
  } catch (error) {
    if (messageOf(error) !== LOT_ALREADY_SYNCED) throw error
    await refreshLocal()
    const synced = byLocalUuid(mirror.lots.value, lotLocalUuid)?.id ?? null
    if (synced === null) throw error
    return queueLotDelete(lotLocalUuid, synced)
  }
  await refreshLocal()
}

async function depleteLotLocal(lotLocalUuid: string, grams: number): Promise<void> {
  if (!isInsideShell() || !(grams > 0)) return
  await invoke('inventory_lot_deplete_local', { lotLocalUuid, weightGrams: grams })
  await refreshLocal()
}

async function setLotStatusLocal(lotLocalUuid: string, status: string | null): Promise<void> {
  if (!isInsideShell()) return
  await invoke('inventory_lot_set_status_local', { lotLocalUuid, status })
  await refreshLocal()
}

/** The tenant tables whose change notices make the mirror pull again. */
export const INVENTORY_TABLES = [
  'ext_kalvetra_beans',
  'ext_kalvetra_dry_inventory',
  'ext_kalvetra_warehouse_locations',
  'ext_contacts',
] as const

function start(): void {
  started = true
  void refreshLocal()
  stopFollowing = followCloud({
    pull: refreshFromCloud,
    tables: INVENTORY_TABLES,
    reconnect: true,
    connected: () => {
      void refreshFromCloud()
      void drainOutbox()
      startTriggers()
    },
    disconnected: stopTriggers,
  })
}

const store = {
  beans: computed(() => mirror.beans.value),
  suppliers: computed(() => mirror.suppliers.value.filter((r) => !r.data.archived_at)),
  locations: computed(() => mirror.locations.value.filter((r) => r.data.is_active !== false)),
  lots: computed(() => mirror.lots.value),
  outbox: computed(() => mirror.outbox.value),
  isLoading: readonly(isLoading),
  syncError: readonly(syncError),
  skipped: readonly(skipped),
  refresh,
  refreshLocal,
  receive,
  createSupplier,
  createBean,
  updateBean,
  lotUpdate,
  lotWriteoff,
  lotDelete,
  lotLocalUuidByCloudId,
  depleteLotLocal,
  setLotStatusLocal,
  drainOutbox,
  holdPasses,
  passSettled,
  withPassesHeld,
}

export type InventoryStore = typeof store

export function useInventory(): InventoryStore {
  if (!started) start()
  return store
}

/** What the green-coffee dialogs use of the store. */
export function useBeanCatalogue() {
  const inventory = useInventory()
  return {
    beans: inventory.beans,
    isLoading: inventory.isLoading,
    refresh: inventory.refresh,
    create: inventory.createBean,
    update: inventory.updateBean,
  }
}

/** Whether this database holds inventory the cloud has not seen; false outside the shell. */
export async function hasLocalInventoryData(): Promise<boolean> {
  if (!isInsideShell()) return false
  return invoke('inventory_has_local_data')
}

/** Empties the inventory, the outbox and the schedules, then reloads. */
export async function wipeLocalInventory(): Promise<void> {
  if (!isInsideShell()) return
  await invoke('inventory_truncate_all')
  await refreshLocal()
}

// The list is reloaded before the pass: offline, held or behind a running pass, the pass does
// not reload it, and the dialog and the pill would go on showing the reset rows as capped.

/** Every queued row gets its attempts back, then one pass, waited for. */
export async function retryAllOutbox(): Promise<void> {
  if (!isInsideShell()) return
  try {
    await invoke('inventory_outbox_reset_attempts')
    await refreshOutbox()
  } catch {
    // the pass still sends what is not capped
  }
  await drainOutbox()
}

/** One queued row gets its attempts back, then one pass, waited for; a failed reset rejects. */
export async function retryOutboxEvent(eventUuid: string): Promise<void> {
  if (!isInsideShell()) return
  await invoke('inventory_outbox_reset_one', { eventUuid })
  await refreshOutbox()
  await drainOutbox()
}
