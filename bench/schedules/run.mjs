// The schedule screen with a full plant in the real window: LOCAL batches made through the native
// command and CLOUD batches from a stub tenant on this machine. The program runs under the
// end-to-end harness (WebDriver only starts it and clicks nothing that is timed); the timed steps
// run inside the page:
//
// - navigation from the roasts screen to the schedule's first page painted, the first and the
//   return visits alternating with their floor: the same first 50 rows drawn as a plain table;
// - one search keystroke (an input event in the search field) to the rows repainted;
// - the weighing list (TODAY batches, all local) from its button to its rows painted;
// - its "Print" (the whole list, as a sheet) to the PDF written: the program prints into
//   BROVIKA_TEST_PRINT_DIR under --automation, and the print has ended when its class leaves the
//   body; pages and bytes come from the file.
//
// "Painted" is two animation frames after the change showed in the document (one for the
// visits, as their floor is timed), so every figure stands on the frame clock. The page's clock
// has 1 ms steps, fine for figures of frames and more.
//
//   node bench/schedules/run.mjs      (from the repository; e2e/node_modules must be installed,
//                                      pdfinfo from poppler-utils on the path)
//
// LOCAL (10000), CLOUD (500), TODAY (100) and REPEATS (20) set the run; BROVIKA_BINARY overrides
// build/src/brovika. Writes bench/out/schedule.json.
import { execFileSync } from 'node:child_process'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { goTo, setLocale, settled } from '../../e2e/support/screens.mjs'
import { startStubTenant } from '../../e2e/support/stub-tenant.mjs'
import { outDir, percentile } from '../support/bare_window.mjs'
import { listVisits, printVisits, quietPage, runScript, shownAll } from '../support/list_floor.mjs'

const LOCAL = Number(process.env.LOCAL || 10000)
const CLOUD = Number(process.env.CLOUD || 500)
const TODAY = Number(process.env.TODAY || 100)
const REPEATS = Number(process.env.REPEATS || 20)

const isoDay = (offset) => {
  const day = new Date()
  day.setDate(day.getDate() + offset)
  const pad = (n) => String(n).padStart(2, '0')
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`
}
const clock = (i) =>
  `${String(6 + (i % 12)).padStart(2, '0')}:${String((i * 5) % 60).padStart(2, '0')}`

// Later days only, so that TODAY's weighing list holds the local batches alone.
const cloudRows = Array.from({ length: CLOUD }, (_, i) => ({
  id: 5000 + i,
  green: `Cloud green ${i % 40}`,
  weight: '12 kg',
  date: isoDay(1 + (i % 30)),
  time: clock(i),
  status: 'planned',
  weight_state: 'pending',
  machine: `Drum ${i % 3}`,
  operator: 'Ada Brenner',
  batch_number: `C-${i}`,
}))

// Shared by the page scripts: two frames later, the change has been laid out and painted.
const FRAMES = `const now = () => performance.now();
const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
const painted = async () => { await frame(); await frame(); };
const until = async (check) => {
  const end = now() + 60000;
  while (!check()) { if (now() > end) throw new Error('not seen: ' + check); await frame(); }
};
const rows = () => document.querySelectorAll('[data-test=schedule-row]');`

const FILL = `
const [lotUuid, local, today, days] = arguments;
const invoke = window.__BROVIKA__.invoke;
const pad = (n) => String(n).padStart(2, '0');
const day = (offset) => { const d = new Date(); d.setDate(d.getDate() + offset);
  return d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate()); };
return (async () => {
  const begin = performance.now();
  for (let i = 0; i < local; i++) {
    await invoke('schedules_create_local', {
      input: {
        dry_inventory_id: -5,
        dry_inventory_local_uuid: lotUuid,
        bean_name_snapshot: 'Local green ' + (i % 40),
        green_weight_kg: 1,
        scheduled_date: day(i < today ? 0 : 1 + (i % days)),
        scheduled_time: pad(6 + (i % 12)) + ':' + pad((i * 5) % 60),
        batch_number: 'L-' + i,
      },
      outboxPayload: JSON.stringify({ green_weight_kg: 1 }),
    });
  }
  return performance.now() - begin;
})();`

// Types `text` one character at a time, then takes it back; each keystroke is timed.
const SEARCH = `${FRAMES}
const [text] = arguments;
const input = document.querySelector('[data-test=filter-search] input');
const first = () => rows()[0]?.dataset.num;
const count = () => document.querySelector('[data-test=filter-count]').textContent;
const key = async (value) => {
  const before = count();
  const begin = now();
  input.value = value;
  input.dispatchEvent(new Event('input'));
  await until(() => count() !== before);
  await painted();
  return now() - begin;
};
return (async () => {
  const out = [];
  for (let i = 1; i <= text.length; i++) out.push(await key(text.slice(0, i)));
  const found = { first: first(), count: count() };
  for (let i = text.length - 1; i >= 0; i--) out.push(await key(text.slice(0, i)));
  return { ms: out, found };
})();`

const WEIGH_OPEN = `${FRAMES}
const [expected] = arguments;
return (async () => {
  const begin = now();
  document.querySelector('[data-test=open-weighing-list]').click();
  await until(() => document.querySelectorAll('[data-test=weigh-row]').length === expected);
  await painted();
  return now() - begin;
})();`

const WEIGH_PRINT = `${FRAMES}
return (async () => {
  document.querySelector('[data-test=weigh-print]').click();
  await until(() => document.querySelector('[data-test=weigh-print-go]'));
  await painted();
  const begin = now();
  document.querySelector('[data-test=weigh-print-go]').click();
  await until(() => !document.body.className.includes('printing-'));
  return now() - begin;
})();`

const stats = (ms) => {
  const sorted = [...ms].sort((a, b) => a - b)
  return { n: ms.length, p50Ms: percentile(sorted, 50), p95Ms: percentile(sorted, 95) }
}
const line = (name, s, extra = '') =>
  console.log(
    `${name.padEnd(40)} n ${String(s.n).padStart(3)}  p50 ${s.p50Ms.toFixed(1).padStart(7)} ms  p95 ${s.p95Ms.toFixed(1).padStart(7)} ms${extra}`,
  )

const printDir = fs.mkdtempSync(path.join(os.tmpdir(), 'brovika-bench-schedule-print-'))
const worker = await startWorker({ env: { BROVIKA_TEST_PRINT_DIR: printDir } })
const tenant = await startStubTenant({
  fixtures: { tenant: { name: 'Bench', language: 'en' }, 'schedule/today': cloudRows },
})
const dir = await makeRunDir()
const result = { local: LOCAL, cloud: CLOUD, today: TODAY, repeats: REPEATS }
let app
try {
  app = await openApp(worker, dir, { timeouts: { pageLoad: 30000, script: 600000, implicit: 0 } })
  await app.pageReady()
  await app.confirmBetaNotice()
  // Held for the whole run: a pass would send the local batches, and they would leave the list.
  await app.driver.executeScript('window.__BROVIKA_E2E__.useInventory().holdPasses()')
  await app.driver.executeScript(
    `const input = document.querySelector('[data-test=connection-string] input');
     input.value = arguments[0]; input.dispatchEvent(new Event('input'));`,
    tenant.connectionString(),
  )
  await app.click('[data-test=connect]')
  await app.shown('[data-test=page-title]')
  await setLocale(app, 'en-GB')

  const receipt = await app.call('inventory_receive_local', {
    lotData: JSON.stringify({ weight_balance: 1e9, total_weight: 1e9, lot_number: 'A' }),
    outboxPayload: JSON.stringify({ quantity: 1e9 }),
  })
  result.fillMs = await app.driver.executeScript(FILL, receipt.lot_local_uuid, LOCAL, TODAY, 60)
  console.log(`${LOCAL} local batches made in ${(result.fillMs / 1000).toFixed(1)} s`)

  // The first visit reads the lists; the timed ones find the store filled, as a user does.
  await goTo(app, 'roasts')
  await goTo(app, 'schedule')
  const listed = () =>
    app.driver.executeScript(
      "return Number(document.querySelector('[data-test=filter-count]')?.textContent.replace(/\\D/g, ''))",
    )
  await app.driver
    .wait(async () => (await listed()) === LOCAL + CLOUD, 120000)
    .catch(async () => {
      const seen = await app.driver.executeScript(
        "return document.querySelector('[data-test=schedule-view]')?.textContent.slice(0, 300) ?? document.body.textContent.slice(0, 300)",
      )
      throw new Error(`the schedule did not list ${LOCAL + CLOUD} batches; it shows: ${seen}`)
    })

  // Visits from the roasts screen, alternating with their floor: the same first 50 rows drawn as
  // a plain table in the same page.
  const click = (selector) => `document.querySelector('${selector}').click()`
  result.visits = await listVisits(app.driver, {
    away: {
      act: click('[data-nav=roasts]'),
      done: `return ${shownAll('[data-test=schedule-view]')}.length === 0`,
    },
    open: click('[data-nav=schedule]'),
    shown: `return ${shownAll('[data-test=schedule-row]')}.length === 50`,
    rowSelector: '[data-test=schedule-row]',
    runs: REPEATS,
    // Each visit's background reads end before the next measure.
    settle: quietPage(),
  })
  // Printed at once: a later step that fails loses nothing measured.
  printVisits(`Schedule at ${LOCAL + CLOUD}`, result.visits)

  const keys = []
  for (let i = 0; i < Math.ceil(REPEATS / 4); i++) {
    const { ms, found } = await runScript(app.driver, SEARCH, '421')
    keys.push(...ms)
    result.searchFound = found
  }
  result.keystroke = stats(keys)
  line(
    'search keystroke, rows repainted',
    result.keystroke,
    `  ("421": ${result.searchFound.count})`,
  )

  const opens = []
  const prints = []
  const files = []
  for (let i = 0; i < REPEATS; i++) {
    opens.push(await app.driver.executeScript(WEIGH_OPEN, TODAY))
    if (i < Math.ceil(REPEATS / 4)) {
      const before = new Set(fs.readdirSync(printDir))
      prints.push(await app.driver.executeScript(WEIGH_PRINT))
      const written = fs.readdirSync(printDir).filter((f) => !before.has(f))
      if (written.length !== 1)
        throw new Error(`the print wrote ${written.join(', ') || 'nothing'}`)
      files.push(path.join(printDir, written[0]))
    }
    await app.click('[data-test=weighing-list] .v-toolbar button')
    await settled(app)
  }
  result.weighOpen = stats(opens)
  line(`weighing list of ${TODAY}, open to painted`, result.weighOpen)
  result.print = stats(prints)
  const file = files.at(-1)
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' })
  result.printPages = Number(/^Pages:\s+(\d+)/m.exec(info)[1])
  result.printBytes = fs.statSync(file).size
  line(
    'weighing list "Print" to PDF written',
    result.print,
    `  (${result.printPages} pages, ${result.printBytes} bytes)`,
  )
} finally {
  await app?.dispose()
  await tenant.close()
  await worker.stop()
  await removeRunDir(dir)
  fs.rmSync(printDir, { recursive: true, force: true })
}
fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(path.join(outDir, 'schedule.json'), `${JSON.stringify(result, null, 2)}\n`)
