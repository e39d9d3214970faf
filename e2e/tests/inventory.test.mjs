import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'

describe('the inventory from the page', () => {
  const shared = sharedApp()

  const ok = (cmd, args) => shared.app.call(cmd, args)

  test('a lot received and written off is sent, completed and listed with its cloud id', async () => {
    const receipt = await ok('inventory_receive_local', {
      lotData: JSON.stringify({ weight_balance: 20000, total_weight: 20000 }),
      outboxPayload: JSON.stringify({ bean_id: 3, quantity: 20000 }),
    })
    assert.deepEqual(Object.keys(receipt), ['lot_local_uuid', 'brovika_event_uuid'])
    assert.match(
      receipt.lot_local_uuid,
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    )

    const writeoff = await ok('inventory_lot_writeoff_local', {
      lotLocalUuid: receipt.lot_local_uuid,
      weightGrams: 1500,
      outboxPayload: JSON.stringify({ quantity: 1500 }),
    })
    const pending = await ok('inventory_outbox_pending')
    assert.deepEqual(
      pending.map((e) => [e.event_uuid, e.event_type, e.local_uuid]),
      [
        [receipt.brovika_event_uuid, 'receive', receipt.lot_local_uuid],
        [writeoff.brovika_event_uuid, 'lot.writeoff', receipt.lot_local_uuid],
      ],
    )

    assert.equal(
      await ok('inventory_outbox_complete', {
        eventUuid: receipt.brovika_event_uuid,
        cloudId: '42',
        resultJson: JSON.stringify({ ok: true, data: { lot: { id: 42 } } }),
      }),
      null,
    )
    const lots = await ok('inventory_dry_inventory_list')
    assert.equal(lots.length, 1)
    assert.equal(lots[0].id, 42)
    assert.equal(lots[0].sync_status, 'synced')
    assert.equal(lots[0].data, '{"total_weight":20000,"weight_balance":18500.0}')
    assert.equal(JSON.parse(lots[0].data).weight_balance, 18500)
    assert.deepEqual(
      (await ok('inventory_outbox_pending')).map((e) => e.event_type),
      ['lot.writeoff'],
    )
  })

  test('pulled rows in object and array form are listed, and a float time is refused', async () => {
    assert.equal(
      await ok('inventory_upsert_suppliers', {
        rows: [
          { id: 5, data: '{"name":"Kiambu"}', created_at: 1000, updated_at: 1001 },
          [6, '{"name":"Sidamo"}', 2000, 2001, null],
        ],
      }),
      null,
    )
    const listed = await ok('inventory_suppliers_list')
    assert.deepEqual(
      listed.map((r) => [r.id, r.data, r.sync_status, r.created_at]),
      [
        [6, '{"name":"Sidamo"}', 'synced', 2000],
        [5, '{"name":"Kiambu"}', 'synced', 1000],
      ],
    )

    const refused = await shared.app.invoke('inventory_upsert_beans', {
      rows: [{ id: 1, data: '{}', created_at: 1.5, updated_at: 1 }],
    })
    assert.equal(refused.ok, false)
    assert.equal(
      refused.error,
      'invalid args `rows` for command `inventory_upsert_beans`: invalid type: floating point `1.5`, expected i64',
    )
    assert.deepEqual(await ok('inventory_beans_list'), [])
  })
})
