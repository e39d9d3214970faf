// The live sample store in the real web view, at its fullest: 7,200 samples held, CHARGE and dry
// end recorded so the first-crack rule (a RoR over its window) runs at every sample, the charge
// auto-start armed. The loop runs inside the page (WebDriver only starts it and collects the
// timings) and times each append, with everything it sets off in the same task, by the edge
// method of bench/bridge/run.mjs: WebKit's clock steps by 1 ms, so the append starts right after
// a tick and the spin loop timed beforehand counts the rest of the last millisecond.
//
// Cases: samples 1 s apart and 50 ms apart (the fastest read interval), each against the floor
// measured in the same run: the same timing around an empty call. Then one rebuild of the chart's
// curve over the whole store, and the web process's PSS with the store empty, at 7,200 and after a
// further 7,200 (which the length cut must keep flat).
//
// The page cannot ask for a collection, and a PSS read after the timing loops counts their garbage
// as much as what the store keeps. So memory is read in a program of its own whose JavaScript
// engine collects continuously (JSC_collectContinuously): its heap follows what is reachable, and
// the differences between readings are what the store holds.
//
//   node bench/live/samples.mjs        (from the repository; e2e/node_modules must be installed)
//
// BROVIKA_BINARY overrides build/src/brovika; N sets the appends timed per case (default 2000),
// RUNS the repeats (default 5, medians printed). Writes bench/out/live-samples.json.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { loadAverage, loadLine, outDir } from '../support/bare_window.mjs'
import { latency, webPss } from '../support/web_process.mjs'

const N = Number(process.env.N || 2000)
const RUNS = Number(process.env.RUNS || 5)
const HELD = 7200

// Runs inside the page: fills the store to `held` samples `step` seconds apart, on a steady rise
// above the first-crack minimum (so its rule computes a RoR each time and never fires), then
// times `n` further appends and as many empty calls.
const LOOP = `
const [step, held, n] = arguments;
const e2e = window.__BROVIKA_E2E__;
const live = e2e.useLiveRoast();
const recorded = [{ type: 'charge' }, { type: 'dryEnd' }];
e2e.useEventDetection().setSession({ events: () => recorded, recordEvent: (type) => recorded.push({ type }) });
const detector = e2e.useChargeAutoStart();
detector.arm();
e2e.clearLiveSamples();
let i = 0;
const sample = () => {
  const t = i++ * step;
  return { timestampMs: 1.7e12 + t * 1000, elapsedSeconds: t, btC: 200 + t * 0.5, etC: 240 + t * 0.5,
    rorCPerMin: 30, gasPct: 60, fanPct: 40, drumRpm: 56, inletC: null, stackC: null, damperPct: null, state: 3 };
};
for (let k = 0; k < held; k++) e2e.appendLiveSample(sample());
const now = () => performance.now();
const spinOut = (tick) => { let spins = 0; while (now() === tick) spins++; return spins; };
const nextTick = () => { spinOut(now()); return now(); };
// Warm the spin loop first: its rate once compiled is the one the timings meet.
for (let k = 0; k < 300; k++) spinOut(nextTick());
// A whole tick spun without a break is the rate; a tick the thread lost part of to another
// thread or process spins fewer, and the mean of them all made the rest of a millisecond after
// an empty call come out longer than the millisecond: negative times. The 90th percentile is the
// unbroken rate, and what is left below 0 by the jitter of the clock's edge is 0.
const whole = [];
for (let k = 0; k < 300; k++) whole.push(spinOut(nextTick()));
whole.sort((a, b) => a - b);
const spinsPerMs = whole[Math.floor(whole.length * 0.9)];
const timed = (body, make) => {
  const out = new Array(n);
  for (let k = 0; k < n; k++) {
    const next = make();
    const begin = nextTick();
    body(next);
    const tick = now();
    out[k] = Math.max(0, tick + 1 - begin - spinOut(tick) / spinsPerMs);
  }
  return out;
};
let sink = 0;
const spare = sample();
const floor = timed((s) => { sink += s.btC; }, () => spare);
const appends = timed((s) => e2e.appendLiveSample(s), sample);
const held_ = live.samples.value.length;
const rebuilds = [];
for (let k = 0; k < 20; k++) {
  const view = e2e.useLiveRoast();
  const begin = nextTick();
  const points = view.curve.value.timex.length;
  const tick = now();
  rebuilds.push(Math.max(0, tick + 1 - begin - spinOut(tick) / spinsPerMs));
  sink += points;
}
const armed = detector.armed.value;
detector.disarm();
return { floor, appends, rebuilds, held: held_, events: recorded.length, armed, sink, spinsPerMs };`

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

async function settledPss(app, pid) {
  await app.driver.executeScript('return new Promise((r) => setTimeout(r, 3000))')
  return webPss(pid)
}

const FILL = `const e2e = window.__BROVIKA_E2E__; const start = e2e.useLiveRoast().latest.value?.elapsedSeconds ?? 0;
  for (let k = 1; k <= arguments[0]; k++) e2e.appendLiveSample({ timestampMs: 1.7e12 + k * 1000,
    elapsedSeconds: start + k, btC: 150 + (k % 60), etC: 200, rorCPerMin: 10, gasPct: 60, fanPct: 40,
    drumRpm: 56, inletC: null, stackC: null, damperPct: null, state: 3 })`

async function offlineApp(worker, dir) {
  const app = await openApp(worker, dir, {
    timeouts: { pageLoad: 60000, script: 600000, implicit: 0 },
  })
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')
  return app
}

const results = { cases: {}, rebuildMs: [], pss: [] }

// Memory first, in its own program: empty, full, then a further full store's worth through the cut.
{
  const worker = await startWorker({ env: { JSC_collectContinuously: 'true' } })
  const dir = await makeRunDir()
  let app
  try {
    app = await offlineApp(worker, dir)
    const pid = Number(await app.pid())
    for (let run = 0; run < RUNS; run++) {
      await app.driver.executeScript('window.__BROVIKA_E2E__.clearLiveSamples()')
      const empty = await settledPss(app, pid)
      await app.driver.executeScript(FILL, HELD)
      const full = await settledPss(app, pid)
      await app.driver.executeScript(FILL, HELD)
      const further = await settledPss(app, pid)
      results.pss.push({ empty, full, further })
    }
  } finally {
    await app?.dispose()
    await worker.stop()
    await removeRunDir(dir)
  }
}

const worker = await startWorker()
const dir = await makeRunDir()
let app
try {
  app = await offlineApp(worker, dir)

  for (let run = 0; run < RUNS; run++) {
    for (const [name, step] of [
      ['1 s apart', 1],
      ['50 ms apart', 0.05],
    ]) {
      const r = await app.driver.executeScript(LOOP, step, HELD, N)
      if (r.held !== HELD || r.events !== 2 || !r.armed)
        throw new Error(
          `the store was not as meant: ${JSON.stringify({ ...r, floor: 0, appends: 0, rebuilds: 0 })}`,
        )
      const c = (results.cases[name] ??= { append: [], floor: [] })
      c.append.push(latency(r.appends))
      c.floor.push(latency(r.floor))
      results.rebuildMs.push(median(r.rebuilds))
    }
  }
} finally {
  await app?.dispose()
  await worker.stop()
  await removeRunDir(dir)
}

const ms = (x) => x.toFixed(3).padStart(7)
const mib = (kib) => (kib / 1024).toFixed(1)
console.log(`${loadLine()} at the end of the run`)
console.log(`per appended sample, ${HELD} held, medians of ${RUNS} runs of ${N}:`)
for (const [name, c] of Object.entries(results.cases)) {
  const m = (list, k) => median(list.map((s) => s[k]))
  console.log(
    `  ${name.padEnd(12)} p50 ${ms(m(c.append, 'p50'))} ms  p95 ${ms(m(c.append, 'p95'))} ms  max ${ms(m(c.append, 'max'))} ms` +
      `   floor (empty call) p50 ${ms(m(c.floor, 'p50'))} ms  p95 ${ms(m(c.floor, 'p95'))} ms`,
  )
}
const floorP50 = median(Object.values(results.cases).flatMap((c) => c.floor.map((f) => f.p50)))
console.log(
  `one curve rebuild over ${HELD} samples: median ${ms(median(results.rebuildMs))} ms   floor (empty call) p50 ${ms(floorP50)} ms`,
)
const p = (k) => median(results.pss.map((x) => x[k]))
const held = median(results.pss.map((x) => x.full - x.empty))
const drift = median(results.pss.map((x) => x.further - x.full))
console.log(
  `web process PSS, collecting continuously, medians of ${RUNS}: empty ${mib(p('empty'))} MiB, ` +
    `${HELD} held +${mib(held)} MiB, a further ${HELD} ${drift >= 0 ? '+' : ''}${mib(drift)} MiB`,
)
fs.mkdirSync(outDir, { recursive: true })
results.load = loadAverage()
fs.writeFileSync(path.join(outDir, 'live-samples.json'), `${JSON.stringify(results, null, 2)}\n`)
