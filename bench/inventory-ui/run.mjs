// The inventory screens in the real web view over a large mirror: 10,000 lots of 2,000 green
// coffees from 200 suppliers, stored by the mirror's upsert commands as a cloud refresh stores
// them. On Inventory and on Green Beans: from the click on the destination to the first page of
// rows painted, the first and the return visits alternating with their floor (the same first 50
// rows drawn as a plain table in the same page), and a typed filter to the repainted rows. Each
// time is taken inside the page (its clock has 1 ms steps): the action, then every frame until
// the condition holds, then one frame more.
//
// Beside them, measured in the same run: each screen's visit over an empty mirror, the frame
// floor (an empty action, then the same frames) and the reload of the four lists alone (the
// store's refreshLocal, which each visit starts).
//
//   node bench/inventory-ui/run.mjs     (from the repository; e2e/node_modules must be installed)
//
// BROVIKA_BINARY overrides build/src/brovika; LOTS, BEANS, SUPPLIERS the mirror's size, RUNS the
// repeats of each measure (default 15). Writes bench/out/inventory-ui.json, with the web
// process's PSS after the runs.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { outDir } from '../support/bare_window.mjs'
import { latency, webPss } from '../support/web_process.mjs'
import { listVisits, printVisits, shownAll, timed } from '../support/list_floor.mjs'

const LOTS = Number(process.env.LOTS || 10000)
const BEANS = Number(process.env.BEANS || 2000)
const SUPPLIERS = Number(process.env.SUPPLIERS || 200)
const RUNS = Number(process.env.RUNS || 15)
const LOCATIONS = 12
const PROCESSES = ['Washed', 'Natural', 'Honey', 'Anaerobic', 'Pulped natural', 'Wet-hulled']
const COUNTRIES = ['Ethiopia', 'Colombia', 'Brazil', 'Kenya', 'Guatemala', 'Peru', 'Rwanda']

const cloudRow = (id, data) => ({
  id,
  data: JSON.stringify(data),
  created_at: 1_700_000_000_000,
  updated_at: 1_700_000_000_000,
  deleted_at: null,
})
const beanName = (i) => `Coffee ${String(i).padStart(4, '0')}`

function mirrorRows() {
  const suppliers = []
  for (let i = 1; i <= SUPPLIERS; i++)
    suppliers.push(
      cloudRow(i, { is_supplier: true, name: `Contact ${i}`, company_name: `Importer ${i}` }),
    )
  const locations = []
  for (let i = 1; i <= LOCATIONS; i++)
    locations.push(cloudRow(i, { name: `Bay ${i}`, is_active: true }))
  const beans = []
  for (let i = 1; i <= BEANS; i++)
    beans.push(
      cloudRow(i, {
        name: beanName(i),
        country: COUNTRIES[i % COUNTRIES.length],
        process: PROCESSES[i % PROCESSES.length],
        variety: 'Bourbon',
        supplier_contact_id: 1 + (i % SUPPLIERS),
      }),
    )
  const lots = []
  for (let i = 1; i <= LOTS; i++) {
    const grams = 1000 + (i % 60) * 1000
    lots.push(
      cloudRow(i, {
        bean_id: 1 + (i % BEANS),
        lot_number: `L-${i}`,
        warehouse_location_id: 1 + (i % LOCATIONS),
        weight_balance: grams,
        total_weight: grams,
      }),
    )
  }
  return { suppliers, locations, beans, lots }
}

const rows = (test) => shownAll(`[data-test=${test}-row]`)
const click = (selector) => `document.querySelector('${selector}').click()`
const type = (test, text) =>
  `const input = document.querySelector('[data-test=${test}-search] input');
   input.value = ${JSON.stringify(text)}; input.dispatchEvent(new Event('input'))`

// One coffee's name: on Inventory its lots (LOTS / BEANS of them), on Green Beans its one row.
const needle = beanName(BEANS - 7)
const screens = [
  {
    destination: 'inventory',
    test: 'inventory',
    view: 'inventory',
    filtered: Math.round(LOTS / BEANS),
  },
  { destination: 'green-beans', test: 'beans', view: 'green-beans', filtered: 1 },
]

const worker = await startWorker()
const dir = await makeRunDir()
let app
const results = { lots: LOTS, beans: BEANS, suppliers: SUPPLIERS, runs: RUNS }
try {
  app = await openApp(worker, dir, { timeouts: { pageLoad: 30000, script: 600000, implicit: 0 } })
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')

  const time = (act, done) => app.driver.executeScript(timed(act, done))
  // Each screen reloads the lists when shown (the schedule too): a measure starts once those
  // reloads have ended. A reload queued last answers last; two frames paint what it brought.
  const settle = `return window.__BROVIKA_E2E__.useInventory().refreshLocal().then(() =>
     new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(null)))))`
  const quiet = () => app.driver.executeScript(settle)
  const away = async (test) => {
    await time(
      click('[data-nav=schedule]'),
      `return ${shownAll(`[data-test=${test}-view]`)}.length === 0`,
    )
    await quiet()
  }

  // The floor of a visit: the same screens over an empty mirror, to their frame painted.
  results.floor = {}
  for (const screen of screens) {
    const empty = []
    for (let run = 0; run < RUNS; run++) {
      await away(screen.view)
      empty.push(
        await time(
          click(`[data-nav=${screen.destination}]`),
          `return ${shownAll(`[data-test=${screen.view}-view]`)}.length > 0`,
        ),
      )
    }
    results.floor[`${screen.destination}EmptyMs`] = latency(empty)
  }

  const mirror = mirrorRows()
  for (const [command, list] of [
    ['inventory_upsert_suppliers', mirror.suppliers],
    ['inventory_upsert_warehouse_locations', mirror.locations],
    ['inventory_upsert_beans', mirror.beans],
    ['inventory_upsert_dry_inventory', mirror.lots],
  ]) {
    for (let i = 0; i < list.length; i += 2000)
      await app.call(command, { rows: list.slice(i, i + 2000) })
  }
  const frameFloor = []
  const reload = []
  for (let run = 0; run < RUNS; run++) {
    frameFloor.push(await time('', 'return true'))
    reload.push(
      await app.driver.executeScript(
        `const begin = performance.now();
         return window.__BROVIKA_E2E__.useInventory().refreshLocal()
           .then(() => performance.now() - begin);`,
      ),
    )
  }
  results.floor.frameMs = latency(frameFloor)
  results.floor.listsReloadMs = latency(reload)

  for (const screen of screens) {
    // The visits against their floor: the same first 50 rows drawn as a plain table.
    const visits = await listVisits(app.driver, {
      away: {
        act: click('[data-nav=schedule]'),
        done: `return ${shownAll(`[data-test=${screen.view}-view]`)}.length === 0`,
      },
      open: click(`[data-nav=${screen.destination}]`),
      shown: `return ${rows(screen.test)}.length === 50`,
      rowSelector: `[data-test=${screen.test}-row]`,
      runs: RUNS,
      // The reloads that leaving and each visit start end before the next measure.
      settle,
    })
    const keystroke = []
    for (let run = 0; run < RUNS; run++) {
      await away(screen.view)
      await time(
        click(`[data-nav=${screen.destination}]`),
        `return ${rows(screen.test)}.length === 50`,
      )
      await quiet()
      keystroke.push(
        await time(
          type(screen.test, needle),
          `const r = ${rows(screen.test)};
           return r.length === ${screen.filtered} && [...r].every((tr) => tr.textContent.includes(${JSON.stringify(needle)}))`,
        ),
      )
    }
    results[screen.destination] = { visits, keystrokeMs: latency(keystroke) }
  }
  results.webPssKiB = webPss(Number(await app.pid()))

  fs.mkdirSync(outDir, { recursive: true })
  fs.writeFileSync(path.join(outDir, 'inventory-ui.json'), `${JSON.stringify(results, null, 2)}\n`)
  const line = (name, s) =>
    `${name.padEnd(34)} p50 ${s.p50.toFixed(1).padStart(7)} ms  p95 ${s.p95.toFixed(1).padStart(7)} ms  max ${s.max.toFixed(1).padStart(7)} ms`
  console.log(`${LOTS} lots, ${BEANS} beans, ${SUPPLIERS} suppliers, ${RUNS} runs`)
  console.log(line('floor: one frame', results.floor.frameMs))
  console.log(line('floor: the four lists reloaded', results.floor.listsReloadMs))
  for (const screen of screens)
    console.log(
      line(`floor: ${screen.destination}, empty`, results.floor[`${screen.destination}EmptyMs`]),
    )
  for (const screen of screens) {
    console.log(
      line(`${screen.destination}: typed filter`, results[screen.destination].keystrokeMs),
    )
  }
  console.log(`web process PSS ${(results.webPssKiB / 1024).toFixed(1)} MiB`)
  for (const screen of screens)
    printVisits(`${screen.destination} at ${LOTS} lots`, results[screen.destination].visits)
} finally {
  await app?.dispose()
  await worker.stop()
  await removeRunDir(dir)
}
