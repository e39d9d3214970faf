// A whole roast in the real window: a TC4 acquisition profile reads the stand-in board four times
// a second, detection marks the events in the roast session of a local batch, the board vanishes
// mid-roast and returns with its clock from 0, and the finished roast is stored, queued and, once
// linked to a tenant, its start reaches the batch under the id the tenant gave it.
import assert from 'node:assert/strict'
import path from 'node:path'
import { test } from 'node:test'
import { tc4Port } from '../support/tc4-port.mjs'
import { makeRunDir, openApp, PATIENCE_MS, startWorker, waitFor } from '../support/harness.mjs'
import { inPage, settled } from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

const READ_MS = 250
const ramp = (from, to, step) =>
  Array.from({ length: Math.round((to - from) / step) + 1 }, (_, i) => from + i * step)

// One reading per read. Over a minute of preheat, so the record's pre-roll is whole; the charge
// falls 30 within five reads; the dry end is crossed; then the board holds 160 until it vanishes.
const BEFORE_GAP = [
  ...Array(250).fill(200),
  ...[185, 170, 155, 140, 125, 110, 100, 95, 95, 95, 95, 95],
  ...ramp(96, 160, 1),
]
// After its return: the rise goes on at a steady 60 °C/min, levels off hot (first crack) and the
// beans are dumped (three falls of 16 °C/s).
const AFTER_GAP = [
  ...Array(4).fill(160),
  ...ramp(160.25, 200, 0.25),
  ...Array(40).fill(200),
  ...[196, 192, 188, 184, 180, 176, 172],
]

const READ = `
  const session = e2e.useRoastSession()
  const latest = e2e.useLiveRoast().latest.value
  return {
    status: session.status.value,
    events: session.events.value.map((e) => e.type),
    time: session.currentSessionTime.value,
    bt: latest?.btC ?? null,
    hardware: e2e.useHardware().status.value.state,
    error: e2e.useHardware().lastError.value?.kind ?? null,
  }`

test('a roast read from a TC4 board across a reconnect is detected, stored and synced to its local batch', async (t) => {
  const dir = await makeRunDir(t)
  const port = path.join(dir, 'tc4')
  const boards = []
  t.after(() => {
    for (const b of boards) b.kill()
  })
  boards.push(await tc4Port(port, { dir, curve: BEFORE_GAP }))

  const worker = await startWorker()
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await app.confirmBetaNotice()
  const read = () => inPage(app, READ)

  // The local batch, made before any tenant is known: it has only its uuid and number.
  const { lot_local_uuid: lot } = await app.call('inventory_receive_local', {
    lotData: JSON.stringify({ weight_balance: 20000, total_weight: 20000 }),
    outboxPayload: JSON.stringify({ quantity: 20000 }),
  })
  const { schedule } = await app.call('schedules_create_local', {
    input: {
      dry_inventory_id: -5,
      dry_inventory_local_uuid: lot,
      bean_name_snapshot: 'Kenya Kiambu',
      green_weight_kg: 12,
      scheduled_date: '2031-05-14',
      scheduled_time: '08:00',
    },
    outboxPayload: JSON.stringify({ green_weight_kg: 12 }),
  })
  assert.equal(schedule.local_num, -1001)

  // A short first-crack window: the played rise levels off briefly.
  await inPage(app, "return e2e.useSettings().set('autodetect.fcRorWindowSec', '10')")
  await inPage(
    app,
    `e2e.useHardware(); e2e.useLiveRoast()
     e2e.useRoastSession().startFor({ scheduleLocalUuid: '-1001', beanName: 'Kenya Kiambu', targetGreenKg: 12 })`,
  )
  const presets = await app.call('hardware_presets')
  const profile = structuredClone(presets.find((p) => p.id === 'preset:tc4_artisan'))
  profile.serial.port = port
  profile.readIntervalMs = READ_MS
  assert.deepEqual(
    profile.channels.map((c) => [c.channelId, c.metric]),
    [
      ['ch2', 'bt'],
      ['ch1', 'et'],
    ],
  )
  await app.call('hardware_start', { profile })

  await waitFor(
    'charge and dry end, then the hold',
    BEFORE_GAP.length * READ_MS + PATIENCE_MS,
    async () => {
      const now = await read()
      return now.events.length === 2 && now.bt === 160
    },
  )
  assert.deepEqual((await read()).events, ['charge', 'dryEnd'])

  // The board vanishes: the session loses it, and its first try to open the port again fails, so
  // the next waits twice the policy's 1 s base.
  boards.shift().kill()
  await waitFor(
    'a reopen failed',
    PATIENCE_MS,
    async () => (await read()).error === 'port_not_found',
  )
  const lost = await read()

  // Back on a new pty: a new board whose curve starts from its beginning.
  boards.push(await tc4Port(port, { dir, curve: AFTER_GAP }))
  await waitFor('the roast dropped', AFTER_GAP.length * READ_MS + 2 * PATIENCE_MS, async () => {
    return (await read()).status === 'completed'
  })
  const done = await read()
  assert.deepEqual(done.events, ['charge', 'dryEnd', 'firstCrackStart', 'drop'])
  assert.ok(
    done.time > lost.time + (AFTER_GAP.length * READ_MS) / 2000,
    `${lost.time} → ${done.time}`,
  )

  const uuid = await inPage(
    app,
    'return e2e.useRoastSession().finishAndSync({ roastedWeightKg: 10.2 })',
  )
  const record = JSON.parse((await app.call('roasts_get', { localUuid: uuid })).payload)
  const at = Object.fromEntries(record.events.map((e) => [e.type, e.time_seconds]))
  assert.deepEqual(
    record.events.map((e) => e.type),
    ['charge', 'dryEnd', 'firstCrackStart', 'drop'],
  )
  assert.ok(at.dryEnd < at.firstCrackStart && at.firstCrackStart < at.drop, JSON.stringify(at))
  const times = record.samples.map((s) => s.t)
  assert.ok(times[0] >= -60 && times[0] < -59.5, `first sample at ${times[0]}`)
  for (let i = 1; i < times.length; i++)
    assert.ok(times[i] > times[i - 1], `time went back at ${i}: ${times[i - 1]} → ${times[i]}`)
  const gap = times.findIndex((time, i) => i > 0 && time - times[i - 1] >= 2)
  assert.ok(gap > 0, 'the gap is kept')
  assert.ok(at.dryEnd < times[gap] && times[gap] < at.firstCrackStart)
  assert.ok(times.at(-1) >= at.drop)
  // The board answers ET as BT + 30: each lands in its role.
  assert.deepEqual(
    record.samples.filter((s) => Math.abs(s.et - s.bt - 30) > 0.01),
    [],
  )
  assert.equal(record.schedule_local_num, -1001)

  const pending = await app.call('inventory_outbox_pending')
  assert.deepEqual(
    pending.filter((row) => row.event_type === 'roast.complete').map((row) => row.local_uuid),
    [uuid],
  )
  const starts = pending.filter((row) => row.event_type === 'schedule.start')
  assert.equal(starts.length, 1)
  const start = JSON.parse(starts[0].payload)
  assert.equal(start.schedule_id, null)
  assert.equal(start.brovika_local_schedule_uuid, schedule.local_uuid)
  assert.equal(start.live_session_uuid, uuid)

  // Linked: the batch is created first, and its start goes to the id the tenant gave it.
  const tenant = await startStubTenant()
  t.after(() => tenant.close())
  await app.driver.executeScript(
    `const input = document.querySelector('[data-test=connection-string] input');
     input.value = arguments[0]; input.dispatchEvent(new Event('input'));`,
    tenant.connectionString(),
  )
  await app.click('[data-test=connect]')
  await app.shown('[data-test=reconcile][data-step=choose]')
  await settled(app)
  await app.click('[data-test=reconcile-sync]')
  await app.shown('[data-test=reconcile-message]')
  await app.click('[data-test=reconcile-continue]')
  const posted = await tenant.waitForRequest((r) => r.method === 'POST' && /\/start$/.test(r.path))
  const cloudId = await app.call('schedules_find_cloud_id_by_local_uuid', {
    localUuid: schedule.local_uuid,
  })
  assert.equal(typeof cloudId, 'number')
  assert.equal(posted.path, `/api/bridge/schedules/${cloudId}/start`)
})
