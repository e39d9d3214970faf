// Does the web process keep anything of a roast once it is stored? A plant roasts 20 to 40
// batches a day without restarting the program, so what one roast leaves behind adds up. The
// program runs under the end-to-end harness; the simulator reads every READ_MS as the primary
// session throughout, and ROASTS weighed-out batches are roasted in a row through the cockpit as
// a roaster does: Start on the waiting screen, CHARGE, dry end, first crack and DROP clicked on the
// event buttons ROAST_SECONDS apart in all, the roasted weight typed into the DROP dialog and
// Save clicked, then back on the waiting screen. Each roast must be stored once with its batch and
// weight, and the Roasts screen must list them all at the end; a step that fails says what the page
// showed, leaves a picture of it and keeps the run folder (database, program log).
//
// After each roast the web process's memory is read from /proc: RSS, its private part and PSS.
// WebKit offers the page no way to ask for a collection (JavaScriptCore's $vm is not exposed to
// web pages, even with JSC_useDollarVM), so, as bench/live/samples.mjs does, the program's engine
// collects continuously (JSC_collectContinuously) and without generations (every collection a
// full one): its heap follows what is reachable, and each reading, taken after SETTLE seconds of
// quiet on the waiting screen, shows what the page still holds. COLLECT=settle leaves the
// collector as it ships and only waits. The floor is the reading after the first roast: a started
// program with one roast behind it. The figure to watch is the tenth against the second: within
// 10 %.
//
// With PAGE_HEAP=1 the page's JavaScript heap is read beside it, from the engine's own log of its
// collections (page_heap.mjs): a heap that stays level while the process grows puts the growth in
// WebKit, under the page.
//
//   node bench/roasts-memory/run.mjs   (from the repository; e2e/node_modules must be installed)
//
// ROASTS (10), READ_MS (50), ROAST_SECONDS (30), SETTLE (5), HOLD_WAIT (120) and PAGE_HEAP set
// the run; BROVIKA_BINARY overrides build/src/brovika. Writes bench/out/roasts-memory.json.
import fs from 'node:fs'
import path from 'node:path'
import { weighedOutBatch } from '../../e2e/support/batches.mjs'
import {
  APP_URL,
  makeRunDir,
  openApp,
  removeRunDir,
  startWorker,
} from '../../e2e/support/harness.mjs'
import {
  enterOffline,
  goTo,
  inPage,
  screenshot,
  settled,
  until,
} from '../../e2e/support/screens.mjs'
import { loadAverage, loadLine, outDir } from '../support/bare_window.mjs'
import { webMemory } from '../support/web_process.mjs'
import { LOG_COLLECTIONS, PAGE_HEAP, pageHeapReader, pageHeapText } from './page_heap.mjs'
import { simulatorWaiting } from './simulator.mjs'

const ROASTS = Number(process.env.ROASTS || 10)
const READ_MS = Number(process.env.READ_MS || 50)
const ROAST_SECONDS = Number(process.env.ROAST_SECONDS || 30)
const SETTLE = Number(process.env.SETTLE || 5)
const HOLD_WAIT = Number(process.env.HOLD_WAIT || 120)
// The growth is read from the second roast on: the first carries the cockpit's first load.
if (!(ROASTS >= 3)) throw new Error(`ROASTS must be 3 or more, not ${process.env.ROASTS}`)

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

const CONTINUOUS = (process.env.COLLECT || 'continuous') === 'continuous'

async function collected(app, pid) {
  // Timers, the chart's last redraw of the roast and the collector's sweep run out first.
  await sleep(SETTLE * 1000)
  await inPage(app, 'return new Promise((r) => requestAnimationFrame(() => r(null)))')
  return webMemory(pid)
}

// A stored roast's cockpit has lived through many collections, so only a full one takes it: a
// generational engine runs one when its old space has grown enough, seconds or minutes after the
// roast, and a reading before it counted a cockpit with its chart (some 60 MiB here) that nothing
// keeps. The engine here collects in full, yet a collection may still be under way: the reading
// waits, up to HOLD_WAIT seconds, until the roast's marks are gone; one still held then is
// reported.
async function afterRoast(app, pid) {
  const from = Date.now()
  let m = await collected(app, pid)
  let held = await inPage(app, HELD)
  while (CONTINUOUS && held.length > 0 && Date.now() - from < HOLD_WAIT * 1000) {
    await sleep(1000)
    held = await inPage(app, HELD)
    if (held.length === 0) m = await collected(app, pid)
  }
  return { ...m, held, waitedS: Math.round((Date.now() - from) / 1000) }
}

// Weak references to what this roast's cockpit made: once the roast is stored and the cockpit
// gone, a collection should take each of them; one still there is held by something.
const MARK = `const host = document.querySelector('.chart-box [_echarts_instance_]')
  return (host ? e2e.chartOf(host) : Promise.resolve(null)).then((chart) => {
    window.__roastMarks = {
      cockpit: new WeakRef(document.querySelector('.cockpit')),
      chart: chart && new WeakRef(chart),
      samples: new WeakRef(e2e.useLiveRoast().samples.value),
      control: new WeakRef(document.createElement('div')),
    }
    return null
  })`
// The control, held by nothing, shows whether the collector has run since: without that, what
// is still there says nothing.
const HELD = `const marks = window.__roastMarks
  return Object.keys(marks).filter((k) => marks[k]?.deref() !== undefined)`

// What the page holds in numbers: a count that grows roast by roast points at what keeps it.
const COUNTS = `return {
    elements: document.getElementsByTagName('*').length,
    canvases: document.getElementsByTagName('canvas').length,
    overlays: document.querySelectorAll('.v-overlay-container > *').length,
    samples: e2e.useLiveRoast().samples.value.length,
  }`

function heldText(held) {
  if (held.includes('control'))
    return 'the collector has not run since: nothing to say of what is held'
  return held.length
    ? `still held: its ${held.join(', ')}`
    : 'its cockpit, chart and samples collected'
}

async function clickEvent(app, type) {
  await app.click(`.cockpit-events [data-event=${type}]`)
  await until(
    app,
    `${type} recorded`,
    'return e2e.useRoastSession().events.value.some((e) => e.type === arguments[0])',
    type,
  )
}

async function oneRoast(app, number) {
  await app.click('[data-test=start-now]')
  await app.shown('[data-test=live-roast-screen]')
  await until(
    app,
    'the cockpit',
    "return !!document.querySelector('.cockpit-events [data-event=charge]')",
  )
  // Marked by hand: the detector would place the events where the simulator's curve says.
  await inPage(
    app,
    `const toggle = document.querySelector('[data-test=auto-detect-toggle]')
     if (toggle.classList.contains('on')) toggle.click()`,
  )
  await until(
    app,
    'manual marking',
    "return !document.querySelector('[data-test=auto-detect-toggle]').classList.contains('on')",
  )
  await clickEvent(app, 'charge')
  const step = (ROAST_SECONDS * 1000) / 3
  for (const type of ['dryEnd', 'firstCrackStart', 'drop']) {
    await sleep(step)
    await clickEvent(app, type)
  }
  await app.shown('[data-test=drop-dialog-card]')
  await settled(app)
  await inPage(app, MARK)
  await app.typeInto('[data-test=drop-roasted] input', '10.2')
  await app.click('[data-test=drop-save]')
  await until(
    app,
    `the waiting screen after Save of roast ${number}`,
    "return !!document.querySelector('[data-test=live-waiting]')",
  )
  const stored = await app.call('roasts_list')
  const batch = batchNumber(number)
  const mine = stored.filter((r) => r.batchNumber === batch)
  if (stored.length !== number || mine.length !== 1 || mine[0].roastedWeightKg !== 10.2)
    throw new Error(
      `after roast ${number}: ${stored.length} roasts stored, ${mine.length} of batch ${batch}` +
        (mine.length ? ` (roasted ${mine[0].roastedWeightKg} kg)` : ''),
    )
}

const batchNumber = (i) => `M-${String(i).padStart(2, '0')}`

// Without generations every collection is a full one: a generational engine collects the young
// objects continuously but an old roast's cockpit only when its old space has grown enough.
const worker = await startWorker({
  env: {
    ...(CONTINUOUS ? { JSC_collectContinuously: 'true', JSC_useGenerationalGC: 'false' } : {}),
    ...(PAGE_HEAP ? LOG_COLLECTIONS : {}),
  },
})
const dir = await makeRunDir()
let app
let failed = false
const readings = []
try {
  app = await openApp(worker, dir, { timeouts: { pageLoad: 30000, script: 120000, implicit: 0 } })
  await enterOffline(app)
  for (let i = 1; i <= ROASTS; i++) await weighedOutBatch(app, batchNumber(i))
  // A fresh page reads the batches afresh.
  await app.driver.get(APP_URL)
  await app.shown('[data-test=page-title]')
  const pid = await app.pid()
  const heap = PAGE_HEAP ? pageHeapReader(dir) : null

  await simulatorWaiting(app, READ_MS)
  const before = { ...(await collected(app, pid)), pageHeapKiB: heap?.read() ?? null }
  console.log(
    `before the first roast: RSS ${mib(before.rssKiB)}  private ${mib(before.privateKiB)}  PSS ${mib(before.pssKiB)} MiB` +
      heapText(before.pageHeapKiB),
  )

  for (let i = 1; i <= ROASTS; i++) {
    await oneRoast(app, i)
    const { held, waitedS, ...m } = await afterRoast(app, pid)
    m.pageHeapKiB = heap?.read() ?? null
    const counts = await inPage(app, COUNTS)
    readings.push({ roast: i, load: loadAverage()[0], held, waitedS, counts, ...m })
    console.log(
      `after roast ${String(i).padStart(2)}: RSS ${mib(m.rssKiB)}  private ${mib(m.privateKiB)}  PSS ${mib(m.pssKiB)} MiB` +
        `${heapText(m.pageHeapKiB)}  ${heldText(held)} after ${waitedS} s  (load ${readings.at(-1).load.toFixed(2)})`,
    )
    console.log(
      `  the page: ${Object.entries(counts)
        .map(([k, v]) => `${k} ${v}`)
        .join(', ')}`,
    )
  }
  await inPage(app, 'return e2e.useHardware().stop().then(() => null)')
  // Stored is not enough: the Roasts screen lists every one.
  await goTo(app, 'roasts')
  await until(
    app,
    `the Roasts screen listing all ${ROASTS} roasts`,
    "return document.querySelectorAll('[data-test=roasts-row]').length === arguments[0]",
    ROASTS,
  )

  const [first, second, last] = [readings[0], readings[1], readings.at(-1)]
  const growth = (k) => ((last[k] - second[k]) / second[k]) * 100
  const perRoast = (k) => (last[k] - second[k]) / (readings.length - 2) / 1024
  console.log(
    `${ROASTS} roasts of ${ROAST_SECONDS} s at a read every ${READ_MS} ms; ${loadLine()} at the end`,
  )
  console.log(
    CONTINUOUS
      ? `  the engine collecting continuously; each reading after ${SETTLE} s of quiet`
      : `  the collector as it ships, no collection asked for: each reading after ${SETTLE} s of quiet`,
  )
  for (const [label, k] of [
    ['RSS', 'rssKiB'],
    ['private', 'privateKiB'],
    ['PSS', 'pssKiB'],
    ...(PAGE_HEAP && first.pageHeapKiB && second.pageHeapKiB && last.pageHeapKiB
      ? [['JS heap', 'pageHeapKiB']]
      : []),
  ])
    console.log(
      `  ${label.padEnd(8)} floor (after roast 1) ${mib(first[k])}  after roast 2 ${mib(second[k])}  after roast ${ROASTS} ${mib(last[k])} MiB:` +
        ` ${growth(k) >= 0 ? '+' : ''}${growth(k).toFixed(1)} % (${perRoast(k).toFixed(2)} MiB a roast)`,
    )
  fs.mkdirSync(outDir, { recursive: true })
  fs.writeFileSync(
    path.join(outDir, 'roasts-memory.json'),
    `${JSON.stringify(
      {
        roasts: ROASTS,
        readMs: READ_MS,
        roastSeconds: ROAST_SECONDS,
        continuous: CONTINUOUS,
        before,
        readings,
      },
      null,
      2,
    )}\n`,
  )
} catch (e) {
  if (app) await failureState(app).catch((why) => console.error(`no page state: ${why.message}`))
  throw e
} finally {
  await app?.dispose()
  await worker.stop()
  if (!failed) await removeRunDir(dir)
}

// What the page showed when a step failed, with a picture of it and the run folder kept.
async function failureState(app) {
  failed = true
  const shot = await screenshot(app, dir, 'failure')
  const state = await inPage(
    app,
    `const s = e2e.useRoastSession()
     return { status: s.status.value, events: s.events.value.map((e) => e.type),
       liveState: e2e.useAppMode().liveState.value,
       dialog: !!document.querySelector('[data-test=drop-dialog-card]'),
       saveError: document.querySelector('[data-test=drop-error]')?.textContent.trim() ?? null,
       saving: !!document.querySelector('[data-test=drop-save] .v-btn__loader'),
       waiting: !!document.querySelector('[data-test=live-waiting]'),
       overlays: [...document.querySelectorAll('.v-overlay--active')].map((o) => o.className) }`,
  )
  const stored = await app.call('roasts_list').catch((why) => `unread: ${why.message}`)
  console.error(`page at the failure: ${JSON.stringify(state)}`)
  console.error(`roasts stored: ${Array.isArray(stored) ? stored.length : stored}`)
  console.error(`picture ${shot}; run folder kept: ${dir}`)
}

function heapText(kib) {
  return PAGE_HEAP ? `  ${pageHeapText(kib)}` : ''
}

function mib(kib) {
  return (kib / 1024).toFixed(1).padStart(6)
}
