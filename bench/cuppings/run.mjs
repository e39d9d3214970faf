// The cuppings screen in the real web view over 10,000 stored cuppings: from the click on its
// destination to the first page painted, a search keystroke to the repainted rows, and the
// detail's Compare view opened on a coffee with 1,000 other cuppings, to its candidates and chart
// painted. Each time is taken inside the page: the action, then every frame until the condition
// holds, then one frame more. The visits alternate with their floor: the same first 50 rows drawn
// as a plain table in the same page. Beside them, `cuppings_list` for the whole list, as the
// store reads it, and for the first page, as the screen does.
//
//   node bench/cuppings/run.mjs        (from the repository; e2e/node_modules must be installed)
//
// BROVIKA_BINARY overrides build/src/brovika; CUPPINGS the store size (default 10000), RUNS the
// repeats of each measure (default 10), START_OVER=1 the program started again over the filled
// store before the visits (see list_floor.mjs). Writes bench/out/cuppings.json, with the web
// process's PSS with the compare view open.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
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

const CUPPINGS = Number(process.env.CUPPINGS || 10000)
const RUNS = Number(process.env.RUNS || 10)
const SAME_COFFEE = 1001 // one opened, 1,000 to compare with

// Built and stored inside the page, a thousand rows a call.
const FILL = `
const [from, to, sameCoffee] = arguments;
const rows = [];
for (let i = from; i < to; i++) {
  const guji = i < sameCoffee;
  const day = String(1 + (i % 28)).padStart(2, '0');
  const month = String(1 + (i % 12)).padStart(2, '0');
  rows.push({
    id: i + 1, created_at: 1, updated_at: 1 + i,
    coffee_name_snapshot: guji ? 'Ethiopia Guji' : 'Santos ' + (i % 40),
    cupper_name_snapshot: 'Cupper ' + (i % 9), roast_label_snapshot: 'B-' + i,
    cupping_date: (guji ? '2026' : '2025') + '-' + month + '-' + day,
    fragrance_aroma: 7 + (i % 5) / 4, flavor: 7.5, aftertaste: 7.25, acidity: 8, body: 7.5,
    balance: 7.75, uniformity: 10, clean_cup: 10, sweetness: 10, overall: 7.5,
    total_score: 80 + (i % 40) / 4, defect_taints: 0, defect_faults: 0,
    notes: 'Round, sweet, note ' + i, flavor_descriptors: ['cherry', 'cocoa', 'black tea'],
  });
}
return window.__BROVIKA__.invoke('cuppings_upsert', { rows }).then(() => null);`

const LIST_CALL = `
const [n, args] = arguments;
return (async () => {
  const times = [];
  for (let i = 0; i < n; i++) {
    const begin = performance.now();
    await window.__BROVIKA__.invoke('cuppings_list', args);
    times.push(performance.now() - begin);
  }
  return times;
})();`

const rows = shownAll('[data-test=cuppings-row]')
const count = "document.querySelector('[data-test=cuppings-count]')?.textContent.trim()"
const candidates = "document.querySelectorAll('[data-test=cupping-candidate]').length"
const TIMEOUTS = { timeouts: { pageLoad: 30000, script: 600000, implicit: 0 } }
const worker = await startWorker()
const dir = await makeRunDir()
let app
const results = { cuppings: CUPPINGS, runs: RUNS }
try {
  app = await openApp(worker, dir, TIMEOUTS)
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')
  for (let from = 0; from < CUPPINGS; from += 1000)
    await app.driver.executeScript(FILL, from, Math.min(CUPPINGS, from + 1000), SAME_COFFEE)
  if (START_OVER) {
    app = await startedOver(app, worker, dir, TIMEOUTS)
    results.startedOver = true
  }

  const time = (act, done) => app.driver.executeScript(timed(act, done))
  const click = (selector) => `document.querySelector('${selector}').click()`
  const search = (
    text,
  ) => `const input = document.querySelector('[data-test=cuppings-search] input');
     input.value = '${text}'; input.dispatchEvent(new Event('input'))`

  const away = {
    act: click('[data-nav=schedule]'),
    done: `return ${shownAll('[data-test=cuppings-view]')}.length === 0`,
  }
  const shown = `return ${rows}.length === 50 && ${count} === '${CUPPINGS}'`
  results.visits = await listVisits(app.driver, {
    away,
    open: click('[data-nav=cuppings]'),
    shown,
    rowSelector: '[data-test=cuppings-row]',
    runs: RUNS,
    // Each visit's background reads end before the next measure.
    settle: quietPage(),
  })

  const keystroke = []
  for (let run = 0; run < RUNS; run++) {
    await time(away.act, away.done)
    await time(click('[data-nav=cuppings]'), shown)
    keystroke.push(
      await time(
        search('guji'),
        `const r = ${rows}; return ${count} === '${SAME_COFFEE}' && r.length === 50 && [...r].every((tr) => tr.textContent.includes('Guji'))`,
      ),
    )
  }
  results.keystrokeMs = latency(keystroke)

  const compare = []
  for (let run = 0; run < RUNS; run++) {
    await time(
      click('[data-test=cuppings-row] td'),
      "return !!document.querySelector('[data-test=cupping-radar] canvas')",
    )
    await time(click('[data-test=cupping-view-radar]'), `return ${candidates} === 0`)
    compare.push(
      await time(
        click('[data-test=cupping-view-compare]'),
        `return ${candidates} === ${SAME_COFFEE - 1} && !!document.querySelector('[data-test=cupping-radar] canvas')`,
      ),
    )
    results.webPssKiB ??= webPss(Number(await app.pid()))
    await time(
      click('[data-test=cupping-detail-close]'),
      "return !document.querySelector('[data-test=cupping-detail]')",
    )
  }
  results.compareOpenMs = latency(compare)
  results.listCallMs = latency(await app.driver.executeScript(LIST_CALL, RUNS * 3, null))
  // What the screen asks for instead: its first page and the count.
  results.pageCallMs = latency(
    await app.driver.executeScript(LIST_CALL, RUNS * 3, { page: { limit: 50 } }),
  )

  fs.mkdirSync(outDir, { recursive: true })
  fs.writeFileSync(path.join(outDir, 'cuppings.json'), `${JSON.stringify(results, null, 2)}\n`)
  console.log(JSON.stringify(results, null, 2))
  printVisits(`Cuppings at ${CUPPINGS}`, results.visits)
} finally {
  await app?.dispose()
  await worker.stop()
  await removeRunDir(dir)
}
