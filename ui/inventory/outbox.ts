// The outbox processor: the one sender of queued local changes to the tenant. A pass sends the
// queued rows oldest first, one call each, after putting cloud ids in place of local references;
// a row whose reference has no cloud id yet waits for a later pass.
import { invoke, isInsideShell } from '../bridge'
import type { CloudId, OutboxEvent } from '../bridge'
import { isConnectionFailure, useBridgeClient, useConnection } from '../cloud'
import type { BridgeRequestInit } from '../cloud'
import { registerStoreReset } from '../base/storeResets'
import { byLocalUuid, mirror, refreshLocal } from './mirror'
import { asCloudId } from './rows'

/** A row with this many failed attempts is skipped until its attempts are reset. */
export const ATTEMPT_CAP = 5

const BRIDGE = '/api/bridge'

type Payload = Record<string, unknown>

interface Send {
  kind: 'send'
  path: string
  init: BridgeRequestInit
}
interface Defer {
  kind: 'defer'
  what: 'bean' | 'supplier' | 'lot' | 'schedule'
  waitsFor: string
}
interface Fail {
  kind: 'fail'
  error: string
}
type Step = Send | Defer | Fail

let running: Promise<void> | null = null
let holds = 0

registerStoreReset(() => {
  running = null
  holds = 0
})

/** A member holding null counts as absent. */
function given(payload: Payload, member: string): boolean {
  return payload[member] !== undefined && payload[member] !== null
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : String(value)
}

function segment(id: unknown): string {
  return encodeURIComponent(text(id))
}

function post(path: string, body: unknown): Send {
  return { kind: 'send', path, init: { method: 'POST', body: JSON.stringify(body) } }
}

/**
 * The lists a lookup reads. They are reloaded only when a completion of this pass may have
 * written a cloud id into a listed row, which is what a reload before every lookup would show:
 * every row this pass refers to existed when the pass began, so only a completion can give one
 * its id meanwhile.
 */
class PassLists {
  private stale = true
  private idless: Set<string> | null = null

  /** After a completion that gave `localUuid` the cloud id, if its row had none. */
  completed(localUuid: string): void {
    if (this.stale) return
    this.idless ??= new Set(
      [mirror.beans, mirror.suppliers, mirror.locations, mirror.lots].flatMap((list) =>
        list.value.filter((r) => r.id === null).map((r) => r.local_uuid),
      ),
    )
    if (this.idless.has(localUuid)) this.stale = true
  }

  async fresh(): Promise<typeof mirror> {
    if (this.stale) {
      await refreshLocal()
      this.stale = false
      this.idless = null
    }
    return mirror
  }
}

async function resolveLot(
  row: OutboxEvent,
  payload: Payload,
  lists: PassLists,
): Promise<CloudId | Defer | null> {
  if (given(payload, 'lot_id')) return payload.lot_id as CloudId
  if (row.local_uuid === null) return null
  const lot = byLocalUuid((await lists.fresh()).lots.value, row.local_uuid)
  if (lot?.id === null || lot?.id === undefined) {
    return { kind: 'defer', what: 'lot', waitsFor: row.local_uuid }
  }
  payload.lot_id = lot.id
  return lot.id
}

async function lotCloudId(localUuid: string, lists: PassLists): Promise<CloudId | null> {
  return byLocalUuid((await lists.fresh()).lots.value, localUuid)?.id ?? null
}

async function resolveSchedule(payload: Payload): Promise<CloudId | Defer | null> {
  if (given(payload, 'schedule_id')) return payload.schedule_id as CloudId
  if (!given(payload, 'brovika_local_schedule_uuid')) return null
  const localUuid = text(payload.brovika_local_schedule_uuid)
  const id = await invoke('schedules_find_cloud_id_by_local_uuid', { localUuid })
  return id ?? { kind: 'defer', what: 'schedule', waitsFor: localUuid }
}

/** Puts cloud ids in place of the payload's local references and says what to send. */
async function prepare(row: OutboxEvent, payload: Payload, lists: PassLists): Promise<Step> {
  const type = row.event_type
  const whole = (path: string, method = 'POST'): Send => ({
    kind: 'send',
    path,
    init: { method, body: JSON.stringify(payload) },
  })
  switch (type) {
    case 'receive': {
      if (given(payload, 'brovika_local_bean_uuid') && !given(payload, 'bean_id')) {
        const localUuid = text(payload.brovika_local_bean_uuid)
        const bean = byLocalUuid((await lists.fresh()).beans.value, localUuid)
        if (bean?.id === null || bean?.id === undefined) {
          return { kind: 'defer', what: 'bean', waitsFor: localUuid }
        }
        payload.bean_id = bean.id
        delete payload.brovika_local_bean_uuid
      }
      return whole(`${BRIDGE}/inventory/receive`)
    }
    case 'lot.update':
    case 'lot.writeoff':
    case 'lot.delete': {
      const id = await resolveLot(row, payload, lists)
      if (id === null) return { kind: 'fail', error: `Cannot resolve lot_id for ${type}` }
      if (typeof id === 'object') return id
      const path = `${BRIDGE}/inventory/lots/${segment(id)}`
      if (type === 'lot.update') return whole(path, 'PATCH')
      if (type === 'lot.writeoff') return whole(`${path}/writeoff`)
      return whole(path, 'DELETE')
    }
    case 'supplier.upsert':
      return whole(`${BRIDGE}/suppliers`)
    case 'bean.upsert': {
      if (given(payload, 'brovika_local_supplier_uuid') && !given(payload, 'supplier_contact_id')) {
        const localUuid = text(payload.brovika_local_supplier_uuid)
        const supplier = byLocalUuid((await lists.fresh()).suppliers.value, localUuid)
        if (supplier?.id === null || supplier?.id === undefined) {
          return { kind: 'defer', what: 'supplier', waitsFor: localUuid }
        }
        payload.supplier_contact_id = supplier.id
        delete payload.brovika_local_supplier_uuid
      }
      if (!given(payload, 'bean_id') && row.local_uuid !== null) {
        const bean = byLocalUuid((await lists.fresh()).beans.value, row.local_uuid)
        if (bean?.id !== null && bean?.id !== undefined) payload.bean_id = bean.id
      }
      return whole(`${BRIDGE}/beans`)
    }
    case 'coffee_profile.upsert':
      return whole(`${BRIDGE}/coffee-profiles`)
    case 'cupping.upsert':
      return whole(`${BRIDGE}/cuppings`)
    case 'roast.complete':
      return whole(`${BRIDGE}/roasts`)
    case 'schedule.create': {
      if (
        given(payload, 'brovika_local_dry_inventory_uuid') &&
        !given(payload, 'dry_inventory_id')
      ) {
        const localUuid = text(payload.brovika_local_dry_inventory_uuid)
        const id = await lotCloudId(localUuid, lists)
        if (id === null) return { kind: 'defer', what: 'lot', waitsFor: localUuid }
        payload.dry_inventory_id = id
        delete payload.brovika_local_dry_inventory_uuid
      }
      // Each allocation names its own lot, which must be known to the tenant as well.
      if (Array.isArray(payload.allocations)) {
        for (const entry of payload.allocations as unknown[]) {
          if (typeof entry !== 'object' || entry === null) continue
          const allocation = entry as Payload
          if (
            !given(allocation, 'brovika_local_dry_inventory_uuid') ||
            given(allocation, 'dry_inventory_id')
          )
            continue
          const localUuid = text(allocation.brovika_local_dry_inventory_uuid)
          const id = await lotCloudId(localUuid, lists)
          if (id === null) return { kind: 'defer', what: 'lot', waitsFor: localUuid }
          allocation.dry_inventory_id = id
          delete allocation.brovika_local_dry_inventory_uuid
        }
      }
      return whole(`${BRIDGE}/schedules`)
    }
    case 'schedule.weighed_out':
    case 'schedule.weigh_in_roasted':
    case 'schedule.cancel':
    case 'schedule.start': {
      const id = await resolveSchedule(payload)
      if (id === null) return { kind: 'fail', error: `Cannot resolve schedule_id for ${type}` }
      if (typeof id === 'object') return id
      const path = `${BRIDGE}/schedules/${segment(id)}`
      if (type === 'schedule.weighed_out') {
        return post(`${path}/mark-weighed`, { actual_green_kg: payload.actual_green_kg })
      }
      if (type === 'schedule.weigh_in_roasted') {
        return post(`${path}/weigh-in-roasted`, {
          roasted_weight_kg: payload.roasted_weight_kg,
          agtron_whole: payload.agtron_whole ?? null,
          agtron_ground: payload.agtron_ground ?? null,
        })
      }
      if (type === 'schedule.cancel') {
        return { kind: 'send', path: `${path}/cancel`, init: { method: 'POST', body: '{}' } }
      }
      return post(`${path}/start`, {
        instance_uuid: payload.instance_uuid,
        live_session_uuid: payload.live_session_uuid,
        actual_charge_temperature: payload.actual_charge_temperature ?? null,
        brovika_event_uuid: payload.brovika_event_uuid,
      })
    }
    default:
      return { kind: 'fail', error: `Unknown event_type: ${type}` }
  }
}

function members(value: unknown): Payload | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Payload)
    : null
}

/** The new record's cloud id in a reply: `data.lot.id`, else `data.id`. */
export function replyCloudId(body: unknown): CloudId | null {
  const data = members(members(body)?.data)
  const lot = members(data?.lot)
  if (lot && lot.id !== undefined && lot.id !== null) return asCloudId(lot.id)
  return asCloudId(data?.id)
}

function messageOf(error: unknown): string {
  if (typeof error === 'string') return error
  return error instanceof Error ? error.message : String(error)
}

function connected(): boolean {
  return useConnection().isConnected.value
}

async function complete(row: OutboxEvent, cloudId: CloudId | null, resultJson: string) {
  await invoke('inventory_outbox_complete', { eventUuid: row.event_uuid, cloudId, resultJson })
}

/** Sends one row; answers whether the pass goes on. */
async function sendRow(row: OutboxEvent, lists: PassLists): Promise<boolean> {
  let failure: string
  let goOn = true
  try {
    const parsed: unknown = JSON.parse(row.payload)
    const payload = members(parsed)
    if (!payload) throw new Error('the payload is not a JSON object')
    payload.brovika_event_uuid = row.event_uuid
    const step = await prepare(row, payload, lists)
    if (step.kind === 'defer') {
      console.info(
        `[outbox] ${row.event_type} deferred — ${step.what} not synced yet`,
        step.waitsFor,
      )
      return true
    }
    if (step.kind === 'fail') {
      failure = step.error
    } else {
      const reply = await useBridgeClient().request(step.path, step.init)
      if (reply.ok) {
        const cloudId = replyCloudId(reply.data)
        await complete(row, cloudId, JSON.stringify(reply.data))
        if (cloudId !== null && row.local_uuid !== null) lists.completed(row.local_uuid)
        return true
      }
      const { error } = reply
      if (
        row.event_type === 'schedule.start' &&
        error.code === 'server_error' &&
        error.status === 409
      ) {
        // Claimed by another installation: nothing is left to send.
        await complete(row, null, error.body == null ? '{}' : JSON.stringify(error.body))
        return true
      }
      failure = `${error.code}: ${error.message}`
      goOn = !isConnectionFailure(error)
    }
  } catch (error) {
    failure = messageOf(error)
  }
  await invoke('inventory_outbox_fail', { eventUuid: row.event_uuid, error: failure })
  return goOn
}

async function pass(): Promise<void> {
  const rows = await invoke('inventory_outbox_pending')
  const lists = new PassLists()
  for (const row of rows) {
    // Signed out meanwhile: the rest waits for the next connection.
    if (!connected()) break
    if (row.attempts >= ATTEMPT_CAP) continue
    if (!(await sendRow(row, lists))) break
  }
  await refreshLocal()
}

/**
 * One pass over the queued rows. Returns at once outside the desktop shell, while not connected,
 * while passes are held, or when a pass is running (the running one is not waited for).
 */
export async function drainOutbox(): Promise<void> {
  if (!isInsideShell() || !connected() || running || holds > 0) return
  const current = pass()
    .catch((error: unknown) => {
      // A failure to record a failure ends the pass without the final reload.
      console.warn('[outbox] pass ended early:', messageOf(error))
    })
    .finally(() => {
      if (running === current) running = null
    })
  running = current
  await current
}

/** Resolves once no pass is running. */
export async function passSettled(): Promise<void> {
  while (running) await running
}

/**
 * Keeps passes from starting until the returned release is called (once; later calls do
 * nothing). Releasing the last hold starts a pass. A running pass is not stopped.
 */
export function holdPasses(): () => void {
  holds++
  let released = false
  return () => {
    if (released) return
    released = true
    holds = Math.max(0, holds - 1)
    if (holds === 0) void drainOutbox()
  }
}

/**
 * Runs `work` as the only sender: no pass starts while it runs, and it starts only after a
 * running pass has ended.
 */
export async function withPassesHeld<T>(work: () => Promise<T>): Promise<T> {
  const release = holdPasses()
  try {
    await passSettled()
    return await work()
  } finally {
    release()
  }
}
