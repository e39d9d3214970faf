// A finished roast in the real program, SIGKILLed while it is stored: the roast with exactly one
// queued "roast.complete" event survives, or neither does; and once the stub tenant is
// connected, it receives every kept roast exactly once. Each run starts the program on the same
// data folder (offline), finishes a roast through the page's roast session, watches the
// database's -wal file for the save's first write and kills the program DELAY ms after it; the
// next start reads what the run left. The last start signs in to the stub tenant and waits until
// the outbox is empty.
//
//   node bench/roastkill/run.mjs        (from the repository; e2e/node_modules must be installed)
//
// BROVIKA_BINARY overrides build/src/brovika; RUNS the kills per delay (default 10). Writes
// bench/out/roastkill.json.
import fs from 'node:fs'
import path from 'node:path'
import {
  databasePath,
  makeRunDir,
  openApp,
  PATIENCE_MS,
  removeRunDir,
  startWorker,
  waitForEnd,
} from '../../e2e/support/harness.mjs'
import { startStubTenant } from '../../e2e/support/stub-tenant.mjs'
import { outDir } from '../support/bare_window.mjs'

const RUNS = Number(process.env.RUNS || 10)
const DELAYS = [0, 2, 8, 30, 100]
// The page waits this long before it saves, so that the watch is running when it does.
const LEAD_MS = 400

// A 15-minute roast fed through the live store; the save starts LEAD_MS later. Answers the uuid.
const FINISH = `
  const [lead] = arguments
  const e2e = window.__BROVIKA_E2E__
  const session = e2e.useRoastSession()
  const reading = (t) => ({
    timestampMs: Date.now() - (1000 - t) * 1000, elapsedSeconds: t, btC: 90 + t / 5, etC: 220,
    rorCPerMin: 9, gasPct: 60, fanPct: 40, drumRpm: 55, inletC: null, stackC: null,
    damperPct: null, state: 1,
  })
  e2e.clearLiveSamples()
  session.startFor({ beanName: 'Huila', batchNumber: 'K-' + Date.now(), targetGreenKg: 12 })
  for (let t = 0; t < 1000; t++) {
    e2e.appendLiveSample(reading(t))
    if (t === 60) session.recordEvent('charge')
    if (t === 300) session.recordEvent('dryEnd')
    if (t === 780) session.recordEvent('firstCrackStart')
    if (t === 960) session.recordEvent('drop')
  }
  const id = session.uuid.value
  setTimeout(() => { window.__roastkill = session.finishAndSync({ roastedWeightKg: 10.1 }) }, lead)
  return id`

// Past the beta notice and the sign-in choice, whichever the page shows.
async function settle(app) {
  await app.pageReady()
  const has = (css) => app.driver.executeScript(`return !!document.querySelector('${css}')`)
  if (await has('[data-test=beta-cta]')) await app.confirmBetaNotice()
  if (await has('[data-test=use-offline]')) await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')
  // The instance uuid is written at its first use: before the watch, not during it.
  await app.driver.executeAsyncScript(
    `const done = arguments[0];
     window.__BROVIKA_E2E__.useDevice().ensureInstanceUuid().then(() => done(true), () => done(false))`,
  )
}

function walStamp(wal) {
  try {
    const s = fs.statSync(wal, { bigint: true })
    return `${s.size}:${s.mtimeNs}`
  } catch {
    return 'none'
  }
}

// Waits until the -wal file has not changed for `quietMs`.
async function quiet(wal, quietMs = 600) {
  let last = walStamp(wal)
  let since = Date.now()
  const until = Date.now() + PATIENCE_MS
  while (Date.now() - since < quietMs) {
    if (Date.now() > until) throw new Error('the database never went quiet')
    await new Promise((r) => setTimeout(r, 20))
    const now = walStamp(wal)
    if (now !== last) [last, since] = [now, Date.now()]
  }
  return last
}

// Spins (the event loop is not needed meanwhile) until the -wal changes, then `delay` ms more.
function spinUntilWrite(wal, base, delay) {
  const limit = performance.now() + PATIENCE_MS
  while (walStamp(wal) === base) if (performance.now() > limit) return false
  const at = performance.now() + delay
  while (performance.now() < at);
  return true
}

/** What the database holds of roast `uuid`: 'kept', 'none', or what else it found. */
async function outcome(app, uuid) {
  const roast = await app.call('roasts_get', { localUuid: uuid })
  const events = (await app.call('inventory_outbox_pending')).filter(
    (e) => e.local_uuid === uuid && e.event_type === 'roast.complete',
  )
  if (roast && events.length === 1) return 'kept'
  if (!roast && events.length === 0) return 'none'
  return `torn: roast ${roast ? 'stored' : 'missing'}, ${events.length} events`
}

const worker = await startWorker()
const dir = await makeRunDir()
const wal = `${databasePath(dir)}-wal`
const runs = []
let tenant
let app
const results = { runsPerDelay: RUNS, delays: {} }
try {
  for (const delay of DELAYS) {
    for (let run = 0; run < RUNS; run++) {
      app = await openApp(worker, dir)
      await settle(app)
      const last = runs.at(-1)
      if (last) last.outcome = await outcome(app, last.uuid)
      const base = await quiet(wal)
      const uuid = await app.driver.executeScript(FINISH, LEAD_MS)
      const processes = await app.processes()
      const pid = await app.pid()
      const seen = spinUntilWrite(wal, base, delay)
      process.kill(pid, 'SIGKILL')
      await waitForEnd(processes)
      await app.dispose()
      app = undefined
      runs.push({ delay, uuid, seen })
      if (!seen) console.error(`delay ${delay} run ${run}: no write seen before the kill`)
    }
  }

  tenant = await startStubTenant({ fixtures: { tenant: { name: 'Rösterei Süd', language: 'en' } } })
  app = await openApp(worker, dir)
  await settle(app)
  runs.at(-1).outcome = await outcome(app, runs.at(-1).uuid)
  const kept = runs.filter((r) => r.outcome === 'kept')
  console.log('delay ms  kept  none  torn')
  for (const delay of DELAYS) {
    const of = runs.filter((r) => r.delay === delay)
    const row = {
      kept: of.filter((r) => r.outcome === 'kept').length,
      none: of.filter((r) => r.outcome === 'none').length,
      torn: of.filter((r) => r.outcome?.startsWith('torn')).length,
    }
    results.delays[delay] = row
    console.log(
      `${String(delay).padStart(8)}  ${String(row.kept).padStart(4)}  ${String(row.none).padStart(4)}  ${String(row.torn).padStart(4)}`,
    )
  }
  for (const r of runs.filter((r) => r.outcome?.startsWith('torn')))
    console.log(`delay ${r.delay}: ${r.outcome}`)

  // Sign in to the stub tenant.
  await app.driver.executeAsyncScript(
    `const done = arguments[0];
     const e2e = window.__BROVIKA_E2E__;
     e2e.useConnection().signOut().then(() => { e2e.useAppMode().setAppMode('auth'); done(true) }, () => done(false))`,
  )
  await app.shown('[data-test=connection-string]')
  await app.driver.executeScript(
    `const input = document.querySelector('[data-test=connection-string] input');
     input.value = arguments[0]; input.dispatchEvent(new Event('input'));`,
    tenant.connectionString(),
  )
  await app.click('[data-test=connect]')
  // Queued roasts are local data: the first connection asks what to do with them. Push them.
  await app.shown('[data-test=reconcile][data-step=choose]')
  await app.click('[data-test=reconcile-sync]')
  // Pushing every queued roast takes a while on a busy machine.
  await app.driver.wait(
    () =>
      app.driver.executeScript("return !!document.querySelector('[data-test=reconcile-continue]')"),
    10 * PATIENCE_MS,
    'the push never ended',
  )
  await app.click('[data-test=reconcile-continue]')
  await app.shown('[data-test=page-title]')
  const pending = async () =>
    (await app.call('inventory_outbox_pending')).filter((e) => e.event_type === 'roast.complete')
  const deadline = Date.now() + 4 * PATIENCE_MS
  while ((await pending()).length > 0) {
    if (Date.now() > deadline) {
      const paths = tenant.requests.map((r) => `${r.method} ${r.path} ${r.status ?? ''}`)
      const left = (await pending()).map((e) => [e.attempts, e.last_error])
      throw new Error(`the outbox never emptied: ${JSON.stringify(left)}\n${paths.join('\n')}`)
    }
    await new Promise((r) => setTimeout(r, 250))
  }

  // Every roast the tenant was handed, by event calls or inside a push.
  const received = new Map()
  const count = (body) => {
    const id = body?.live_session_uuid
    if (id) received.set(id, (received.get(id) ?? 0) + 1)
  }
  for (const r of tenant.requests) {
    if (r.method === 'POST' && r.path === '/api/bridge/roasts') count(r.body)
    if (r.method === 'POST' && r.path === '/api/bridge/sync/push')
      for (const e of r.body?.events ?? []) if (e.type === 'roast.complete') count(e.payload)
  }
  const missing = kept.filter((r) => !received.has(r.uuid)).length
  const duplicates = [...received.values()].filter((n) => n > 1).length
  const strangers = [...received.keys()].filter((id) => !kept.some((r) => r.uuid === id)).length

  Object.assign(results, {
    keptTotal: kept.length,
    received: received.size,
    missing,
    duplicates,
    strangers,
  })
  console.log(
    `tenant: ${received.size} roasts received for ${kept.length} kept; missing ${missing}, duplicates ${duplicates}, not kept ${strangers}`,
  )
  fs.mkdirSync(outDir, { recursive: true })
  fs.writeFileSync(path.join(outDir, 'roastkill.json'), JSON.stringify(results, null, 2) + '\n')
  if (results.delays && Object.values(results.delays).some((d) => d.torn > 0)) process.exitCode = 1
  if (missing || duplicates || strangers) process.exitCode = 1
} finally {
  await app?.dispose()
  await tenant?.close()
  await worker.stop()
  await removeRunDir(dir)
}
