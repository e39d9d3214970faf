// What the page benches share: where the build and its output go, and a bare WebKitGTK window
// run on the harness's display with a page and a home folder of its own, so that it reads and
// writes nothing of the user's.
import { spawn } from 'node:child_process'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { descendants, displayEnv, removeFolder, waitForEnd } from '../../e2e/support/harness.mjs'

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..')
export const outDir = path.join(root, 'bench/out')

// A bench binary: the file the environment names, or its place in the build folder. Ends the
// run with a clear word when it is not built.
export function benchBinary(envName, inBuild, what) {
  const file = path.resolve(
    process.env[envName] ||
      path.join(process.env.BROVIKA_BUILD_DIR || path.join(root, 'build'), inBuild),
  )
  if (!fs.existsSync(file)) {
    console.error(`no ${what} at ${file}: build it first (scripts/build)`)
    process.exit(1)
  }
  return file
}

// Runs `binary page ...args` with `html` as its page; `during(child)` runs while it does. The
// window prints its result as JSON on its last line; resolves with that and what `during` gave.
export async function runBareWindow({ binary, args = [], display, html, what, during }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brovika-bench-bare-'))
  try {
    const page = path.join(dir, 'page.html')
    fs.writeFileSync(page, html)
    const env = {
      ...displayEnv(display),
      HOME: dir,
      XDG_CACHE_HOME: path.join(dir, 'cache'),
      XDG_DATA_HOME: path.join(dir, 'data'),
    }
    const child = spawn(binary, [page, ...args], { env, stdio: ['ignore', 'pipe', 'pipe'] })
    let out = ''
    let err = ''
    child.stdout.on('data', (d) => (out += d))
    child.stderr.on('data', (d) => (err += d))
    const exited = new Promise((resolve) => child.once('exit', resolve))
    // Its WebKit processes outlive it for a moment and then belong to no one: noted while it
    // runs, so that the folder goes only once they have ended.
    const webkit = new Set()
    const note = () => descendants(child.pid).forEach((p) => webkit.add(p))
    const noting = setInterval(note, 250)
    let code
    let measured
    try {
      measured = during ? await during(child) : undefined
      code = await exited
    } finally {
      clearInterval(noting)
      if (code === undefined) child.kill('SIGKILL')
      await waitForEnd([child.pid, ...webkit])
    }
    if (code !== 0 || !out.trim())
      throw new Error(`the ${what} ended with ${code}: ${err.slice(-2000)}`)
    return { result: JSON.parse(out.trim().split('\n').at(-1)), measured }
  } finally {
    await removeFolder(dir)
  }
}

// The value at percentile `p` of an ascending list (nearest rank).
export function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))]
}

/** The machine's load average over 1, 5 and 15 minutes, as /proc/loadavg gives it. */
export function loadAverage() {
  return fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).map(Number)
}

/** "load 1.02 0.87 0.60": what else the machine was doing, for a bench's printed figures. */
export function loadLine() {
  return `load average ${loadAverage()
    .map((x) => x.toFixed(2))
    .join(' ')} (1, 5, 15 min) on ${os.availableParallelism()} cores`
}
