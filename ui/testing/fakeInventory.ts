// The native inventory, outbox and local-schedule lookups kept in memory, for the fake shell's
// `commands`: ids stored as the database stores them (a text that spells an integer becomes that
// integer), cloud ids written back on completion, and a switch to make any command fail with a
// given text.
import type { CloudId, MirrorRow, OutboxEvent } from '../bridge'

type Table = 'beans' | 'suppliers' | 'warehouse_locations' | 'dry_inventory'

interface StoredRow extends MirrorRow {
  status?: string
}

export interface FakeSchedule {
  local_uuid: string
  id: CloudId | null
}

function storedId(id: CloudId | null | undefined): CloudId | null {
  if (id === null || id === undefined) return null
  return typeof id === 'string' && /^[+-]?\d+$/.test(id.trim()) ? Number(id) : id
}

export function createFakeInventory() {
  let clock = 1_000
  let uuids = 0
  const tick = () => ++clock
  const uuid = (kind: string) => `${kind}-${String(++uuids).padStart(4, '0')}`
  const tables: Record<Table, StoredRow[]> = {
    beans: [],
    suppliers: [],
    warehouse_locations: [],
    dry_inventory: [],
  }
  const outbox: OutboxEvent[] = []
  const schedules: FakeSchedule[] = []
  /** Command name → the error text it rejects with. */
  const failing = new Map<string, string>()

  function addRow(
    table: Table,
    row: Partial<Omit<MirrorRow, 'data'>> & { data: unknown },
  ): StoredRow {
    const now = tick()
    const stored: StoredRow = {
      local_uuid: row.local_uuid ?? uuid(table),
      id: storedId(row.id ?? null),
      data: typeof row.data === 'string' ? row.data : JSON.stringify(row.data),
      sync_status: row.sync_status ?? (row.id == null ? 'pending_push' : 'synced'),
      created_at: row.created_at ?? now,
      updated_at: row.updated_at ?? now,
      deleted_at: row.deleted_at ?? null,
    }
    tables[table].push(stored)
    return stored
  }

  function queue(
    type: string,
    payload: unknown,
    localUuid: string | null = null,
    extra: Partial<OutboxEvent> = {},
  ): OutboxEvent {
    const event: OutboxEvent = {
      event_uuid: uuid('event'),
      event_type: type,
      payload: typeof payload === 'string' ? payload : JSON.stringify(payload),
      local_uuid: localUuid,
      created_at: tick(),
      attempts: 0,
      last_error: null,
      completed_at: null,
      result: null,
      ...extra,
    }
    outbox.push(event)
    return event
  }

  const find = (table: Table, localUuid: string) =>
    tables[table].find((r) => r.local_uuid === localUuid)
  const event = (eventUuid: string) => outbox.find((e) => e.event_uuid === eventUuid)
  const list = (table: Table) =>
    tables[table]
      .filter((r) => r.deleted_at === null)
      .sort((a, b) => b.created_at - a.created_at)
      .map((r) => ({ ...r }))
  const pending = () =>
    outbox
      .filter((e) => e.completed_at === null)
      .sort((a, b) => a.created_at - b.created_at)
      .map((e) => ({ ...e }))

  function mergeData(row: StoredRow, patch: Record<string, unknown>) {
    row.data = JSON.stringify({ ...(JSON.parse(row.data) as object), ...patch })
  }

  function balance(row: StoredRow, grams: number) {
    const data = JSON.parse(row.data) as { weight_balance?: number }
    mergeData(row, { weight_balance: Math.max(0, (data.weight_balance ?? 0) - grams) })
  }

  function upsert(table: Table, rows: { id: CloudId; data: string; deleted_at?: number | null }[]) {
    for (const r of rows) {
      const id = storedId(r.id)
      const found = tables[table].find((t) => t.id !== null && t.id === id)
      if (found) {
        Object.assign(found, {
          data: r.data,
          sync_status: 'synced',
          deleted_at: r.deleted_at ?? null,
        })
      } else addRow(table, { id, data: r.data, sync_status: 'synced', deleted_at: r.deleted_at })
    }
    return null
  }

  type Args = Record<string, unknown>
  const s = (a: Args, key: string) => a[key] as string
  const raw: Record<string, (a: Args) => unknown> = {
    inventory_beans_list: () => list('beans'),
    inventory_suppliers_list: () => list('suppliers'),
    inventory_warehouse_locations_list: () => list('warehouse_locations'),
    inventory_dry_inventory_list: () => list('dry_inventory'),
    inventory_outbox_pending: pending,
    inventory_upsert_beans: (a) => upsert('beans', a.rows as never),
    inventory_upsert_suppliers: (a) => upsert('suppliers', a.rows as never),
    inventory_upsert_warehouse_locations: (a) => upsert('warehouse_locations', a.rows as never),
    inventory_upsert_dry_inventory: (a) => upsert('dry_inventory', a.rows as never),
    inventory_has_local_data: () =>
      tables.beans.some((r) => r.sync_status === 'local_only') ||
      tables.dry_inventory.some((r) => r.sync_status === 'local_only') ||
      pending().length > 0,
    inventory_truncate_all: () => {
      for (const t of Object.values(tables)) t.length = 0
      outbox.length = 0
      schedules.length = 0
      return null
    },
    inventory_outbox_complete: (a) => {
      const e = event(s(a, 'eventUuid'))
      if (!e) return null
      Object.assign(e, { completed_at: tick(), result: s(a, 'resultJson'), last_error: null })
      const id = storedId(a.cloudId as CloudId | null)
      if (id === null || e.local_uuid === null) return null
      for (const table of Object.keys(tables) as Table[]) {
        const row = find(table, e.local_uuid)
        if (row && row.id === null && !tables[table].some((r) => r.id === id)) {
          Object.assign(row, { id, sync_status: 'synced' })
        }
      }
      const schedule = schedules.find((r) => r.local_uuid === e.local_uuid)
      if (schedule && schedule.id === null) schedule.id = id
      return null
    },
    inventory_outbox_fail: (a) => {
      const e = event(s(a, 'eventUuid'))
      if (e) Object.assign(e, { attempts: e.attempts + 1, last_error: s(a, 'error') })
      return null
    },
    inventory_outbox_reset_attempts: () => {
      for (const e of outbox) if (e.completed_at === null) e.attempts = 0
      return null
    },
    inventory_outbox_reset_one: (a) => {
      const e = event(s(a, 'eventUuid'))
      if (e && e.completed_at === null) e.attempts = 0
      return null
    },
    inventory_outbox_discard_one: (a) => {
      const e = event(s(a, 'eventUuid'))
      if (e && e.completed_at === null) {
        Object.assign(e, { completed_at: tick(), result: '{"discarded":true}' })
      }
      return null
    },
    inventory_outbox_enqueue_generic: (a) => ({
      brovika_event_uuid: queue(
        s(a, 'eventType'),
        s(a, 'payloadJson'),
        (a.localUuid as string | null) ?? null,
      ).event_uuid,
    }),
    inventory_receive_local: (a) => {
      const lot = addRow('dry_inventory', { data: s(a, 'lotData'), sync_status: 'pending_push' })
      const e = queue('receive', s(a, 'outboxPayload'), lot.local_uuid)
      return { lot_local_uuid: lot.local_uuid, brovika_event_uuid: e.event_uuid }
    },
    inventory_suppliers_create_local: (a) => {
      const row = addRow('suppliers', { data: s(a, 'supplierData'), sync_status: 'pending_push' })
      const e = queue('supplier.upsert', s(a, 'outboxPayload'), row.local_uuid)
      return { local_uuid: row.local_uuid, brovika_event_uuid: e.event_uuid }
    },
    inventory_beans_create_local: (a) => {
      const row = addRow('beans', { data: s(a, 'beanData'), sync_status: 'pending_push' })
      const e = queue('bean.upsert', s(a, 'outboxPayload'), row.local_uuid)
      return { local_uuid: row.local_uuid, brovika_event_uuid: e.event_uuid }
    },
    inventory_beans_update_local: (a) => {
      const row = find('beans', s(a, 'beanLocalUuid'))
      if (!row) throw new Error('Bean not found')
      mergeData(row, JSON.parse(s(a, 'patchJson')) as Record<string, unknown>)
      return {
        brovika_event_uuid: queue('bean.upsert', s(a, 'outboxPayload'), row.local_uuid).event_uuid,
      }
    },
    inventory_lot_update_local: (a) => {
      const row = find('dry_inventory', s(a, 'lotLocalUuid'))
      if (!row) throw new Error('Lot not found')
      mergeData(row, JSON.parse(s(a, 'patchJson')) as Record<string, unknown>)
      return {
        brovika_event_uuid: queue('lot.update', s(a, 'outboxPayload'), row.local_uuid).event_uuid,
      }
    },
    inventory_lot_writeoff_local: (a) => {
      const row = find('dry_inventory', s(a, 'lotLocalUuid'))
      if (!row) throw new Error('Lot not found')
      balance(row, a.weightGrams as number)
      return {
        brovika_event_uuid: queue('lot.writeoff', s(a, 'outboxPayload'), row.local_uuid).event_uuid,
      }
    },
    inventory_lot_deplete_local: (a) => {
      const row = find('dry_inventory', s(a, 'lotLocalUuid'))
      if (!row) throw new Error('Lot not found')
      balance(row, a.weightGrams as number)
      return null
    },
    inventory_lot_set_status_local: (a) => {
      const row = find('dry_inventory', s(a, 'lotLocalUuid'))
      if (row) mergeData(row, { roast_status: a.status ?? undefined })
      return null
    },
    inventory_lot_delete_local: (a) => {
      const row = find('dry_inventory', s(a, 'lotLocalUuid'))
      if (row) row.deleted_at = tick()
      return {
        brovika_event_uuid: queue('lot.delete', s(a, 'outboxPayload'), s(a, 'lotLocalUuid'))
          .event_uuid,
      }
    },
    inventory_lot_discard_local: (a) => {
      const localUuid = s(a, 'lotLocalUuid')
      const row = find('dry_inventory', localUuid)
      if (row && row.id !== null)
        throw new Error('Lot has already synced; cloud-side delete is required')
      tables.dry_inventory = tables.dry_inventory.filter((r) => r.local_uuid !== localUuid)
      for (let i = outbox.length - 1; i >= 0; i--) {
        if (outbox[i].local_uuid === localUuid && outbox[i].completed_at === null)
          outbox.splice(i, 1)
      }
      return null
    },
    schedules_find_cloud_id_by_local_uuid: (a) =>
      schedules.find((r) => r.local_uuid === s(a, 'localUuid'))?.id ?? null,
  }

  // The shell hands a thrown Error's message to the page as the command's error text.
  const commands: Record<string, (a?: Args) => unknown> = {}
  for (const [name, answer] of Object.entries(raw)) {
    commands[name] = (a?: Args) => {
      const text = failing.get(name)
      if (text !== undefined) throw new Error(text)
      return answer(a ?? {})
    }
  }

  return {
    commands,
    tables,
    outbox,
    schedules,
    failing,
    addRow,
    queue,
    find,
    /** Every queued row as [type, attempts, last error]. */
    queued: () => pending().map((e) => [e.event_type, e.attempts, e.last_error] as const),
    event,
  }
}

export type FakeInventory = ReturnType<typeof createFakeInventory>
