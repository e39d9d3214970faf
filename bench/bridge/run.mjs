// Round trips through the real web view's command bridge: the loop runs inside the page (the
// program is driven by the end-to-end harness, so WebDriver only starts it and collects the
// timings) and times the calls with performance.now() (see LOOP for how).
//
// Beside them stands the floor of the stack, measured in the same run on the same display: the
// same loop in the page of a bare WebKitGTK window (bench/bridge/bare_echo.cpp) whose native side
// answers each script message at once with a text of the asked size. The ratio of a command's p50
// to the echo's p50 of the same answer size is the figure that carries over between machines.
// The floor and the program take turns, ROUNDS times (echo, program, echo, program, ...), so that
// a change in the machine's load during the run weighs on both alike; each is printed from all its
// rounds pooled, with the load average.
//
//   node bench/bridge/run.mjs          (from the repository; e2e/node_modules must be installed)
//
// BROVIKA_BINARY overrides build/src/brovika, BROVIKA_BARE_ECHO the echo (default
// build/bench/bridge/bridge_bare_echo); N_SMALL and N_LARGE set the call counts per round, ROUNDS
// the turns (default 3). Writes bench/out/bridge.json.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import {
  benchBinary,
  loadAverage,
  loadLine,
  outDir,
  percentile,
  runBareWindow,
} from '../support/bare_window.mjs'

const N_SMALL = Number(process.env.N_SMALL || 2000)
const N_LARGE = Number(process.env.N_LARGE || 50)
const ROUNDS = Number(process.env.ROUNDS || 3)
const MIB = 1 << 20
const bareEcho = benchBinary('BROVIKA_BARE_ECHO', 'bench/bridge/bridge_bare_echo', 'bare echo')

// Runs inside the page. `fill` names an argument that the page fills with `size` ASCII bytes,
// so the big value never crosses WebDriver.
//
// WebKit gives the page a clock of 1 ms steps (performance.now() is coarsened unless the page
// is cross-origin isolated), too coarse for calls that take less than that. So the rate comes
// from a plain back-to-back loop, and each latency is taken edge to edge: the call starts right
// after the clock ticks, and once it has answered, the same spin loop that was timed over whole
// ticks beforehand counts down to the next tick, which gives the part of the last millisecond
// that was left. (Checked against busy loops of known length: within about 0.05 ms.) The
// latency calls are therefore spaced 1 to 2 ms apart, like calls of a user's actions, and show
// what an isolated call costs; back to back, the processes stay awake and calls are cheaper.
const LOOP = `
const [cmd, args, fill, size, n, warmup] = arguments;
const invoke = window.__BROVIKA__.invoke;
const payload = { ...(args || {}) };
if (fill) payload[fill] = 'x'.repeat(size);
const call = () => invoke(cmd, args === null && !fill ? undefined : payload);
const now = () => performance.now();
const spinOut = (tick) => { let spins = 0; while (now() === tick) spins++; return spins; };
const nextTick = () => { spinOut(now()); return now(); };
return (async () => {
  for (let i = 0; i < warmup; i++) await call();
  let spins = 0;
  for (let i = 0; i < 300; i++) spins += spinOut(nextTick());
  const spinsPerMs = spins / 300;

  const start = now();
  for (let i = 0; i < n; i++) await call();
  const totalMs = now() - start;

  const latencies = new Array(n);
  for (let i = 0; i < n; i++) {
    const begin = nextTick();
    await call();
    const tick = now();
    latencies[i] = tick + 1 - begin - spinOut(tick) / spinsPerMs;
  }
  return { totalMs, latencies, spinsPerMs };
})();`

// `floor` names the echo case each command is compared with.
const cases = [
  {
    name: 'plugin:app|version (shell only)',
    cmd: 'plugin:app|version',
    args: null,
    n: N_SMALL,
    floor: 'small',
  },
  {
    name: 'settings_get, small value',
    cmd: 'settings_get',
    args: { key: 'bench.small' },
    n: N_SMALL,
    floor: 'small',
  },
  {
    name: 'settings_set, 1 MiB value in',
    cmd: 'settings_set',
    args: { key: 'bench.big' },
    fill: 'value',
    size: MIB,
    n: N_LARGE,
    floor: 'in',
  },
  {
    name: 'settings_get, 1 MiB value out',
    cmd: 'settings_get',
    args: { key: 'bench.big' },
    n: N_LARGE,
    floor: 'out',
  },
]
const echoCases = [
  { key: 'small', name: 'bare echo, small answer', args: { size: 2 }, n: N_SMALL },
  {
    key: 'in',
    name: 'bare echo, 1 MiB message in',
    args: { size: 2 },
    fill: 'value',
    size: MIB,
    n: N_LARGE,
  },
  { key: 'out', name: 'bare echo, 1 MiB answer out', args: { size: MIB }, n: N_LARGE },
]

// The echo's page: LOOP with invoke posting to the echo handler, every case in turn, the results
// posted to "done".
function echoPage() {
  const runs = echoCases.map((c) => [
    c.key,
    [c.key, c.args, c.fill ?? null, c.size ?? 0, c.n, Math.max(5, Math.floor(c.n / 20))],
  ])
  return `<!doctype html><meta charset="utf-8"><script>
window.__BROVIKA__ = { invoke: (cmd, args) => window.webkit.messageHandlers.echo.postMessage(args) };
const loop = function () { ${LOOP} };
(async () => {
  const out = {};
  for (const [key, args] of ${JSON.stringify(runs)}) out[key] = await loop.apply(null, args);
  window.webkit.messageHandlers.done.postMessage(JSON.stringify(out));
})();
</script>`
}

// Runs the echo window on the worker's display; its results by case key.
async function runEcho(display) {
  const { result } = await runBareWindow({
    binary: bareEcho,
    display,
    html: echoPage(),
    what: 'bare echo',
  })
  return result
}

function summary(name, n, run) {
  const sorted = [...run.latencies].sort((a, b) => a - b)
  return {
    name,
    calls: n,
    perSecond: (n / run.totalMs) * 1000,
    backToBackMs: run.totalMs / n,
    meanMs: run.latencies.reduce((a, b) => a + b, 0) / n,
    p50Ms: percentile(sorted, 50),
    p95Ms: percentile(sorted, 95),
    p99Ms: percentile(sorted, 99),
    maxMs: sorted.at(-1),
  }
}

function print(r, floor) {
  const beside = floor
    ? `  floor p50 ${floor.p50Ms.toFixed(3)} ms  x${(r.p50Ms / floor.p50Ms).toFixed(2)}`
    : ''
  console.log(
    `${r.name.padEnd(34)} ${String(r.calls).padStart(5)} calls  back to back ${r.perSecond.toFixed(0).padStart(5)}/s ` +
      `(${r.backToBackMs.toFixed(3)} ms each); isolated: mean ${r.meanMs.toFixed(3)} ms  p50 ${r.p50Ms.toFixed(3)} ms  p95 ${r.p95Ms.toFixed(3)} ms  p99 ${r.p99Ms.toFixed(3)} ms  max ${r.maxMs.toFixed(3)} ms${beside}`,
  )
}

// One turn of the program: every case in a fresh start of the program on the same data folder.
async function runProgram(worker, dir) {
  const runs = {}
  const app = await openApp(worker, dir, {
    timeouts: { pageLoad: 30000, script: 600000, implicit: 0 },
  })
  try {
    const small = await app.invoke('settings_set', { key: 'bench.small', value: 'on' })
    if (!small.ok)
      console.log(`settings_set refused (${small.error}); the settings cases will be skipped`)
    for (const c of cases) {
      if (c.cmd.startsWith('settings_') && !small.ok) continue
      const warmup = Math.max(5, Math.floor(c.n / 20))
      try {
        runs[c.name] = await app.driver.executeScript(
          LOOP,
          c.cmd,
          c.args,
          c.fill ?? null,
          c.size ?? 0,
          c.n,
          warmup,
        )
      } catch (e) {
        console.log(`${c.name}: failed: ${e.message}`)
      }
    }
  } finally {
    await app.dispose()
  }
  return runs
}

// The rounds of one case pooled: every latency, and the back-to-back time summed.
function pooled(rounds) {
  return {
    totalMs: rounds.reduce((sum, r) => sum + r.totalMs, 0),
    latencies: rounds.flatMap((r) => r.latencies),
  }
}

const worker = await startWorker()
const dir = await makeRunDir()
const echoRounds = Object.fromEntries(echoCases.map((c) => [c.key, []]))
const programRounds = Object.fromEntries(cases.map((c) => [c.name, []]))
const loads = []
try {
  for (let round = 0; round < ROUNDS; round++) {
    const echo = await runEcho(worker.display)
    for (const c of echoCases) echoRounds[c.key].push(echo[c.key])
    const runs = await runProgram(worker, dir)
    for (const [name, run] of Object.entries(runs)) programRounds[name].push(run)
    loads.push(loadAverage()[0])
  }
} finally {
  await worker.stop()
  await removeRunDir(dir)
}

console.log(`${ROUNDS} rounds, the echo and the program in turn; ${loadLine()} at the end`)
console.log(`  1-minute load after each round: ${loads.map((l) => l.toFixed(2)).join(', ')}`)
const results = []
const floors = {}
for (const c of echoCases) {
  floors[c.key] = summary(c.name, c.n * ROUNDS, pooled(echoRounds[c.key]))
  print(floors[c.key])
  results.push(floors[c.key])
}
for (const c of cases) {
  const rounds = programRounds[c.name]
  if (rounds.length === 0) continue
  const r = summary(c.name, c.n * rounds.length, pooled(rounds))
  const floor = floors[c.floor]
  if (floor) r.floorP50Ms = floor.p50Ms
  results.push(r)
  print(r, floor)
}
fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(
  path.join(outDir, 'bridge.json'),
  `${JSON.stringify({ rounds: ROUNDS, load: loadAverage(), loadsAfterRounds: loads, results }, null, 2)}
`,
)
