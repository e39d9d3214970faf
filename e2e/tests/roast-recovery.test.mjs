// A roast under way survives the program's death: a batch is roasted on the simulator from the
// live screen, the program is killed with SIGKILL after dry end (and again with the DROP dialog
// open), and the next start on the same data folder offers the roast back with its curve; it is
// finished through the DROP dialog and stored once, with nothing sent to the tenant twice and the
// database whole.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { after, before, test } from 'node:test'
import { promisify } from 'node:util'
import {
  APP_URL,
  databasePath,
  makeRunDir,
  openApp,
  PATIENCE_MS,
  startWorker,
  waitFor,
  waitForEnd,
} from '../support/harness.mjs'
import { weighedOutBatch } from '../support/batches.mjs'
import { enterOffline, goTo, inPage, settled, until } from '../support/screens.mjs'

const run = promisify(execFile)

let worker
before(async () => {
  worker = await startWorker()
})
after(() => worker?.stop())

const journalPath = (dir) => path.join(path.dirname(databasePath(dir)), 'roast-journal.jsonl')

async function journalEntries(dir) {
  const text = await fsp.readFile(journalPath(dir), 'utf8').catch(() => '')
  return text
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => JSON.parse(line))
}

/** A weighed-out local batch started from the waiting screen, the simulator feeding it. */
async function startBatch(app) {
  await enterOffline(app)
  const schedule = await weighedOutBatch(app, 'B-0601')
  await app.driver.get(APP_URL)
  await app.shown('[data-test=page-title]')
  await goTo(app, 'live')
  await app.click('[data-test=start-now]')
  await app.shown('[data-test=live-roast-screen]')
  await app.click('[data-test=auto-detect-toggle]')
  await until(
    app,
    'manual marking',
    "return document.querySelector('[data-test=auto-detect-toggle]').textContent.includes('Manual')",
  )
  // Ten simulated seconds a second.
  await inPage(app, 'const s = e2e.useUiSimulator(); s.setSpeed(10); s.start()')
  await until(app, 'readings arrive', 'return e2e.useLiveRoast().samples.value.length > 20')
  return schedule
}

async function mark(app, event, atSeconds) {
  await until(
    app,
    `${atSeconds} s of roast`,
    'return (e2e.useRoastSession().currentSessionTime.value ?? 0) >= arguments[0]',
    atSeconds,
  )
  await app.click(`.cockpit-events [data-event=${event}]`)
  await until(
    app,
    `${event} recorded`,
    'return e2e.useRoastSession().events.value.some((e) => e.type === arguments[0])',
    event,
  )
}

/**
 * Waits until the journal holds `event` (and readings after it, while the simulator still feeds
 * the roast), then kills the program.
 */
async function killAfter(app, dir, event, { readingsAfter }) {
  let entries = []
  await waitFor(`the journal to hold ${event}`, PATIENCE_MS, async () => {
    entries = await journalEntries(dir)
    const at = entries.findIndex((e) => e.events?.some((x) => x.type === event))
    return at >= 0 && (!readingsAfter || entries.slice(at + 1).some((e) => e.samples?.length > 0))
  })
  const processes = await app.processes()
  process.kill(await app.pid(), 'SIGKILL')
  await waitForEnd(processes)
  await app.dispose()
  return entries
}

/** Accepts the offer on the next start and stores the roast through the DROP dialog. */
async function finishOffered(dir, { dropMarked }) {
  const again = await openApp(worker, dir)
  await again.shown('[data-test=interrupted-roast]')
  assert.equal(await again.shown('[data-test=interrupted-batch]'), 'Kenya Kiambu · B-0601')
  const noDrop = await inPage(
    again,
    "return !!document.querySelector('[data-test=interrupted-no-drop]')",
  )
  assert.equal(noDrop, !dropMarked)
  await settled(again)
  await again.click('[data-test=interrupted-finish]')
  await again.shown('[data-test=drop-dialog-card]')
  await settled(again)
  await again.typeInto('[data-test=drop-roasted] input', '10.2')
  await again.click('[data-test=drop-save]')
  await again.shown('[data-test=live-waiting]')
  return again
}

/** The roast stored once from what the journal held, queued once, the batch done. */
async function assertStoredOnce(app, dir, schedule, journal, dropSeconds) {
  const [head] = journal
  const roasts = await app.call('roasts_list')
  assert.equal(roasts.length, 1)
  assert.equal(roasts[0].localUuid, head.uuid)
  const record = JSON.parse((await app.call('roasts_get', { localUuid: head.uuid })).payload)
  assert.deepEqual(
    record.events.map((e) => e.type),
    ['charge', 'dryEnd', 'drop'],
  )
  const journaled = journal.flatMap((e) => e.samples ?? [])
  assert.equal(record.samples.length, journaled.length)
  assert.deepEqual(
    record.samples.map((s) => s.t),
    journaled.map((row) => row[0] - head.chargeDriverElapsed),
  )
  assert.ok(record.samples[0].t < 0, 'the pre-roll is kept')
  assert.equal(record.drop_seconds, dropSeconds)
  assert.equal(record.roasted_weight_kg, 10.2)
  assert.equal(record.meta.batch_number, 'B-0601')

  const pending = await app.call('inventory_outbox_pending')
  assert.deepEqual(
    pending
      .filter((row) => ['schedule.start', 'roast.complete'].includes(row.event_type))
      .map((row) => [row.event_type, row.local_uuid])
      .sort(),
    [
      ['roast.complete', head.uuid],
      ['schedule.start', head.uuid],
    ],
  )
  const batch = (await app.call('schedules_list_unsynced')).find(
    (row) => row.local_num === schedule.local_num,
  )
  assert.equal(batch.roast_status, 'completed')
  await assert.rejects(fsp.access(journalPath(dir)), 'the journal is gone')
}

async function assertDatabaseWhole(dir) {
  const { stdout } = await run('sqlite3', [databasePath(dir), 'PRAGMA integrity_check'])
  assert.equal(stdout.trim(), 'ok')
}

test('a roast killed after dry end is offered at the next start and stored once', async (t) => {
  const dir = await makeRunDir(t)
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  const schedule = await startBatch(app)
  await mark(app, 'charge', 0)
  await mark(app, 'dryEnd', 20)
  const journal = await killAfter(app, dir, 'dryEnd', { readingsAfter: true })

  const again = await finishOffered(dir, { dropMarked: false })
  t.after(() => again.dispose())
  const last = journal.flatMap((e) => e.samples ?? []).at(-1)
  await assertStoredOnce(again, dir, schedule, journal, last[0] - journal[0].chargeDriverElapsed)
  assert.equal(await again.close(), 0)
  await assertDatabaseWhole(dir)
})

test('a roast killed with its DROP dialog open comes back to that dialog', async (t) => {
  const dir = await makeRunDir(t)
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  const schedule = await startBatch(app)
  await mark(app, 'charge', 0)
  await mark(app, 'dryEnd', 15)
  await mark(app, 'drop', 30)
  await app.shown('[data-test=drop-dialog-card]')
  await app.typeInto('[data-test=drop-roasted] input', '9.9')
  // The dialog stops the simulator: no reading follows DROP.
  const journal = await killAfter(app, dir, 'drop', { readingsAfter: false })

  const again = await finishOffered(dir, { dropMarked: true })
  t.after(() => again.dispose())
  const drop = journal.flatMap((e) => e.events ?? []).find((e) => e.type === 'drop')
  await assertStoredOnce(again, dir, schedule, journal, drop.timeSeconds)
  assert.equal(await again.close(), 0)
  await assertDatabaseWhole(dir)
})
