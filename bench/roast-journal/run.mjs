// What does keeping the roast under way on disk cost? The program runs under the end-to-end
// harness with one simulator session reading every PERIOD_MS (20 Hz) as the primary, feeding the
// live store; a roast is charged and runs for SECONDS with the page's journal writer stopped, then
// another with it running, ROUNDS times in turn. For each roast it takes the CPU time of the
// program's main process and of its WebKit web process, as a share of one core, and with the
// journal the bytes it wrote per minute and the writes per second.
//
//   scripts/build && node bench/roast-journal/run.mjs
//   PERIOD_MS=50 SECONDS=30 ROUNDS=2 node bench/roast-journal/run.mjs
//
// BROVIKA_BINARY overrides build/src/brovika. Writes bench/out/roast-journal.json. The machine
// should be quiet: other programs' load shows up in the CPU figures.
import { execFileSync } from 'node:child_process'
import fs from 'node:fs'
import path from 'node:path'
import {
  databasePath,
  descendants,
  makeRunDir,
  openApp,
  removeRunDir,
  startWorker,
} from '../../e2e/support/harness.mjs'
import { outDir } from '../support/bare_window.mjs'

const PERIOD_MS = Number(process.env.PERIOD_MS || 50)
const SECONDS = Number(process.env.SECONDS || 30)
const ROUNDS = Number(process.env.ROUNDS || 2)
const WARMUP = Number(process.env.WARMUP || 3)
const CLK_TCK = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim()) || 100

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

function ticks(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8')
    const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'))
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ')
    return { comm, ticks: Number(fields[11]) + Number(fields[12]) }
  } catch {
    return undefined
  }
}

// CPU of the main process and its web process over `seconds`, as a share of one core.
async function cpu(pid, seconds) {
  const pids = () => [pid, ...descendants(pid)]
  const before = new Map(pids().map((p) => [p, ticks(p)]))
  const t0 = performance.now()
  await sleep(seconds * 1000)
  const wall = (performance.now() - t0) / 1000
  const share = { main: 0, web: 0, other: 0 }
  for (const p of pids()) {
    const end = ticks(p)
    if (!end) continue
    const used = (end.ticks - (before.get(p)?.ticks ?? end.ticks)) / CLK_TCK
    // The kernel cuts names to 15 characters: WebKitWebProces.
    const key = p === pid ? 'main' : end.comm.startsWith('WebKitWebProc') ? 'web' : 'other'
    share[key] += (used / wall) * 100
  }
  return share
}

function fileSize(file) {
  try {
    return fs.statSync(file).size
  } catch {
    return 0
  }
}

async function roast(app, journal, file) {
  await app.driver.executeScript(
    `const e2e = window.__BROVIKA_E2E__
     if (arguments[0]) e2e.startRoastJournal(); else e2e.stopRoastJournal()
     e2e.useRoastSession().recordEvent('charge')`,
    journal,
  )
  await sleep(WARMUP * 1000)
  const size0 = fileSize(file)
  const samples0 = await app.driver.executeScript(
    'return window.__BROVIKA_E2E__.useLiveRoast().samples.value.length',
  )
  const share = await cpu(await app.pid(), SECONDS)
  const samples = await app.driver.executeScript(
    'return window.__BROVIKA_E2E__.useLiveRoast().samples.value.length',
  )
  const written = fileSize(file) - size0
  const lines = journal ? fs.readFileSync(file, 'utf8').split('\n').length - 1 : 0
  await app.driver.executeScript('window.__BROVIKA_E2E__.useRoastSession().reset()')
  return {
    journal,
    cpu: share,
    samplesPerSecond: (samples - samples0) / SECONDS,
    bytesPerMinute: journal ? (written / SECONDS) * 60 : 0,
    lines,
  }
}

const worker = await startWorker()
const dir = await makeRunDir()
let app
try {
  app = await openApp(worker, dir)
  await app.pageReady()
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')
  await app.driver.executeScript('window.__BROVIKA_E2E__.useHardware()')
  const presets = await app.call('hardware_presets')
  const profile = { ...presets[0], id: 'bench', readIntervalMs: PERIOD_MS }
  await app.call('hardware_start', { profile, primary: true })
  await sleep(WARMUP * 1000)
  const file = path.join(path.dirname(databasePath(dir)), 'roast-journal.jsonl')
  const runs = []
  for (let i = 0; i < ROUNDS; i++) {
    runs.push(await roast(app, false, file))
    runs.push(await roast(app, true, file))
  }
  await app.call('hardware_stop')
  const mean = (journal, pick) => {
    const of = runs.filter((r) => r.journal === journal).map(pick)
    return of.reduce((a, b) => a + b, 0) / of.length
  }
  const summary = {}
  for (const journal of [false, true]) {
    summary[journal ? 'with journal' : 'without journal'] = {
      'main %': mean(journal, (r) => r.cpu.main).toFixed(2),
      'web %': mean(journal, (r) => r.cpu.web).toFixed(2),
      'samples/s': mean(journal, (r) => r.samplesPerSecond).toFixed(1),
      'bytes/min': Math.round(mean(journal, (r) => r.bytesPerMinute)),
    }
  }
  console.table(summary)
  fs.mkdirSync(outDir, { recursive: true })
  fs.writeFileSync(
    path.join(outDir, 'roast-journal.json'),
    JSON.stringify({ PERIOD_MS, SECONDS, ROUNDS, runs, summary }, null, 2),
  )
  await app.close()
  app = undefined
} finally {
  await app?.dispose()
  await removeRunDir(dir)
  await worker.stop()
}
