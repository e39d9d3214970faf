import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useConnection } from '../cloud'
import { removeFakeShell } from '../testing/fakeShell'
import { inventoryPage } from '../testing/inventoryPage'
import { drainOutbox, holdPasses, withPassesHeld } from './outbox'
import {
  DRAIN_INTERVAL_MS,
  hasLocalInventoryData,
  retryAllOutbox,
  useInventory,
  wipeLocalInventory,
} from './useInventory'
import type { InventoryStore } from './useInventory'

const NOW = Date.UTC(2026, 2, 1, 23, 30)

// The realtime notices as the stores register for them, fired by the tests.
const realtime = vi.hoisted(() => ({
  tables: new Map<string, (table: string) => void>(),
  reconnects: [] as (() => void)[],
}))
vi.mock('../cloud/useRealtime', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../cloud/useRealtime')>()),
  useRealtime: () => ({
    onScheduleChanged: () => () => undefined,
    onTableChanged: (table: string, callback: (table: string) => void) => {
      realtime.tables.set(table, callback)
      return () => realtime.tables.delete(table)
    },
    onReconnect: (callback: () => void) => {
      realtime.reconnects.push(callback)
      return () => undefined
    },
  }),
}))

beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => undefined)
  realtime.tables.clear()
  realtime.reconnects.length = 0
})
afterEach(() => {
  vi.useRealTimers()
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

async function started(options: { connected?: boolean } = {}) {
  const page = await inventoryPage(options)
  const inventory = useInventory()
  await flushPromises()
  return { ...page, inventory }
}

describe('the local writes', () => {
  type Case = [string, (s: InventoryStore) => Promise<unknown>, string, Record<string, unknown>]
  const cases: Case[] = [
    [
      'receive with every field',
      (s) =>
        s.receive({
          bean_id: 3,
          weight_grams: 60000,
          received_date: '2026-02-20',
          warehouse_location_id: 4,
          lot_number: 'L-1',
          notes: '',
        }),
      'inventory_receive_local',
      {
        lotData:
          '{"bean_id":3,"brovika_local_bean_uuid":null,"lot_number":"L-1","received_date":"2026-02-20","warehouse_location_id":4,"notes":"","total_weight":60000,"weight_balance":60000,"total_cost_price":0}',
        outboxPayload:
          '{"bean_id":3,"brovika_local_bean_uuid":null,"weight_grams":60000,"received_date":"2026-02-20","lot_number":"L-1","warehouse_location_id":4,"notes":""}',
      },
    ],
    [
      'receive of a local bean without a date: today in UTC here, none for the cloud',
      (s) => s.receive({ brovika_local_bean_uuid: 'bean-1', weight_grams: 500 }),
      'inventory_receive_local',
      {
        lotData:
          '{"brovika_local_bean_uuid":"bean-1","lot_number":null,"received_date":"2026-03-01","warehouse_location_id":null,"notes":null,"total_weight":500,"weight_balance":500,"total_cost_price":0}',
        outboxPayload:
          '{"brovika_local_bean_uuid":"bean-1","weight_grams":500,"received_date":null,"lot_number":null,"warehouse_location_id":null,"notes":null}',
      },
    ],
    [
      'a supplier named by its company',
      (s) =>
        s.createSupplier({
          company_name: ' Kiambu ',
          office_email: 'o@k.example',
          country: 'Kenya',
        }),
      'inventory_suppliers_create_local',
      {
        supplierData:
          '{"is_supplier":true,"name":"Kiambu","company_name":" Kiambu ","office_email":"o@k.example","office_phone":null,"email":"o@k.example","phone":null,"country":"Kenya","city":null,"county":null,"address":null,"postcode":null,"website":null,"description":null,"archived_at":null}',
        outboxPayload:
          '{"name":"Kiambu","company_name":" Kiambu ","office_email":"o@k.example","office_phone":null,"country":"Kenya","city":null,"county":null,"address":null,"postcode":null,"website":null,"description":null}',
      },
    ],
    [
      'a bean with a coffee code and no process chosen',
      (s) =>
        s.createBean({
          name: 'Kiambu AA',
          country: 'Kenya',
          process: undefined,
          brovika_local_supplier_uuid: 'sup-1',
          batch_prefix: 'KAA',
        }),
      'inventory_beans_create_local',
      {
        beanData:
          '{"name":"Kiambu AA","country":"Kenya","variety":null,"producer":null,"farm_name":null,"altitude_min":null,"altitude_max":null,"harvest_year":null,"sca_score":null,"notes":null,"supplier_contact_id":null,"brovika_local_supplier_uuid":"sup-1","archived_at":null,"batch_prefix":"KAA"}',
        outboxPayload:
          '{"name":"Kiambu AA","country":"Kenya","supplier_contact_id":null,"brovika_local_supplier_uuid":"sup-1","producer":null,"farm_name":null,"variety":null,"process":null,"altitude_min":null,"altitude_max":null,"harvest_year":null,"sca_score":null,"notes":null,"batch_prefix":"KAA"}',
      },
    ],
    [
      'a bean edit that empties the producer',
      (s) =>
        s.updateBean('bean-1', 42, {
          name: 'Kiambu AA',
          country: 'Kenya',
          producer: null,
          altitude_min: 1700,
        }),
      'inventory_beans_update_local',
      {
        beanLocalUuid: 'bean-1',
        patchJson:
          '{"name":"Kiambu AA","country":"Kenya","process":null,"variety":null,"producer":null,"farm_name":null,"altitude_min":1700,"altitude_max":null,"harvest_year":null,"sca_score":null,"notes":null,"supplier_contact_id":null,"brovika_local_supplier_uuid":null}',
        outboxPayload:
          '{"bean_id":42,"name":"Kiambu AA","country":"Kenya","supplier_contact_id":null,"brovika_local_supplier_uuid":null,"producer":null,"farm_name":null,"variety":null,"process":null,"altitude_min":1700,"altitude_max":null,"harvest_year":null,"sca_score":null,"notes":null}',
      },
    ],
    [
      'a lot edit',
      (s) => s.lotUpdate('lot-1', { lot_number: 'L-2', notes: null }),
      'inventory_lot_update_local',
      {
        lotLocalUuid: 'lot-1',
        patchJson: '{"lot_number":"L-2","notes":null}',
        outboxPayload: '{"lot_number":"L-2","notes":null}',
      },
    ],
    [
      'a write-off without a reason',
      (s) => s.lotWriteoff('lot-1', 1500),
      'inventory_lot_writeoff_local',
      {
        lotLocalUuid: 'lot-1',
        weightGrams: 1500,
        outboxPayload: '{"weight_grams":1500,"reason":null}',
      },
    ],
    [
      'deleting a lot the cloud knows',
      (s) => s.lotDelete('lot-1'),
      'inventory_lot_delete_local',
      { lotLocalUuid: 'lot-1', outboxPayload: '{"lot_id":42}' },
    ],
  ]

  it.each(cases)('%s', async (_, write, command, args) => {
    vi.useFakeTimers({ toFake: ['Date'] })
    vi.setSystemTime(NOW)
    const { db, shell, inventory } = await started({ connected: false })
    db.addRow('beans', { local_uuid: 'bean-1', id: 42, data: {} })
    db.addRow('dry_inventory', { local_uuid: 'lot-1', id: 42, data: { weight_balance: 9000 } })
    await inventory.refreshLocal()

    await write(inventory)

    expect(shell.callsOf(command)).toEqual([args])
    // Each write ends with the lists reloaded, its event among them.
    expect(inventory.outbox.value.map((e) => e.payload)).toEqual([args.outboxPayload])
  })

  it('a supplier without a name is not stored; a refused write rejects with the native text', async () => {
    const { shell, inventory } = await started({ connected: false })
    expect(await inventory.createSupplier({ name: '  ', company_name: 'Kiambu' })).toBeNull()
    expect(shell.callsOf('inventory_suppliers_create_local')).toEqual([])
    await expect(inventory.updateBean('nobody', null, { name: 'X' })).rejects.toBe('Bean not found')
  })

  it('deleting a lot the cloud never saw discards it with its queued events', async () => {
    const { db, shell, inventory } = await started({ connected: false })
    const receipt = await inventory.receive({ bean_id: 3, weight_grams: 1000 })
    const lot = receipt?.lot_local_uuid ?? ''
    await inventory.lotWriteoff(lot, 200)
    expect(db.queued().map((q) => q[0])).toEqual(['receive', 'lot.writeoff'])

    await inventory.lotDelete(lot)

    expect(shell.callsOf('inventory_lot_delete_local')).toEqual([])
    expect(db.find('dry_inventory', lot)).toBeUndefined()
    expect(db.queued()).toEqual([])
    expect(inventory.lots.value).toEqual([])
    expect(inventory.outbox.value).toEqual([])
  })

  it('deleting a lot that reached the cloud since the last reload queues its deletion there', async () => {
    const { db, shell, inventory } = await started({ connected: false })
    const row = db.addRow('dry_inventory', { data: { weight_balance: 1000 } })
    await inventory.refreshLocal()
    row.id = 42

    await inventory.lotDelete(row.local_uuid)

    expect(shell.callsOf('inventory_lot_delete_local')).toEqual([
      { lotLocalUuid: row.local_uuid, outboxPayload: '{"lot_id":42}' },
    ])
    expect(db.queued().map((q) => q[0])).toEqual(['lot.delete'])
  })

  it('finds a lot by a cloud id given as text, and leaves a lot alone for 0 g', async () => {
    const { db, shell, inventory } = await started({ connected: false })
    db.addRow('dry_inventory', { local_uuid: 'lot-42', id: '42', data: {} })
    await inventory.refreshLocal()
    expect(inventory.lotLocalUuidByCloudId('42')).toBe('lot-42')
    expect(inventory.lotLocalUuidByCloudId(42)).toBe('lot-42')
    expect(inventory.lotLocalUuidByCloudId('042 ')).toBe('lot-42')
    expect(inventory.lotLocalUuidByCloudId(null)).toBeNull()
    expect(inventory.lotLocalUuidByCloudId('43')).toBeNull()

    await inventory.depleteLotLocal('lot-42', 0)
    await inventory.setLotStatusLocal('lot-42', 'roasting')
    expect(shell.callsOf('inventory_lot_deplete_local')).toEqual([])
    expect(inventory.lots.value[0].data.roast_status).toBe('roasting')
  })
})

describe('the cloud refresh', () => {
  const stamp = '2026-03-02T08:15:00.000000Z'
  const stampMs = Date.UTC(2026, 2, 2, 8, 15)

  it('mirrors what the tenant lists and names what failed', async () => {
    vi.useFakeTimers({ toFake: ['Date'] })
    vi.setSystemTime(NOW)
    const { db, shell, tenant } = await inventoryPage()
    tenant.lists.beans = [
      {
        id: 1,
        data: { name: 'Kiambu AA' },
        created_at: stamp,
        updated_at: stamp,
        deleted_at: null,
      },
      {
        id: '2',
        data: { name: 'Huila' },
        updated_at: 'not a time',
        deleted_at: '2026-03-01T00:00:00+01:00',
      },
    ]
    tenant.on('GET', '/api/bridge/suppliers', 'drop')
    tenant.lists['warehouse-locations'] = [
      { id: 4, data: { name: 'Rack A', is_active: false }, created_at: stamp, updated_at: stamp },
      { id: 5, data: { name: 'Rack B' }, created_at: stamp, updated_at: stamp },
    ]
    tenant.lists.greens = [
      { lot_id: 11, bean_id: 1, lot_number: 'K-1', warehouse_location_id: 5, available_kg: 58.5 },
      { lot_id: 12, bean_id: 1, available_kg: null, bean_name: 'Kiambu AA' },
    ]

    const inventory = useInventory()
    await flushPromises()

    expect(shell.callsOf('inventory_upsert_beans')).toEqual([
      {
        rows: [
          {
            id: 1,
            data: '{"name":"Kiambu AA"}',
            created_at: stampMs,
            updated_at: stampMs,
            deleted_at: null,
          },
          {
            id: '2',
            data: '{"name":"Huila"}',
            created_at: NOW,
            updated_at: NOW,
            deleted_at: Date.UTC(2026, 1, 28, 23),
          },
        ],
      },
    ])
    expect(shell.callsOf('inventory_upsert_suppliers')).toEqual([])
    expect(shell.callsOf('inventory_upsert_dry_inventory')).toEqual([
      {
        rows: [
          {
            id: 11,
            data: '{"bean_id":1,"lot_number":"K-1","warehouse_location_id":5,"weight_balance":58500,"total_weight":58500}',
            created_at: NOW,
            updated_at: NOW,
            deleted_at: null,
          },
          {
            id: 12,
            data: '{"bean_id":1,"lot_number":null,"warehouse_location_id":null}',
            created_at: NOW,
            updated_at: NOW,
            deleted_at: null,
          },
        ],
      },
    ])
    expect(inventory.syncError.value).toEqual({ key: 'syncErrors.network', params: {} })
    expect(inventory.isLoading.value).toBe(false)
    // The deleted bean and the inactive location stay in the mirror but are not shown.
    expect(inventory.beans.value.map((b) => b.data.name)).toEqual(['Kiambu AA'])
    expect(inventory.locations.value.map((l) => l.data.name)).toEqual(['Rack B'])
    expect(db.tables.warehouse_locations).toHaveLength(2)
    expect(inventory.lots.value).toHaveLength(2)
  })

  it('goes on past an upsert the database refuses and adds it to the failures', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined)
    const { db, shell, tenant } = await inventoryPage()
    tenant.lists.suppliers = [
      {
        id: 3,
        data: { name: 'Old Farm', archived_at: stamp },
        created_at: stamp,
        updated_at: stamp,
      },
      {
        id: 6,
        data: { name: 'New Farm', archived_at: null },
        created_at: stamp,
        updated_at: stamp,
      },
    ]
    tenant.on('GET', '/api/bridge/greens', { status: 503, text: 'busy' })
    db.failing.set('inventory_upsert_beans', 'inserting mirrored row')
    db.failing.set('inventory_beans_list', 'preparing list query')

    const inventory = useInventory()
    await flushPromises()

    // The first failure tells the screen why; the refusal still keeps the other lists going.
    expect(inventory.syncError.value).toEqual({ key: 'syncErrors.server', params: { status: 503 } })
    expect(shell.callsOf('inventory_upsert_suppliers')).toHaveLength(1)
    expect(inventory.suppliers.value.map((s) => s.data.name)).toEqual(['New Farm'])
    expect(warn).toHaveBeenCalledWith('[inventory] beans upsert failed', 'inserting mirrored row')
    expect(warn).toHaveBeenCalledWith(
      '[useInventory] inventory_beans_list unavailable, using fallback',
    )
  })

  it('runs once more after a running refresh however often it is asked for meanwhile', async () => {
    const { tenant } = await inventoryPage()
    const first = tenant.hold('GET', '/api/bridge/beans', { status: 200, json: { data: [] } })
    const inventory = useInventory()
    await first.arrived
    tenant.lists.beans = [{ id: 9, data: { name: 'Late' }, created_at: stamp, updated_at: stamp }]
    const asked = [inventory.refresh(), inventory.refresh()]
    first.release()
    await Promise.all(asked)

    expect(tenant.requests.filter((r) => r.path === '/api/bridge/beans')).toHaveLength(2)
    expect(inventory.beans.value.map((b) => b.data.name)).toEqual(['Late'])
  })
  it('pulls again on a change notice of an inventory table or a reconnect, while connected', async () => {
    const { tenant } = await started()
    const pulls = () => tenant.requests.filter((r) => r.path === '/api/bridge/greens').length
    expect(pulls()).toBe(1)
    expect([...realtime.tables.keys()].sort()).toEqual([
      'ext_contacts',
      'ext_kalvetra_beans',
      'ext_kalvetra_dry_inventory',
      'ext_kalvetra_warehouse_locations',
    ])

    tenant.lists.greens = [{ lot_id: 11, bean_id: 1, available_kg: 2 }]
    realtime.tables.get('ext_kalvetra_dry_inventory')?.('ext_kalvetra_dry_inventory')
    await flushPromises()
    expect(pulls()).toBe(2)
    expect(useInventory().lots.value.map((l) => l.data.weight_balance)).toEqual([2000])
    for (const reconnected of realtime.reconnects) reconnected()
    await flushPromises()
    expect(pulls()).toBe(3)

    await useConnection().signOut()
    realtime.tables.get('ext_contacts')?.('ext_contacts')
    for (const reconnected of realtime.reconnects) reconnected()
    await flushPromises()
    expect(pulls()).toBe(3)
  })
})

describe('what starts a pass', () => {
  it('connecting, a queued write, the timer while rows are listed, and the window shown', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] })
    const { db, tenant, inventory } = await started()
    db.queue('supplier.upsert', { name: 'queued behind the store' })

    // The timer looks at the list as last loaded, which is still empty.
    await vi.advanceTimersByTimeAsync(DRAIN_INTERVAL_MS)
    expect(tenant.writes()).toEqual([])
    await inventory.refreshLocal()
    await vi.advanceTimersByTimeAsync(DRAIN_INTERVAL_MS)
    expect(tenant.writes()).toEqual(['POST /api/bridge/suppliers'])

    await inventory.createBean({ name: 'Kiambu AA', country: 'Kenya' })
    await flushPromises()
    expect(tenant.writes()).toEqual(['POST /api/bridge/suppliers', 'POST /api/bridge/beans'])

    db.queue('supplier.upsert', { name: 'shown' })
    document.dispatchEvent(new Event('visibilitychange'))
    await flushPromises()
    expect(tenant.writes()).toHaveLength(3)

    // Signed out: neither the timer nor the window starts a pass.
    await useConnection().signOut()
    await flushPromises()
    db.queue('supplier.upsert', { name: 'after sign-out' })
    await inventory.refreshLocal()
    await vi.advanceTimersByTimeAsync(DRAIN_INTERVAL_MS)
    document.dispatchEvent(new Event('visibilitychange'))
    await flushPromises()
    expect(tenant.writes()).toHaveLength(3)
    expect(vi.getTimerCount()).toBe(0)
  })

  it('sends the rows queued before connecting once the store starts connected', async () => {
    const { db, tenant } = await inventoryPage()
    db.queue('cupping.upsert', { score: 86 })
    useInventory()
    await flushPromises()
    expect(tenant.writes()).toEqual(['POST /api/bridge/cuppings'])
  })

  it('a hold keeps every pass back until released; releasing starts one', async () => {
    const { db, tenant, inventory } = await started()
    const release = holdPasses()
    const second = holdPasses()
    await inventory.receive({ bean_id: 3, weight_grams: 1000 })
    await drainOutbox()
    await retryAllOutbox()
    expect(tenant.writes()).toEqual([])

    release()
    release()
    await flushPromises()
    expect(tenant.writes()).toEqual([])
    second()
    await flushPromises()
    expect(tenant.writes()).toEqual(['POST /api/bridge/inventory/receive'])
    expect(db.queued()).toEqual([])
  })

  it('work held as the one sender waits for a running pass and keeps others out', async () => {
    const { db, tenant } = await started()
    db.queue('supplier.upsert', { name: 'A' })
    db.queue('supplier.upsert', { name: 'B' })
    const first = tenant.hold('POST', '/api/bridge/suppliers')
    const pass = drainOutbox()
    await first.arrived

    const order: string[] = []
    const held = withPassesHeld(async () => {
      order.push(`work after ${tenant.requests.filter((r) => r.method === 'POST').length} sent`)
      await drainOutbox()
      await wipeLocalInventory()
      order.push('wiped')
    })
    await flushPromises()
    expect(order).toEqual([])
    first.release()
    await pass
    await held
    await flushPromises()

    expect(order).toEqual(['work after 2 sent', 'wiped'])
    // Nothing the work removed reached the tenant afterwards.
    expect(tenant.writes()).toHaveLength(2)
    expect(await hasLocalInventoryData()).toBe(false)
  })

  it('retry all gives capped rows their attempts back and sends them', async () => {
    const { db, tenant } = await started()
    db.queue('supplier.upsert', { name: 'A' }, null, {
      attempts: 5,
      last_error: 'server_error: HTTP 500',
    })
    await drainOutbox()
    expect(tenant.writes()).toEqual([])
    await retryAllOutbox()
    expect(tenant.writes()).toEqual(['POST /api/bridge/suppliers'])
    expect(db.queued()).toEqual([])
  })
})
