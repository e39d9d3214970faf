// Opening a list screen, against its floor: the same page drawing the same first rows as a plain
// table. Both are timed the same way inside the page (the action, every frame until the
// condition holds, one frame more), and they alternate so that the machine's load falls on both.
import { openApp } from '../../e2e/support/harness.mjs'
import { shownAll } from '../../e2e/support/screens.mjs'
import { latency } from './web_process.mjs'
import { loadLine } from './bare_window.mjs'

export { shownAll }

// (The page's policy allows no eval: each measure is written out whole.)
export const timed = (act, done) => `
const check = () => { ${done} };
const frame = () => new Promise((r) => requestAnimationFrame(r));
const begin = performance.now();
${act};
return (async () => {
  for (let k = 0; k < 6000 && !check(); k++) await frame();
  if (!check()) throw new Error(${JSON.stringify('never: ' + done)});
  await frame();
  return performance.now() - begin;
})();`

// The texts of the screen's first `count` rows, cell by cell, read before the floor's clock runs.
const readRows = (rowSelector, count) => `
const texts = ${shownAll(rowSelector)}.slice(0, ${count})
  .map((r) => (r.children.length ? [...r.children] : [r]).map((c) => c.textContent));
if (texts.length < ${count}) throw new Error('the screen shows ' + texts.length + ' rows');`

/**
 * A settle for screens whose background work cannot be awaited from outside: it ends once the
 * page has for `ms` neither changed its document nor taken a long frame (a late answer changes
 * the rows, the pager or the choices). Untimed; it gives up after 10 s.
 */
export const quietPage = (ms = 500) => `
return new Promise((resolve) => {
  const start = performance.now();
  let last = start;
  let previous = start;
  const seen = new MutationObserver(() => { last = performance.now(); });
  seen.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  const tick = (now) => {
    if (now - previous > 50) last = now;
    previous = now;
    if (now - last >= ${ms} || now - start > 10000) { seen.disconnect(); resolve(null); }
    else requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});`

const FLOOR_ID = 'bench-plain-table'

// Reads the rows shown, then draws them as a plain table over the page and times it.
export const plainTable = (rowSelector, count) =>
  readRows(rowSelector, count) +
  timed(
    `const table = document.createElement('table');
     table.id = '${FLOOR_ID}';
     table.style.cssText = 'position:fixed;inset:0;z-index:99999;background:#fff;color:#000';
     for (const cells of texts) { const tr = table.insertRow(); for (const t of cells) tr.insertCell().textContent = t; }
     document.body.append(table)`,
    `return !!document.getElementById('${FLOOR_ID}')`,
  ).replace(
    'return performance.now() - begin;',
    `const ms = performance.now() - begin;
  document.getElementById('${FLOOR_ID}').remove();
  return ms;`,
  )

/**
 * `act()` run again when WebKitWebDriver loses the answer of a script that ran ("Could not parse
 * script result", seen when the machine is loaded): the measure is taken again rather than the
 * whole run lost. Other errors are the bench's own and stop it. `act` must take its measure whole
 * (a visit with the leaving before it), or a repeat would time a screen already shown.
 */
async function again(act) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await act()
    } catch (error) {
      if (attempt >= 3 || !/Could not parse script result/.test(String(error?.message))) throw error
      console.warn(`(the driver lost a script's answer; measuring again, attempt ${attempt + 1})`)
    }
  }
}

/** `driver.executeScript` of a script that may run twice, asked again as `again` does. */
export function runScript(driver, script, ...args) {
  return again(() => driver.executeScript(script, ...args))
}

/**
 * Times `runs` first-or-return visits of a list screen, each followed by its floor:
 * `away` leaves the screen (a click away and its condition), `open` is the click to it, `shown`
 * holds when its first `count` rows are drawn. The first visit is apart, as the return visits
 * may find the data kept. `settle`, when given, is a script (its promise waited for, untimed) that
 * lets the background work of the screens end, after leaving and after each visit, so that
 * neither the visit nor its floor bears what the other started.
 * Returns { first, returns, floor } of latency figures in ms.
 */
export async function listVisits(
  driver,
  { away, open, shown, rowSelector, count = 50, runs, settle },
) {
  const run = (script) => driver.executeScript(script)
  const visits = []
  const floor = []
  for (let i = 0; i < runs + 1; i++) {
    // A visit is asked again with its leaving: alone, it would find the screen already shown.
    const visit = await again(async () => {
      await run(timed(away.act, away.done))
      if (settle) await run(settle)
      return run(timed(open, shown))
    })
    visits.push(visit)
    if (settle) await runScript(driver, settle)
    floor.push(await runScript(driver, plainTable(rowSelector, count)))
  }
  return { first: visits[0], returns: latency(visits.slice(1)), floor: latency(floor) }
}

/** Prints one screen's figures beside the floor of the same run, with the ratios and the load. */
export function printVisits(screen, { first, returns, floor }) {
  const name = START_OVER ? `${screen}, started over` : screen
  const f = floor.p50
  const ms = (x) => `${x.toFixed(1)} ms`
  console.log(`${name}: first visit ${ms(first)} (${(first / f).toFixed(2)}x the floor)`)
  console.log(
    `${name}: return visits p50 ${ms(returns.p50)} (${(returns.p50 / f).toFixed(2)}x), p95 ${ms(returns.p95)}`,
  )
  console.log(`${name}: floor, the same rows as a plain table, p50 ${ms(f)}, p95 ${ms(floor.p95)}`)
  console.log(`${name}: ${loadLine()}`)
}

/**
 * With START_OVER=1 a list bench closes the program once its store is filled and starts it again
 * over the same data folder, as a plant opens it each morning over its archive: the first visit is
 * then that of a started program, not of one whose store grew behind its screens. The visits begin
 * once the start's own work has ended (the other screens' code and pages are asked ahead a moment
 * after the first screen settles).
 */
export const START_OVER = process.env.START_OVER === '1'

export async function startedOver(app, worker, dir, options) {
  const status = await app.close()
  if (status !== 0) throw new Error(`the program ended with ${status} before it was started over`)
  const started = await openApp(worker, dir, options)
  await started.pageReady()
  await started.shown('[data-test=page-title]')
  await new Promise((resolve) => setTimeout(resolve, 3000))
  await started.driver.executeScript(quietPage())
  return started
}
