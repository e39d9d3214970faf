// The program's web process, read from /proc: WebKit gives the page no heap figure or profiler,
// so its PSS stands for the page's memory and its main thread's CPU time for the page's work.
import fs from 'node:fs'
import { descendants } from '../../e2e/support/harness.mjs'
import { percentile } from './bare_window.mjs'

// comm is cut to 15 characters: "WebKitWebProces".
function webProcesses(pid) {
  return descendants(pid).filter((p) => {
    try {
      return fs.readFileSync(`/proc/${p}/comm`, 'utf8').startsWith('WebKitWebProc')
    } catch {
      return false // gone meanwhile
    }
  })
}

function sum(pids, read) {
  let total = 0
  for (const p of pids) {
    try {
      total += read(p)
    } catch {
      // gone meanwhile
    }
  }
  return total
}

/** The web process's PSS in KiB. */
export function webPss(pid) {
  return sum(webProcesses(pid), (p) => {
    const rollup = fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8')
    return Number(/^Pss:\s+(\d+) kB/m.exec(rollup)?.[1] ?? 0)
  })
}

/** The one web process's memory in KiB from its smaps_rollup, and its number of mappings. */
export function webMemory(pid) {
  const web = webProcesses(pid)
  if (web.length !== 1) throw new Error(`expected one web process, found ${web.length}`)
  const rollup = fs.readFileSync(`/proc/${web[0]}/smaps_rollup`, 'utf8')
  const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)?.[1] ?? 0)
  return {
    rssKiB: field('Rss'),
    privateKiB: field('Private_Clean') + field('Private_Dirty'),
    pssKiB: field('Pss'),
    mappings: fs.readFileSync(`/proc/${web[0]}/maps`, 'utf8').trimEnd().split('\n').length,
  }
}

// utime and stime of a /proc stat file, in ms (100 ticks a second).
function statMs(file) {
  const fields = fs.readFileSync(file, 'utf8').split(') ')[1].split(' ')
  return (Number(fields[11]) + Number(fields[12])) * 10
}

/** CPU time of the web process's main thread (its JavaScript, style, layout and paint), in ms. */
export function mainThreadMs(pid) {
  return sum(webProcesses(pid), (p) => statMs(`/proc/${p}/task/${p}/stat`))
}

/**
 * CPU time of the whole web process, every thread (the compositor and the painting workers with
 * the main thread), in ms.
 */
export function webProcessMs(pid) {
  return sum(webProcesses(pid), (p) => statMs(`/proc/${p}/stat`))
}

/** p50, p95 and the maximum of a list of timings. */
export function latency(values) {
  const sorted = [...values].sort((a, b) => a - b)
  return { p50: percentile(sorted, 50), p95: percentile(sorted, 95), max: sorted.at(-1) }
}
