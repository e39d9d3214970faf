// The roasts archive in the real web view: Roasts over 10,000 stored roasts, from the click on its
// destination to the first page painted, and a search keystroke to the repainted rows; then the
// detail of a 7,200-sample roast, from the row's click to its chart painted, and each of two
// 7,200-sample comparisons from its click to the frame that shows it. Each time is taken inside
// the page: the action, then every frame until the condition holds, then one frame more. The visits
// alternate with their floor: the same first 50 rows drawn as a plain table in the same page.
//
//   node bench/roasts/run.mjs          (from the repository; e2e/node_modules must be installed)
//
// BROVIKA_BINARY overrides build/src/brovika; ROASTS the archive size (default 10000), RUNS the
// repeats of each measure (default 10), START_OVER=1 the program started again over the filled
// store before the visits (see list_floor.mjs). Writes bench/out/roasts.json, with the web
// process's PSS with the detail and both comparisons open.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { roastRecord } from '../../e2e/support/roast-record.mjs'
import { outDir } from '../support/bare_window.mjs'
import { latency, webPss } from '../support/web_process.mjs'
import {
  listVisits,
  printVisits,
  quietPage,
  shownAll,
  START_OVER,
  startedOver,
  timed,
} from '../support/list_floor.mjs'

const ROASTS = Number(process.env.ROASTS || 10000)
const RUNS = Number(process.env.RUNS || 10)
const FULL = 3 // the 7,200-sample roasts of one coffee: one opened, two compared

// A small roast of another coffee: the list reads its row, never its samples.
function smallRecord(uuid, i) {
  const r = roastRecord(uuid, String(1 + (i % 28)).padStart(2, '0'), `S-${i}`, 0)
  r.samples = r.samples.slice(0, 3)
  r.meta = { ...r.meta, bean_name: 'Santos', machine_name: 'Drum 30', notes: null }
  r.started_at = `2024-${String(1 + (i % 12)).padStart(2, '0')}-${r.started_at.slice(8)}`
  return r
}

const rows = shownAll('[data-test=roasts-row]')
const TIMEOUTS = { timeouts: { pageLoad: 30000, script: 600000, implicit: 0 } }
const worker = await startWorker()
const dir = await makeRunDir()
let app
const results = { roasts: ROASTS, runs: RUNS }
try {
  app = await openApp(worker, dir, TIMEOUTS)
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')

  // Stored in the page in batches, so the filling costs no WebDriver round trip per roast.
  const payloads = []
  for (let i = 0; i < ROASTS - FULL; i++)
    payloads.push(JSON.stringify(smallRecord(crypto.randomUUID(), i)))
  for (let i = 0; i < payloads.length; i += 500) {
    await app.driver.executeScript(
      `return Promise.all(arguments[0].map((payloadJson) => window.__BROVIKA__.invoke('roasts_insert',
         { localUuid: JSON.parse(payloadJson).brovika_event_uuid, payloadJson }))).then(() => null)`,
      payloads.slice(i, i + 500),
    )
  }
  for (const [day, batch, lift] of [
    ['12', 'H-1', 0],
    ['13', 'H-2', 4],
    ['14', 'H-3', -3],
  ]) {
    const uuid = crypto.randomUUID()
    await app.call('roasts_insert', {
      localUuid: uuid,
      payloadJson: JSON.stringify(roastRecord(uuid, `${day}`, batch, lift)),
    })
  }
  if (START_OVER) {
    app = await startedOver(app, worker, dir, TIMEOUTS)
    results.startedOver = true
  }
  // The newest are the three full roasts, dated 2025 against the others' 2024.
  const time = (act, done) => app.driver.executeScript(timed(act, done))
  const click = (selector) => `document.querySelector('${selector}').click()`

  const away = {
    act: click('[data-nav=schedule]'),
    done: `return ${shownAll('[data-test=roasts-view]')}.length === 0`,
  }
  results.visits = await listVisits(app.driver, {
    away,
    open: click('[data-nav=roasts]'),
    shown: `return ${rows}.length === 50`,
    rowSelector: '[data-test=roasts-row]',
    runs: RUNS,
    // Each visit's background reads end before the next measure.
    settle: quietPage(),
  })

  const keystroke = []
  for (let run = 0; run < RUNS; run++) {
    await time(away.act, away.done)
    await time(click('[data-nav=roasts]'), `return ${rows}.length === 50`)
    keystroke.push(
      await time(
        `const input = document.querySelector('[data-test=roasts-search] input');
         input.value = 'H-'; input.dispatchEvent(new Event('input'))`,
        `const r = ${rows}; return r.length === 3 && [...r].every((tr) => tr.textContent.includes('H-'))`,
      ),
    )
  }
  results.keystrokeMs = latency(keystroke)

  const opening = []
  const compare = []
  for (let run = 0; run < RUNS; run++) {
    opening.push(
      await time(
        click('[data-test=roasts-row] td'),
        "return !!document.querySelector('[data-test=roast-detail] [data-test=roast-chart] canvas') && !!document.querySelector('[data-test=roast-tp]')",
      ),
    )
    await time(
      click('[data-test=roast-compare]'),
      "return document.querySelectorAll('[data-test=compare-item]').length >= 2",
    )
    for (const n of [1, 2]) {
      compare.push(
        await time(
          `[...document.querySelectorAll('[data-test=compare-item]')].filter((e) => e.textContent.includes('H-'))[${n - 1}].click()`,
          `return document.querySelectorAll('[data-test=compare-item].v-list-item--active').length === ${n}`,
        ),
      )
    }
    results.webPssKiB ??= webPss(Number(await app.pid()))
    await time(
      click('[data-test=roast-detail-close]'),
      "return !document.querySelector('[data-test=roast-detail]')",
    )
  }
  results.detailOpenMs = latency(opening)
  results.compareClickMs = latency(compare)

  fs.mkdirSync(outDir, { recursive: true })
  fs.writeFileSync(path.join(outDir, 'roasts.json'), `${JSON.stringify(results, null, 2)}\n`)
  console.log(JSON.stringify(results, null, 2))
  printVisits(`Roasts at ${ROASTS}`, results.visits)
} finally {
  await app?.dispose()
  await worker.stop()
  await removeRunDir(dir)
}
