// What does one opening of the cockpit leave in the web process, and how much of it grows with
// the time the cockpit draws live samples? Quicker to read than a run of whole roasts: the
// simulator reads every READ_MS as the primary session throughout, and CYCLES times the cockpit
// is opened with Start on the waiting screen, kept open OPEN seconds and closed again without a
// roast (the session reset, as the cockpit's Cancel leaves it). With CHARGE=1 each opening is a
// roast under way: CHARGE at once, dry end halfway, then reset unstored (its journal discarded).
//
// After each cycle, SETTLE seconds on the waiting screen, the web process's RSS and its count of
// mappings are read from /proc, with the engine collecting continuously and without generations
// as in run.mjs: what is left is what the page, or WebKit under it, keeps. The figure is the
// growth a cycle from the second to the last. Run it twice, OPEN=5 and OPEN=30: the difference
// is what the drawing of live samples leaves; what both share comes with opening the cockpit.
// PAGE_HEAP=1 reads the page's JavaScript heap beside it, as run.mjs does.
//
//   node bench/roasts-memory/cockpit-cycles.mjs   (from the repository; e2e/node_modules installed)
//
// CYCLES (7), OPEN (30), READ_MS (50), SETTLE (6), CHARGE and PAGE_HEAP set the run;
// BROVIKA_BINARY overrides build/src/brovika. Writes bench/out/cockpit-cycles.json.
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
import { enterOffline, inPage, until } from '../../e2e/support/screens.mjs'
import { loadAverage, loadLine, outDir } from '../support/bare_window.mjs'
import { webMemory } from '../support/web_process.mjs'
import { LOG_COLLECTIONS, PAGE_HEAP, pageHeapReader, pageHeapText } from './page_heap.mjs'
import { simulatorWaiting } from './simulator.mjs'

const CYCLES = Number(process.env.CYCLES || 7)
const OPEN = Number(process.env.OPEN || 30)
const READ_MS = Number(process.env.READ_MS || 50)
const SETTLE = Number(process.env.SETTLE || 6)
const CHARGE = process.env.CHARGE === '1'
// The growth is read from the second cycle on: the first carries the cockpit's first load.
if (!(CYCLES >= 3)) throw new Error(`CYCLES must be 3 or more, not ${process.env.CYCLES}`)

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

async function mark(app, type) {
  await inPage(app, 'e2e.useRoastSession().recordEvent(arguments[0]); return null', type)
  await until(
    app,
    `${type} recorded`,
    'return e2e.useRoastSession().events.value.some((e) => e.type === arguments[0])',
    type,
  )
}

async function oneCycle(app) {
  await app.click('[data-test=start-now]')
  await app.shown('[data-test=live-roast-screen]')
  await until(
    app,
    'the cockpit',
    "return !!document.querySelector('.cockpit-events [data-event=charge]')",
  )
  if (CHARGE) {
    // Marked by hand: the detector would place the events where the simulator's curve says.
    await inPage(
      app,
      `const toggle = document.querySelector('[data-test=auto-detect-toggle]')
       if (toggle.classList.contains('on')) toggle.click()
       return null`,
    )
    await mark(app, 'charge')
    await sleep((OPEN * 1000) / 2)
    await mark(app, 'dryEnd')
    await sleep((OPEN * 1000) / 2)
  } else {
    await sleep(OPEN * 1000)
  }
  await inPage(
    app,
    'e2e.useRoastSession().reset(); e2e.useAppMode().setLiveState("idle"); return null',
  )
  await app.shown('[data-test=live-waiting]')
  await sleep(SETTLE * 1000)
  await inPage(app, 'return new Promise((r) => requestAnimationFrame(() => r(null)))')
}

const worker = await startWorker({
  env: {
    JSC_collectContinuously: 'true',
    JSC_useGenerationalGC: 'false',
    ...(PAGE_HEAP ? LOG_COLLECTIONS : {}),
  },
})
const dir = await makeRunDir()
let app
const readings = []
try {
  app = await openApp(worker, dir, { timeouts: { pageLoad: 30000, script: 120000, implicit: 0 } })
  await enterOffline(app)
  // Never stored, so one batch serves every cycle.
  await weighedOutBatch(app, 'C-01')
  await app.driver.get(APP_URL)
  await app.shown('[data-test=page-title]')
  const pid = await app.pid()
  const heap = PAGE_HEAP ? pageHeapReader(dir) : null
  await simulatorWaiting(app, READ_MS)
  for (let i = 1; i <= CYCLES; i++) {
    await oneCycle(app)
    const m = { ...webMemory(pid), pageHeapKiB: heap?.read() ?? null }
    readings.push({ cycle: i, load: loadAverage()[0], ...m })
    const heapText = PAGE_HEAP ? `, ${pageHeapText(m.pageHeapKiB)}` : ''
    console.log(
      `after cycle ${String(i).padStart(2)}: RSS ${(m.rssKiB / 1024).toFixed(1)} MiB, ` +
        `${m.mappings} mappings${heapText} (load ${readings.at(-1).load.toFixed(2)})`,
    )
  }
  await inPage(app, 'return e2e.useHardware().stop().then(() => null)')
  const [second, last] = [readings[1], readings.at(-1)]
  const perCycle = (last.rssKiB - second.rssKiB) / (readings.length - 2) / 1024
  console.log(
    `${CYCLES} cycles of ${OPEN} s open${CHARGE ? ' roasting' : ''} at a read every ${READ_MS} ms; ${loadLine()} at the end`,
  )
  console.log(
    `  RSS after cycle 2 ${(second.rssKiB / 1024).toFixed(1)}, after cycle ${CYCLES} ` +
      `${(last.rssKiB / 1024).toFixed(1)} MiB: ${perCycle.toFixed(2)} MiB a cycle`,
  )
  fs.mkdirSync(outDir, { recursive: true })
  fs.writeFileSync(
    path.join(outDir, 'cockpit-cycles.json'),
    `${JSON.stringify({ cycles: CYCLES, openSeconds: OPEN, readMs: READ_MS, charge: CHARGE, readings }, null, 2)}\n`,
  )
} finally {
  await app?.dispose()
  await worker.stop()
  await removeRunDir(dir)
}
