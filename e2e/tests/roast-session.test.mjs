// The roast session against the real database: a roast fed through the live store is stored with
// its pre-roll and events, and queued once, also when the finish is called again.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { makeRunDir, openApp, startWorker } from '../support/harness.mjs'

// 100 readings a second apart, CHARGE at 70 s, dry end at 80 s, DROP at 95 s.
const ROAST = `
  const e2e = window.__BROVIKA_E2E__
  const session = e2e.useRoastSession()
  const reading = (t) => ({
    timestampMs: 1765800000000 + t * 1000, elapsedSeconds: t, btC: 150 + t / 2, etC: 220,
    rorCPerMin: 3, gasPct: 40, fanPct: null, drumRpm: null, inletC: null, stackC: null,
    damperPct: null, state: 1,
  })
  e2e.clearLiveSamples()
  session.startFor({ beanName: 'Huila', targetGreenKg: 10 })
  for (let t = 0; t < 100; t++) {
    e2e.appendLiveSample(reading(t))
    if (t === 70) session.recordEvent('charge')
    if (t === 80) session.recordEvent('dryEnd')
    if (t === 95) session.recordEvent('drop')
  }
  return session.finishAndSync({ roastedWeightKg: 8.46 })
    .then(() => session.finishAndSync({ roastedWeightKg: 8.46 }))`

test('a finished roast is stored with its pre-roll and events and queued once', async (t) => {
  const dir = await makeRunDir(t)
  const worker = await startWorker()
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')

  const uuid = await app.driver.executeScript(ROAST)
  assert.match(uuid, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/)

  const stored = await app.call('roasts_get', { localUuid: uuid })
  const record = JSON.parse(stored.payload)
  assert.deepEqual(
    record.events.map((e) => [e.type, e.time_seconds]),
    [
      ['charge', 0],
      ['dryEnd', 10],
      ['drop', 25],
    ],
  )
  assert.equal(record.samples[0].t, -60)
  assert.equal(record.samples.at(-1).t, 29)
  assert.equal(record.weight_loss_pct, 15.4)
  assert.equal(stored.totalSeconds, 25)

  const queued = (await app.call('inventory_outbox_pending')).filter(
    (row) => row.local_uuid === uuid,
  )
  assert.deepEqual(
    queued.map((row) => row.event_type),
    ['roast.complete'],
  )
  assert.equal(JSON.parse(queued[0].payload).live_session_uuid, uuid)
})
