import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useConnection } from '../cloud'
import { removeFakeShell } from '../testing/fakeShell'
import type { TenantReply } from '../testing/fakeTenant'
import { inventoryPage } from '../testing/inventoryPage'
import { drainOutbox } from './outbox'

let info: ReturnType<typeof vi.spyOn>
beforeEach(() => {
  info = vi.spyOn(console, 'info').mockImplementation(() => undefined)
})
afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

const SUPPLIERS = '/api/bridge/suppliers'

/** A local supplier, a bean of it and a lot of that bean, each queued as created offline. */
function offlineChain(db: Awaited<ReturnType<typeof inventoryPage>>['db']) {
  const supplier = db.addRow('suppliers', { data: { name: 'Kiambu Growers' } })
  db.queue('supplier.upsert', { name: 'Kiambu Growers' }, supplier.local_uuid)
  const bean = db.addRow('beans', { data: { name: 'Kiambu AA' } })
  db.queue(
    'bean.upsert',
    {
      name: 'Kiambu AA',
      supplier_contact_id: null,
      brovika_local_supplier_uuid: supplier.local_uuid,
    },
    bean.local_uuid,
  )
  const lot = db.addRow('dry_inventory', { data: { weight_balance: 60000 } })
  db.queue(
    'receive',
    { bean_id: null, brovika_local_bean_uuid: bean.local_uuid, weight_grams: 60000 },
    lot.local_uuid,
  )
  return { supplier, bean, lot }
}

describe('one pass of the outbox', () => {
  it('sends a supplier, its bean and a lot of the bean in one pass, each with the ids before it', async () => {
    const { db, tenant } = await inventoryPage()
    const { supplier, bean, lot } = offlineChain(db)
    const events = db.outbox.map((e) => e.event_uuid)

    await drainOutbox()

    expect(tenant.writes()).toEqual([
      'POST /api/bridge/suppliers',
      'POST /api/bridge/beans',
      'POST /api/bridge/inventory/receive',
    ])
    // A member holding null counts as absent, so both references are resolved.
    expect(tenant.requests.find((r) => r.path === '/api/bridge/beans')?.text).toBe(
      JSON.stringify({
        name: 'Kiambu AA',
        supplier_contact_id: 500,
        brovika_event_uuid: events[1],
      }),
    )
    expect(tenant.requests.find((r) => r.path.endsWith('/receive'))?.text).toBe(
      JSON.stringify({ bean_id: 501, weight_grams: 60000, brovika_event_uuid: events[2] }),
    )
    expect(db.queued()).toEqual([])
    expect([supplier.id, bean.id, lot.id]).toEqual([500, 501, 502])
    expect(db.event(events[2])?.result).toBe('{"data":{"lot":{"id":502}}}')
  })

  it('holds back the bean and the lot, untried, while their supplier is refused', async () => {
    const { db, tenant } = await inventoryPage()
    const { supplier, bean } = offlineChain(db)
    tenant.on('POST', SUPPLIERS, { status: 422, json: { message: 'The name is taken.' } })

    await drainOutbox()

    expect(tenant.writes()).toEqual(['POST /api/bridge/suppliers'])
    expect(db.queued()).toEqual([
      ['supplier.upsert', 1, 'server_error: HTTP 422'],
      ['bean.upsert', 0, null],
      ['receive', 0, null],
    ])
    expect(info.mock.calls).toEqual([
      ['[outbox] bean.upsert deferred — supplier not synced yet', supplier.local_uuid],
      ['[outbox] receive deferred — bean not synced yet', bean.local_uuid],
    ])
  })

  it.each<[string, TenantReply, string | null]>([
    ['a lost connection', 'drop', 'network_error: Load failed'],
    ['a refused token', { status: 401, json: { message: 'Revoked.' } }, 'invalid_token: Revoked.'],
    ['a tenant that is down', { status: 503, text: 'busy' }, 'server_error: HTTP 503'],
    ['a refused row', { status: 422, json: {} }, null],
  ])('%s at row 2 of 4', async (_, reply, endsWith) => {
    const { db, tenant } = await inventoryPage()
    for (const name of ['A', 'B', 'C', 'D']) db.queue('supplier.upsert', { name })
    let n = 0
    tenant.on('POST', SUPPLIERS, () =>
      ++n === 2 ? reply : { status: 201, json: { data: { id: n } } },
    )

    await drainOutbox()

    if (endsWith !== null) {
      // The whole connection failed: the row being sent has it, the rest keep their attempts.
      expect(tenant.writes()).toHaveLength(2)
      expect(db.queued()).toEqual([
        ['supplier.upsert', 1, endsWith],
        ['supplier.upsert', 0, null],
        ['supplier.upsert', 0, null],
      ])
    } else {
      expect(tenant.writes()).toHaveLength(4)
      expect(db.queued()).toEqual([['supplier.upsert', 1, 'server_error: HTTP 422']])
    }
  })

  it('skips a capped row and records rows it cannot send, going on with the next', async () => {
    const { db, tenant } = await inventoryPage()
    db.queue('supplier.upsert', { name: 'capped' }, null, { attempts: 5, last_error: 'old' })
    db.queue('mystery.thing', {})
    db.queue('receive', '{"bean_id": 3,')
    db.queue('lot.update', { lot_id: null, notes: 'no lot named' })
    db.queue('supplier.upsert', { name: 'sent' })

    await drainOutbox()

    expect(tenant.requests.map((r) => r.body)).toEqual([
      { name: 'sent', brovika_event_uuid: db.outbox[4].event_uuid },
    ])
    const queued = db.queued()
    expect(queued[0]).toEqual(['supplier.upsert', 5, 'old'])
    expect(queued[1]).toEqual(['mystery.thing', 1, 'Unknown event_type: mystery.thing'])
    expect(queued[2][1]).toBe(1)
    expect(queued[2][2]).toMatch(/JSON/)
    expect(queued[3]).toEqual(['lot.update', 1, 'Cannot resolve lot_id for lot.update'])
  })

  it.each([
    [
      'lot.update',
      { lot_id: 'a/b', notes: 'dented' },
      'PATCH /api/bridge/inventory/lots/a%2Fb',
      '{"lot_id":"a/b","notes":"dented","brovika_event_uuid":"#"}',
    ],
    [
      'lot.writeoff',
      { lot_id: 7, weight_grams: 500, reason: null },
      'POST /api/bridge/inventory/lots/7/writeoff',
      '{"lot_id":7,"weight_grams":500,"reason":null,"brovika_event_uuid":"#"}',
    ],
    [
      'lot.delete',
      { lot_id: 7 },
      'DELETE /api/bridge/inventory/lots/7',
      '{"lot_id":7,"brovika_event_uuid":"#"}',
    ],
    [
      'schedule.weighed_out',
      { schedule_id: 9, actual_green_kg: 12.5, note: 'x' },
      'POST /api/bridge/schedules/9/mark-weighed',
      '{"actual_green_kg":12.5}',
    ],
    [
      'schedule.weigh_in_roasted',
      { schedule_id: 9, roasted_weight_kg: 10.2, agtron_whole: 61 },
      'POST /api/bridge/schedules/9/weigh-in-roasted',
      '{"roasted_weight_kg":10.2,"agtron_whole":61,"agtron_ground":null}',
    ],
    [
      'schedule.cancel',
      { schedule_id: 'x y', brovika_local_schedule_uuid: null },
      'POST /api/bridge/schedules/x%20y/cancel',
      '{}',
    ],
    [
      'schedule.start',
      {
        schedule_id: null,
        brovika_local_schedule_uuid: 'sch-1',
        instance_uuid: 'inst-1',
        live_session_uuid: 'sess-1',
        brovika_event_uuid: 'sess-1',
      },
      'POST /api/bridge/schedules/77/start',
      '{"instance_uuid":"inst-1","live_session_uuid":"sess-1","actual_charge_temperature":null,"brovika_event_uuid":"#"}',
    ],
    [
      'roast.complete',
      { brovika_event_uuid: 'sess-1', bean_name: 'Kiambu' },
      'POST /api/bridge/roasts',
      '{"brovika_event_uuid":"#","bean_name":"Kiambu"}',
    ],
    [
      'coffee_profile.upsert',
      { name: 'Light' },
      'POST /api/bridge/coffee-profiles',
      '{"name":"Light","brovika_event_uuid":"#"}',
    ],
    [
      'cupping.upsert',
      { score: 86 },
      'POST /api/bridge/cuppings',
      '{"score":86,"brovika_event_uuid":"#"}',
    ],
  ])('%s goes as %s', async (type, payload, call, body) => {
    const { db, tenant } = await inventoryPage()
    db.schedules.push({ local_uuid: 'sch-1', id: 77 })
    const event = db.queue(type, payload)

    await drainOutbox()

    expect(tenant.writes()).toEqual([call.replace(/^(\w+) /, '$1 ')])
    expect(tenant.requests[0].text).toBe(body.replace('#', event.event_uuid))
    expect(db.queued()).toEqual([])
  })

  it('creates a local schedule and starts it in one pass', async () => {
    const { db, tenant } = await inventoryPage()
    db.schedules.push({ local_uuid: 'sch-1', id: null })
    db.queue('schedule.create', { dry_inventory_id: 11, green_weight_kg: 10 }, 'sch-1')
    db.queue(
      'schedule.start',
      {
        schedule_id: null,
        brovika_local_schedule_uuid: 'sch-1',
        instance_uuid: 'i',
        live_session_uuid: 's',
      },
      's',
    )
    tenant.on('POST', '/api/bridge/schedules', { status: 201, json: { data: { id: 900 } } })

    await drainOutbox()

    expect(tenant.writes()).toEqual([
      'POST /api/bridge/schedules',
      'POST /api/bridge/schedules/900/start',
    ])
    expect(db.queued()).toEqual([])
  })

  it('sends a schedule drawn from several lots once every lot it allocates has a cloud id', async () => {
    const { db, tenant } = await inventoryPage()
    const local = db.addRow('dry_inventory', { data: { weight_balance: 30000 } })
    const payload = {
      dry_inventory_id: 11,
      allocations: [
        { dry_inventory_id: 11, weight_kg: 10 },
        { brovika_local_dry_inventory_uuid: local.local_uuid, weight_kg: 12 },
      ],
    }
    const create = db.queue('schedule.create', payload, 'sch-1')

    await drainOutbox()
    expect(tenant.writes()).toEqual([])
    expect(info).toHaveBeenCalledWith(
      '[outbox] schedule.create deferred — lot not synced yet',
      local.local_uuid,
    )

    // Its receive, queued later, goes first in the next pass and gives the lot its id.
    db.queue('receive', { bean_id: 1, weight_grams: 30000 }, local.local_uuid, { created_at: 0 })
    await drainOutbox()
    expect(tenant.writes()).toEqual([
      'POST /api/bridge/inventory/receive',
      'POST /api/bridge/schedules',
    ])
    expect(tenant.requests[1].text).toBe(
      JSON.stringify({
        dry_inventory_id: 11,
        allocations: [
          { dry_inventory_id: 11, weight_kg: 10 },
          { weight_kg: 12, dry_inventory_id: 500 },
        ],
        brovika_event_uuid: create.event_uuid,
      }),
    )
  })

  it('sends a lot edit queued behind its receive to the lot the receive created', async () => {
    const { db, tenant } = await inventoryPage()
    const lot = db.addRow('dry_inventory', { data: { weight_balance: 1000 } })
    db.queue('receive', { bean_id: 1, weight_grams: 1000 }, lot.local_uuid)
    db.queue('lot.update', { lot_number: 'L-7' }, lot.local_uuid)

    await drainOutbox()

    expect(tenant.writes()).toEqual([
      'POST /api/bridge/inventory/receive',
      'PATCH /api/bridge/inventory/lots/500',
    ])
  })

  it.each([
    [
      { status: 409, json: { error: 'claimed', owner: { name: 'Line 2' } } },
      '{"error":"claimed","owner":{"name":"Line 2"}}',
    ],
    [{ status: 409, text: 'Conflict' }, '{}'],
  ])('completes a schedule start claimed elsewhere (%j)', async (reply, result) => {
    const { db, tenant } = await inventoryPage()
    const start = db.queue('schedule.start', {
      schedule_id: 5,
      instance_uuid: 'i',
      live_session_uuid: 's',
    })
    tenant.on('POST', '/api/bridge/schedules/5/start', reply)

    await drainOutbox()

    expect(db.event(start.event_uuid)).toMatchObject({ attempts: 0, result })
    expect(db.event(start.event_uuid)?.completed_at).not.toBeNull()
  })

  it('returns at once while a pass runs, and stops quietly when the user signs out mid-pass', async () => {
    const { db, tenant } = await inventoryPage()
    for (const name of ['A', 'B', 'C']) db.queue('supplier.upsert', { name })
    const first = tenant.hold('POST', SUPPLIERS)
    const pass = drainOutbox()
    await first.arrived

    await drainOutbox()
    expect(tenant.requests).toHaveLength(1)

    await useConnection().signOut()
    first.release()
    await pass

    // The row in flight is completed; the others wait for the next connection.
    expect(tenant.requests).toHaveLength(1)
    expect(db.queued()).toEqual([
      ['supplier.upsert', 0, null],
      ['supplier.upsert', 0, null],
    ])
  })

  it('does nothing while not connected', async () => {
    const { db, tenant, shell } = await inventoryPage({ connected: false })
    db.queue('supplier.upsert', { name: 'A' })
    await drainOutbox()
    await flushPromises()
    expect(tenant.requests).toEqual([])
    expect(shell.callsOf('inventory_outbox_pending')).toEqual([])
  })
})
