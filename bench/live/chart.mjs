// The live cockpit's chart in the real web view: the cockpit open and roasting, three lanes shown,
// a 7,200-point reference curve, 7,200 samples held. The loops run inside the page (WebDriver only
// starts them and collects the timings).
//
// 1 Hz: one sample a second through the store's append, as a board's reading arrives. Each is
//   timed in three parts: the append (with the chart's snapshot of the curve, taken in the same
//   task once 900 ms have passed), the option build and the chart's setOption (Vue's flush, done
//   when a zero-delay task after it runs) and the frame that paints it (two animation frames).
// 20 Hz: a sample every 50 ms (the fastest read interval) for DURATION seconds: how many redraws
//   the 900 ms bound lets through (counted as paints of the chart's canvas), the per-sample cost
//   and the main thread's busy share, seen by a probe task that re-posts itself through a message
//   channel and counts the time it is kept waiting. The probe alone is the floor.
// PSS of the web process (WebKit gives no heap figure): the cockpit empty, with 7,200 samples
//   drawn, and after a further 7,200.
//
//   node bench/live/chart.mjs        (from the repository; e2e/node_modules must be installed)
//
// BROVIKA_BINARY overrides build/src/brovika; N the 1 Hz samples per run (default 60), RUNS the
// repeats (default 3, medians printed), DURATION the 20 Hz seconds (default 60).
// Writes bench/out/live-chart.json.
import fs from 'node:fs'
import path from 'node:path'
import { descendants, makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { goTo, inPage, until } from '../../e2e/support/screens.mjs'
import { outDir, percentile } from '../support/bare_window.mjs'

const N = Number(process.env.N || 60)
const RUNS = Number(process.env.RUNS || 3)
const DURATION = Number(process.env.DURATION || 60)
const HELD = 7200

// A reference roast of 7,200 points, stored and chosen as the target.
function ghostRecord() {
  const samples = []
  for (let t = 0; t < HELD; t++) {
    const s = t / 10
    samples.push({ t: s, bt: 90 + s * 0.2, et: 180 + s * 0.1, gas: 60, fan: 40, drum: 56 })
  }
  return {
    samples,
    events: [
      { type: 'charge', time_seconds: 0 },
      { type: 'dryEnd', time_seconds: 250 },
      { type: 'firstCrackStart', time_seconds: 520 },
      { type: 'drop', time_seconds: 700 },
    ],
  }
}

// In the page: the sample maker and the timing helpers every script shares.
const PRELUDE = `
const e2e = window.__BROVIKA_E2E__;
const now = () => performance.now();
const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
const task = () => new Promise((r) => setTimeout(r, 0));
window.__bench ??= { next: 0 };
const sample = () => {
  const t = window.__bench.next++;
  return { timestampMs: Date.now(), elapsedSeconds: t, btC: 150 + (t % 600) * 0.1, etC: 220,
    rorCPerMin: 8, gasPct: 60, fanPct: 40, drumRpm: 56, inletC: null, stackC: null, damperPct: null, state: 3 };
};`

// Charges at the first sample (so the whole store is the roast) and fills it to `held`.
const FILL = `${PRELUDE}
return (async () => {
const [count, charge] = arguments;
if (charge) { e2e.appendLiveSample(sample()); e2e.useRoastSession().recordEvent('charge'); }
for (let k = charge ? 1 : 0; k < count; k++) e2e.appendLiveSample(sample());
await frame(); await frame();
return e2e.useLiveRoast().samples.value.length;
})()`

const ONE_HZ = `${PRELUDE}
return (async () => {
const [n] = arguments;
const append = [], build = [], paint = [], total = [];
for (let k = 0; k < n; k++) {
  await new Promise((r) => setTimeout(r, 1000));
  const a = now();
  e2e.appendLiveSample(sample());
  const b = now();
  await task();
  const c = now();
  await frame(); await frame();
  const d = now();
  append.push(b - a); build.push(c - b); paint.push(d - c); total.push(d - a);
}
return { append, build, paint, total };
})()`

// The probe: posts itself through a message channel; any wait longer than its own turn is time
// the main thread spent on something else.
const TWENTY_HZ = `${PRELUDE}
return (async () => {
const [seconds, feed] = arguments;
// A paint of the chart clears its canvas; clears less than 5 ms apart are one paint.
let paints = 0, lastClear = -Infinity;
const clear = CanvasRenderingContext2D.prototype.clearRect;
const canvases = new Set([...document.querySelectorAll('.roast-chart canvas')]);
CanvasRenderingContext2D.prototype.clearRect = function (...args) {
  if (canvases.has(this.canvas)) {
    const t = now();
    if (t - lastClear > 5) paints++;
    lastClear = t;
  }
  return clear.apply(this, args);
};
const channel = new MessageChannel();
let last = now(), busy = 0, running = true;
channel.port1.onmessage = () => {
  const t = now();
  if (t - last > 1) busy += t - last;
  last = t;
  if (running) channel.port2.postMessage(0);
};
const perSample = [];
const start = now();
channel.port2.postMessage(0);
let timer = null;
if (feed) {
  timer = setInterval(() => {
    const a = now();
    e2e.appendLiveSample(sample());
    perSample.push(now() - a);
  }, 50);
}
await new Promise((r) => setTimeout(r, seconds * 1000));
if (timer !== null) clearInterval(timer);
running = false;
const wall = now() - start;
CanvasRenderingContext2D.prototype.clearRect = clear;
return { busy, wall, perSample, paints };
})()`

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b)
  return { p50: percentile(sorted, 50), p95: percentile(sorted, 95), max: sorted.at(-1) }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

// The web process's PSS in KiB (WebKit's page process below the program).
function webPss(pid) {
  let total = 0
  for (const p of descendants(pid)) {
    try {
      if (!fs.readFileSync(`/proc/${p}/comm`, 'utf8').startsWith('WebKitWebProc')) continue
      const rollup = fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8')
      total += Number(/^Pss:\s+(\d+) kB/m.exec(rollup)?.[1] ?? 0)
    } catch {
      // gone meanwhile
    }
  }
  return total
}

async function settledPss(app, pid) {
  await app.driver.executeScript('return new Promise((r) => setTimeout(r, 1500))')
  return webPss(pid)
}

async function openCockpit(app) {
  await inPage(app, "e2e.useAppMode().setLiveState('active'); return null")
  await until(app, 'the cockpit', "return !!document.querySelector('.cockpit .roast-chart canvas')")
}

const worker = await startWorker()
const dir = await makeRunDir()
let app
const results = { oneHz: [], twentyHz: [], floor: [], pss: [] }
try {
  app = await openApp(worker, dir, { timeouts: { pageLoad: 30000, script: 900000, implicit: 0 } })
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')
  const pid = Number(await app.pid())
  await app.invoke('roasts_insert', {
    localUuid: 'bench-ghost',
    payloadJson: JSON.stringify(ghostRecord()),
  })
  await goTo(app, 'live')

  for (let run = 0; run < RUNS; run++) {
    await inPage(app, "e2e.useRoastSession().reset(); window.__bench = { next: 0 }; return null")
    await openCockpit(app)
    await inPage(
      app,
      "return e2e.useRoastTarget().select({ kind: 'roast', localUuid: 'bench-ghost', name: 'Ghost' }).then(() => e2e.useRoastTarget().ghost.value?.timex.length ?? 0)",
    ).then((points) => {
      if (points !== HELD) throw new Error(`the reference has ${points} points`)
    })
    const empty = await settledPss(app, pid)
    const held = await app.driver.executeScript(FILL, HELD, true)
    if (held !== HELD) throw new Error(`the store holds ${held}`)
    const full = await settledPss(app, pid)

    results.oneHz.push(await app.driver.executeScript(ONE_HZ, N))
    results.floor.push(await app.driver.executeScript(TWENTY_HZ, Math.min(10, DURATION), false))
    results.twentyHz.push(await app.driver.executeScript(TWENTY_HZ, DURATION, true))

    await app.driver.executeScript(FILL, HELD, false)
    const further = await settledPss(app, pid)
    const count = await inPage(app, 'return e2e.useLiveRoast().samples.value.length')
    results.pss.push({ empty, full, further, heldAfter: count })
  }
} finally {
  await app?.dispose()
  await worker.stop()
  await removeRunDir(dir)
}

const ms = (x) => x.toFixed(2).padStart(7)
const mib = (kib) => (kib / 1024).toFixed(1)
const med = (runs, part, k) => median(runs.map((r) => stats(r[part])[k]))
console.log(`1 Hz, ${HELD} held, three lanes, ${HELD}-point reference; medians of ${RUNS} runs of ${N}:`)
for (const [part, label] of [
  ['append', 'append + snapshot'],
  ['build', 'option build + setOption'],
  ['paint', 'to the painted frame'],
  ['total', 'sample to painted'],
]) {
  console.log(
    `  ${label.padEnd(26)} p50 ${ms(med(results.oneHz, part, 'p50'))} ms  p95 ${ms(med(results.oneHz, part, 'p95'))} ms`,
  )
}
const redrawCost = results.oneHz.map((r) => stats(r.append.map((a, i) => a + r.build[i])))
console.log(
  `  redraw work (append + build) p50 ${ms(median(redrawCost.map((s) => s.p50)))} ms  p95 ${ms(median(redrawCost.map((s) => s.p95)))} ms`,
)
const share = (r) => (100 * r.busy) / r.wall
const floorShare = median(results.floor.map(share))
const busyShare = median(results.twentyHz.map(share))
const redrawsPer900 = median(results.twentyHz.map((r) => r.paints / (r.wall / 900)))
const samples = median(results.twentyHz.map((r) => r.perSample.length))
const appendCost = median(results.twentyHz.map((r) => stats(r.perSample).p50))
const redrawEach = median(
  results.twentyHz.map((r, i) => {
    const appends = r.perSample.reduce((a, b) => a + b, 0)
    const floorBusy = (results.floor[i].busy / results.floor[i].wall) * r.wall
    return (r.busy - floorBusy - appends) / Math.max(1, r.paints)
  }),
)
console.log(`20 Hz for ${DURATION} s (${samples} samples):`)
console.log(
  `  main thread busy ${busyShare.toFixed(1)} %  (probe alone ${floorShare.toFixed(1)} %)` +
    `   paints per 900 ms ${redrawsPer900.toFixed(2)}   append p50 ${ms(appendCost)} ms   per redraw ≈ ${ms(redrawEach)} ms`,
)
const p = (k) => median(results.pss.map((x) => x[k]))
console.log(
  `web process PSS: empty cockpit ${mib(p('empty'))} MiB, ${HELD} drawn ${mib(p('full'))} MiB (+${mib(p('full') - p('empty'))}), ` +
    `a further ${HELD} ${mib(p('further'))} MiB (+${mib(p('further') - p('full'))}); samples held then ${p('heldAfter')}`,
)
fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(path.join(outDir, 'live-chart.json'), `${JSON.stringify(results, null, 2)}\n`)
