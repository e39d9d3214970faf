import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'

describe('local schedules from the page', () => {
  const shared = sharedApp()

  const ok = (cmd, args) => shared.app.call(cmd, args)
  const lotData = async (uuid) =>
    JSON.parse((await ok('inventory_dry_inventory_list')).find((l) => l.local_uuid === uuid).data)

  test('a schedule reserves its green, keeps its target and gives the green back when cancelled', async () => {
    const { lot_local_uuid: lot } = await ok('inventory_receive_local', {
      lotData: JSON.stringify({ weight_balance: 20000, total_weight: 20000 }),
      outboxPayload: JSON.stringify({ quantity: 20000 }),
    })
    const created = await ok('schedules_create_local', {
      input: {
        dry_inventory_id: -5,
        dry_inventory_local_uuid: lot,
        bean_name_snapshot: 'Kiambu',
        green_weight_kg: 12.5,
        scheduled_date: '2024-05-01',
        scheduled_time: '07:30',
      },
      outboxPayload: JSON.stringify({
        green_weight_kg: 12.5,
        brovika_local_dry_inventory_uuid: lot,
      }),
    })
    assert.deepEqual(Object.keys(created), ['schedule', 'event_uuid'])
    assert.equal(created.schedule.local_num, -1001)
    assert.equal(created.schedule.brovika_event_uuid, created.event_uuid)

    const listed = await ok('schedules_list_unsynced')
    assert.deepEqual(
      listed.map((s) => [s.local_num, s.bean_name_snapshot, s.green_weight_kg, s.roast_status]),
      [[-1001, 'Kiambu', 12.5, 'planned']],
    )
    assert.equal((await lotData(lot)).weight_balance, 7500)

    const target = JSON.stringify({ kind: 'roast', localUuid: 'r-1', name: 'Last Monday' })
    assert.equal(
      await ok('schedule_target_set', { scheduleLocalNum: -1001, targetJson: target }),
      true,
    )
    assert.equal(await ok('schedule_target_get', { scheduleLocalNum: -1001 }), target)

    const cancelled = await ok('schedules_cancel_release_local', { scheduleLocalNum: -1001 })
    assert.deepEqual(Object.keys(cancelled), ['brovika_event_uuid'])
    assert.equal((await lotData(lot)).weight_balance, 20000)
    assert.equal((await ok('schedules_list_unsynced'))[0].roast_status, 'cancelled')

    const refused = await shared.app.invoke('schedule_target_get', { scheduleLocalNum: 1.5 })
    assert.equal(refused.ok, false)
    assert.equal(
      refused.error,
      'invalid args `scheduleLocalNum` for command `schedule_target_get`: invalid type: floating point `1.5`, expected i64',
    )
  })
})
