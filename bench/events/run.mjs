// What do live device sessions cost while the window shows them, and how soon does a reading
// reach the page? The program runs under the end-to-end harness (WebDriver only starts it, sets
// the listeners up and collects the figures) with SESSIONS simulator sessions reading every
// PERIOD_MS, one of them primary; after a warm-up the CPU time of every process of the program
// (the program and its WebKit processes) is taken over SECONDS, each beside the process of the
// same name in the bare push (below), the floor; the session threads' own CPU is shown too.
//
// The latency is taken in the page: each "hardware:samples" and "roast:tick" listener call
// subtracts the reading's own wall-clock stamp (taken when the read returned) from Date.now().
// Both are whole milliseconds, so each figure is good to a millisecond. Beside it, in the same
// run on the same display, stand two bare pushes (bench/events/bare_push.cpp): a GTK window whose
// threads make stamped lines of the same size at the same rate and hand each to the page with one
// call of its own; and the same window batching the way the program does (threads reading in the
// same instant, one call per main-loop turn): what WebKitGTK itself costs at that many calls.
//
//   node bench/events/run.mjs           (from the repository; e2e/node_modules must be installed)
//
// SESSIONS (4), PERIOD_MS (50), SECONDS (20) and WARMUP (3) set the run; BROVIKA_BINARY overrides
// build/src/brovika, BROVIKA_BARE_PUSH the bare push. Writes bench/out/events.json.
import { execFileSync } from 'node:child_process'
import fs from 'node:fs'
import path from 'node:path'
import {
  descendants,
  makeRunDir,
  openApp,
  removeRunDir,
  startWorker,
} from '../../e2e/support/harness.mjs'
import {
  benchBinary,
  loadAverage,
  loadLine,
  outDir,
  percentile,
  runBareWindow,
} from '../support/bare_window.mjs'

const SESSIONS = Number(process.env.SESSIONS || 4)
const PERIOD_MS = Number(process.env.PERIOD_MS || 50)
const SECONDS = Number(process.env.SECONDS || 20)
const WARMUP = Number(process.env.WARMUP || 3)
const barePush = benchBinary('BROVIKA_BARE_PUSH', 'bench/events/events_bare_push', 'bare push')
const CLK_TCK = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim()) || 100

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

function readStat(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8')
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ')
    const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'))
    // utime and stime, fields 14 and 15 of the line
    return { comm, ticks: Number(fields[11]) + Number(fields[12]) }
  } catch {
    return undefined
  }
}

// Nanoseconds the threads of `pid` whose names start with `prefix` have run.
function threadNs(pid, prefix) {
  let sum = 0
  let dirs = []
  try {
    dirs = fs.readdirSync(`/proc/${pid}/task`)
  } catch {
    return 0
  }
  for (const tid of dirs) {
    try {
      const comm = fs.readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').trim()
      if (!comm.startsWith(prefix)) continue
      sum += Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0])
    } catch {
      // gone meanwhile
    }
  }
  return sum
}

// CPU of `pid` and every process below it over `seconds`, as a share of one core, in all and by
// process name; with `threads`, also the share of the threads of `pid` named so.
async function cpuShare(pid, seconds, threads) {
  const pids = () => [pid, ...descendants(pid)]
  const before = new Map(pids().map((p) => [p, readStat(p)]))
  const threadsBefore = threads ? threadNs(pid, threads) : 0
  const t0 = performance.now()
  await sleep(seconds * 1000)
  const wall = (performance.now() - t0) / 1000
  const threadsAfter = threads ? threadNs(pid, threads) : 0
  const byName = {}
  let total = 0
  for (const p of new Set([...before.keys(), ...pids()])) {
    const end = readStat(p)
    if (!end) continue
    const used = (end.ticks - (before.get(p)?.ticks ?? 0)) / CLK_TCK
    const name = p === pid ? 'main' : end.comm
    byName[name] = (byName[name] ?? 0) + (used / wall) * 100
    total += (used / wall) * 100
  }
  return { total, byName, threads: ((threadsAfter - threadsBefore) / 1e9 / wall) * 100 }
}

function percentiles(values) {
  const sorted = [...values].sort((a, b) => a - b)
  const at = (p) => percentile(sorted, p)
  return { n: sorted.length, p50: at(50), p95: at(95), p99: at(99), max: sorted.at(-1) }
}

async function runOurs(worker) {
  const dir = await makeRunDir()
  let app
  try {
    app = await openApp(worker, dir)
    await app.pageReady()
    await app.confirmBetaNotice()
    await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]')
    // The page's hardware store listens as it does once a profile is active.
    await app.driver.executeScript(`
      window.__BROVIKA_E2E__.useHardware();
      window.__latencies = []; window.__bytes = []; window.__keep = false; window.__calls = 0;
      // Listeners called by one call from the shell run in one task: a microtask marks its end.
      let inCall = false;
      const keep = (stamp) => {
        if (!window.__keep) return;
        window.__latencies.push(Date.now() - stamp);
        if (inCall) return;
        inCall = true;
        window.__calls++;
        queueMicrotask(() => (inCall = false));
      };
      window.__BROVIKA__.listen('roast:tick', (p) => keep(p.timestampMs));
      window.__BROVIKA__.listen('hardware:samples', (p) => {
        if (!p.length) return;
        keep(p[0].timestamp);
        if (window.__bytes.length < 50) window.__bytes.push(JSON.stringify(p).length);
      });`)
    const presets = await app.call('hardware_presets')
    for (let i = 0; i < SESSIONS; i++) {
      const profile = { ...presets[0], id: `bench-${i}`, readIntervalMs: PERIOD_MS }
      await app.call('hardware_start', { profile, primary: i === 0 })
    }
    await sleep(WARMUP * 1000)
    await app.driver.executeScript('window.__keep = true')
    const pid = await app.pid()
    const cpu = await cpuShare(pid, SECONDS, 'hw:')
    const { latencies, bytes, calls } = await app.driver.executeScript(
      'window.__keep = false; return { latencies: window.__latencies, bytes: window.__bytes, calls: window.__calls }',
    )
    await app.call('hardware_stop')
    await app.close()
    app = undefined
    return {
      cpu,
      latency: percentiles(latencies),
      eventsPerSecond: latencies.length / SECONDS,
      callsPerSecond: calls / SECONDS,
      payloadBytes: percentiles(bytes).p50,
    }
  } finally {
    await app?.dispose()
    await removeRunDir(dir)
  }
}

async function runBare(display, payloadBytes, mode) {
  const pad = Math.max(0, payloadBytes - 40)
  const { result, measured: cpu } = await runBareWindow({
    binary: barePush,
    args: [String(SESSIONS), String(PERIOD_MS), String(pad), mode],
    display,
    html: `<!doctype html><meta charset="utf-8"><script>
const latencies = [];
let keep = false;
let calls = 0;
let inCall = false;
window.__DELIVER__ = (event, payload) => {
  const p = JSON.parse(payload);
  if (!keep) return;
  latencies.push(Date.now() - p.timestampMs);
  if (inCall) return;
  inCall = true;
  calls++;
  queueMicrotask(() => (inCall = false));
};
setTimeout(() => (keep = true), ${WARMUP * 1000});
setTimeout(() => {
  keep = false;
  window.webkit.messageHandlers.done.postMessage(JSON.stringify({ latencies, calls }));
}, ${(WARMUP + SECONDS) * 1000 + 500});
</script>`,
    what: 'bare push',
    during: async (child) => {
      await sleep(WARMUP * 1000)
      return cpuShare(child.pid, SECONDS)
    },
  })
  const { latencies, calls } = result
  return {
    cpu,
    latency: percentiles(latencies),
    eventsPerSecond: latencies.length / SECONDS,
    callsPerSecond: calls / SECONDS,
  }
}

const worker = await startWorker()
let ours
let bare
let batched
try {
  ours = await runOurs(worker)
  bare = await runBare(worker.display, ours.payloadBytes, 'single')
  batched = await runBare(worker.display, ours.payloadBytes, 'batched')
} finally {
  await worker.stop()
}

const pct = (x) => x.toFixed(2).padStart(8)
const times = (x, floor) => (floor > 0 ? `x${(x / floor).toFixed(1)}` : 'x-').padStart(7)
console.log(
  `${SESSIONS} simulator sessions reading every ${PERIOD_MS} ms, ${SECONDS} s after ${WARMUP} s of warm-up`,
)
console.log(`  ${loadLine()} at the end of the run`)
console.log(
  `  events kept by the page: ours ${ours.eventsPerSecond.toFixed(0)}/s, bare push ${bare.eventsPerSecond.toFixed(0)}/s, batched ${batched.eventsPerSecond.toFixed(0)}/s (${ours.payloadBytes} bytes each)`,
)
console.log(
  `  calls into the page carrying them: ours ${ours.callsPerSecond.toFixed(0)}/s, bare push ${bare.callsPerSecond.toFixed(0)}/s, batched ${batched.callsPerSecond.toFixed(0)}/s`,
)
console.log(
  'CPU, % of one core                   ours  floor: bare push  ours/floor   bare batched  ours/batched',
)
const cpuRow = (label, o, b, bb) =>
  console.log(
    `  ${label.padEnd(30)}${pct(o)}         ${pct(b)}     ${times(o, b)}       ${pct(bb)}       ${times(o, bb)}`,
  )
cpuRow('every process', ours.cpu.total, bare.cpu.total, batched.cpu.total)
const names = [ours, bare, batched].flatMap((r) => Object.keys(r.cpu.byName))
const perProcess = {}
for (const name of new Set(names)) {
  const [o, b, bb] = [ours, bare, batched].map((r) => r.cpu.byName[name] ?? 0)
  perProcess[name] = { ours: o, barePush: b, batched: bb, timesBarePush: b > 0 ? o / b : null }
  cpuRow(`  ${name}`, o, b, bb)
}
console.log(
  `  of ours, the session threads alone ${pct(ours.cpu.threads)}  (every process x${(ours.cpu.total / ours.cpu.threads).toFixed(1)} of them)`,
)
const over = Object.entries(perProcess).filter(([, p]) => p.ours > 3 * p.barePush)
console.log(
  over.length === 0
    ? '  every process within 3x of the bare push'
    : `  over 3x the bare push: ${over.map(([name, p]) => `${name} x${(p.ours / p.barePush).toFixed(1)}`).join(', ')}`,
)
console.log('latency, reading to page listener, ms     p50     p95     p99     max')
const row = (label, l) =>
  console.log(
    `  ${label.padEnd(36)}${[l.p50, l.p95, l.p99, l.max].map((v) => String(v).padStart(8)).join('')}`,
  )
row('ours', ours.latency)
row('floor: bare push', bare.latency)
row('bare push, batched', batched.latency)
console.log(
  `  ours / bare at p99: x${(ours.latency.p99 / Math.max(1, bare.latency.p99)).toFixed(2)}`,
)

fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(
  path.join(outDir, 'events.json'),
  `${JSON.stringify({ sessions: SESSIONS, periodMs: PERIOD_MS, seconds: SECONDS, load: loadAverage(), perProcess, ours, bare, batched }, null, 2)}\n`,
)
