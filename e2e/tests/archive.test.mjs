import assert from 'node:assert/strict'
import { randomUUID } from 'node:crypto'
import { describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'

// A roast record as the live session writes it, with `count` samples of a 1 s poll.
function record(uuid, count) {
  const samples = []
  for (let i = 0; i < count; i++) {
    const t = i - 60
    samples.push({ t, bt: 150 + i * 0.01, et: 220.5, ror: 8.25, gas: 40, fan: 30, drum: 60 })
  }
  return {
    brovika_event_uuid: uuid,
    instance_uuid: null,
    live_session_uuid: uuid,
    roast_schedule_id: null,
    schedule_local_num: -1003,
    dry_inventory_id: null,
    bean_id: null,
    roast_profile_id: null,
    target: null,
    operator_user_id: null,
    started_at: '2025-03-14T08:00:00.000Z',
    dropped_at: '2025-03-14T10:00:00.000Z',
    total_seconds: 7140,
    dry_end_seconds: null,
    first_crack_start_seconds: null,
    first_crack_end_seconds: null,
    drop_seconds: 7140,
    development_ratio: null,
    green_weight_kg: 12,
    roasted_weight_kg: 10.2,
    weight_loss_pct: 15,
    agtron_whole: null,
    agtron_ground: null,
    samples,
    setpoints: [],
    events: [],
    meta: {
      bean_name: 'Huila',
      profile_name: null,
      machine_name: 'Drum 15',
      operator_name: 'Ana',
      batch_number: 'B-1',
      notes: null,
      target_name: null,
    },
  }
}

describe('the roast archive, coffee profiles and cuppings from the page', () => {
  const shared = sharedApp()

  const ok = (cmd, args) => shared.app.call(cmd, args)

  test('a 7200-sample roast is listed by its columns and read back byte for byte', async () => {
    const uuid = randomUUID()
    const text = JSON.stringify(record(uuid, 7200))
    assert.equal(await ok('roasts_insert', { localUuid: uuid, payloadJson: text }), null)
    const row = (await ok('roasts_list')).find((r) => r.localUuid === uuid)
    assert.deepEqual(
      [
        row.brovikaEventUuid,
        row.roastScheduleId,
        row.beanName,
        row.machineName,
        row.totalSeconds,
        row.weightLossPct,
        row.startedAt,
      ],
      [uuid, -1003, 'Huila', 'Drum 15', 7140, 15, '2025-03-14T08:00:00.000Z'],
    )
    const detail = await ok('roasts_get', { localUuid: uuid })
    assert.equal(detail.payload, text)
    assert.equal(detail.roastScheduleId, null)
  })

  test('a coffee profile made here lists its rounded first crack time', async () => {
    const made = await ok('coffee_profiles_create_local', {
      input: { name: `E2E ${randomUUID()}`, target_first_crack_time_seconds: 512.4 },
      outboxPayload: '{}',
    })
    assert.notEqual(made.local_uuid, made.brovika_event_uuid)
    const row = (await ok('coffee_profiles_list')).find((p) => p.local_uuid === made.local_uuid)
    assert.equal(row.target_first_crack_time_seconds, 512)
    assert.equal(row.sync_status, 'pending_push')
    assert.equal(row.is_active, true)
  })

  test('a cupping made here is listed', async () => {
    const made = await ok('cuppings_create_local', {
      input: { cupping_date: '2025-03-14', total_score: 84.5, flavor_descriptors: '["cocoa"]' },
      outboxPayload: '{}',
    })
    const row = (await ok('cuppings_list')).find((c) => c.local_uuid === made.local_uuid)
    assert.deepEqual(
      [row.brovika_event_uuid, row.total_score, row.flavor_descriptors, row.sync_status],
      [made.brovika_event_uuid, 84.5, '["cocoa"]', 'pending_push'],
    )
  })
})
