// Cold start to first painted page, and resident memory, measured from outside the program.
//
// The program has no test hooks, so the only honest clock is the screen: each run starts a
// fresh Xvfb the size of the window and a fresh data folder (so the database is created, as on
// a first launch), spawns the program as a user would (no automation), and grabs the root
// window with xwd back to back. A frame counts as the painted page once it matches the settled
// screen (the same picture for SETTLE_MS); the figure is the end of the first such grab, an upper
// bound that is at most one grab interval late. The memory is the sum of RSS and PSS over the
// program and its WebKit child processes once the screen has settled.
import { spawn } from 'node:child_process'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath } from 'node:url'

const here = path.dirname(fileURLToPath(import.meta.url))
const root = path.resolve(here, '../..')
const binary = path.resolve(process.env.BROVIKA_BINARY || path.join(root, 'build/src/brovika'))
const runs = Number(process.env.RUNS || 5)
const dropCaches = process.argv.includes('--drop-caches')
const WIDTH = 1280
const HEIGHT = 800
const SETTLE_MS = 1500
const GIVE_UP_MS = 30000
// Thumbnail step: every STEP-th pixel in both directions is enough to tell a page from an empty
// window, and keeps every frame in memory.
const STEP = 8
// Pixels that may still differ from the settled screen (a blinking caret, anti-aliasing).
const TOLERANCE = 0.002

const now = () => Number(process.hrtime.bigint()) / 1e6

function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${WIDTH}x${HEIGHT}x24`, '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    })
    let out = ''
    xvfb.stdio[3].on('data', (d) => {
      out += d
      if (out.includes('\n')) resolve({ display: `:${out.trim()}`, process: xvfb })
    })
    xvfb.once('error', reject)
    xvfb.once('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)))
  })
}

// xwd: a big-endian header of 25 words (the first is the header's length), the colour map of
// `ncolors` 12-byte entries, then the pixels, `bytes_per_line` per row.
function thumbnail(xwd) {
  const word = (i) => xwd.readUInt32BE(i * 4)
  const headerSize = word(0)
  const width = word(4)
  const height = word(5)
  const bitsPerPixel = word(11)
  const bytesPerLine = word(12)
  const ncolors = word(19)
  const bpp = bitsPerPixel / 8
  const start = headerSize + ncolors * 12
  const out = []
  for (let y = 0; y < height; y += STEP) {
    for (let x = 0; x < width; x += STEP) {
      const at = start + y * bytesPerLine + x * bpp
      out.push(bpp === 4 ? xwd.readUInt32LE(at) & 0xffffff : xwd.readUIntLE(at, bpp))
    }
  }
  return Uint32Array.from(out)
}

function differing(a, b) {
  let n = 0
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++
  return n / a.length
}

function grab(display) {
  return new Promise((resolve, reject) => {
    const xwd = spawn('xwd', ['-root', '-silent'], { env: { ...process.env, DISPLAY: display } })
    const chunks = []
    let stderr = ''
    xwd.stdout.on('data', (d) => chunks.push(d))
    xwd.stderr.on('data', (d) => (stderr += d))
    xwd.once('error', reject)
    xwd.once('close', (code) =>
      code === 0 ? resolve(Buffer.concat(chunks)) : reject(new Error(`xwd exited with ${code}: ${stderr.trim()}`)),
    )
  })
}

function descendants(pid) {
  const parents = new Map()
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8')
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1])
      parents.set(Number(entry), ppid)
    } catch {
      // gone meanwhile
    }
  }
  const found = [pid]
  for (let i = 0; i < found.length; i++) {
    for (const [child, parent] of parents) if (parent === found[i]) found.push(child)
  }
  return found
}

function memory(pid) {
  const processes = []
  for (const p of descendants(pid)) {
    try {
      const rollup = fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8')
      const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)?.[1] ?? 0)
      const name = fs.readFileSync(`/proc/${p}/comm`, 'utf8').trim()
      processes.push({ pid: p, name, rssKiB: field('Rss'), pssKiB: field('Pss') })
    } catch {
      // gone meanwhile
    }
  }
  const sum = (k) => processes.reduce((s, p) => s + p[k], 0)
  return { processes, rssKiB: sum('rssKiB'), pssKiB: sum('pssKiB') }
}

async function once() {
  if (dropCaches) fs.writeFileSync('/proc/sys/vm/drop_caches', '3\n')
  const xvfb = await startXvfb()
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'brovika-bench-'))
  const env = {
    ...process.env,
    DISPLAY: xvfb.display,
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    HOME: home,
    XDG_DATA_HOME: `${home}/.local/share`,
    XDG_CACHE_HOME: `${home}/.cache`,
    XDG_CONFIG_HOME: `${home}/.config`,
    XDG_PICTURES_DIR: `${home}/Pictures`,
  }
  delete env.WAYLAND_DISPLAY
  const empty = thumbnail(await grab(xvfb.display))
  const frames = []
  let app
  try {
    const t0 = now()
    app = spawn(binary, [], { env, stdio: 'ignore' })
    let exited = null
    app.once('exit', (code, signal) => (exited = signal ?? code))
    let stableSince = null
    for (;;) {
      const image = thumbnail(await grab(xvfb.display))
      const t = now() - t0
      if (exited !== null) throw new Error(`the program exited (${exited}) before its page settled`)
      const last = frames.at(-1)
      if (last && differing(last.image, image) === 0 && differing(image, empty) > 0) {
        stableSince ??= last.t
        if (t - stableSince >= SETTLE_MS) {
          frames.push({ t, image })
          break
        }
      } else {
        stableSince = null
      }
      frames.push({ t, image })
      if (t > GIVE_UP_MS) throw new Error('the screen did not settle')
    }
    const settled = frames.at(-1).image
    const painted = frames.find((f) => differing(f.image, settled) <= TOLERANCE)
    const visible = frames.find((f) => differing(f.image, empty) > 0)
    const intervals = frames.slice(1).map((f, i) => f.t - frames[i].t)
    return {
      windowMs: visible.t,
      paintedMs: painted.t,
      grabMs: intervals.reduce((a, b) => a + b, 0) / intervals.length,
      memory: memory(app.pid),
    }
  } finally {
    if (app && app.exitCode === null && app.signalCode === null) {
      const gone = new Promise((resolve) => app.once('exit', resolve))
      app.kill('SIGKILL')
      await gone
    }
    // A clean stop removes the display's lock file, so the next run can have the display.
    const gone = new Promise((resolve) => xvfb.process.once('exit', resolve))
    xvfb.process.kill('SIGTERM')
    await gone
    fs.rmSync(home, { recursive: true, force: true })
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const mib = (kib) => (kib / 1024).toFixed(1)

if (!fs.existsSync(binary)) {
  console.error(`no program at ${binary}: build it first (scripts/build) or set BROVIKA_BINARY`)
  process.exit(1)
}
const results = []
for (let i = 0; i < runs; i++) {
  const r = await once()
  results.push(r)
  console.log(
    `run ${i + 1}: window ${r.windowMs.toFixed(0)} ms, page painted ${r.paintedMs.toFixed(0)} ms ` +
      `(grab every ${r.grabMs.toFixed(0)} ms), RSS ${mib(r.memory.rssKiB)} MiB, PSS ${mib(r.memory.pssKiB)} MiB`,
  )
}
const last = results.at(-1).memory
console.log(`\nprocesses at the end of the last run:`)
for (const p of last.processes) console.log(`  ${p.name.padEnd(20)} RSS ${mib(p.rssKiB).padStart(7)} MiB  PSS ${mib(p.pssKiB).padStart(7)} MiB`)
const summary = {
  runs,
  cachesDropped: dropCaches,
  paintedMsMedian: median(results.map((r) => r.paintedMs)),
  paintedMsMin: Math.min(...results.map((r) => r.paintedMs)),
  paintedMsMax: Math.max(...results.map((r) => r.paintedMs)),
  windowMsMedian: median(results.map((r) => r.windowMs)),
  grabMsMedian: median(results.map((r) => r.grabMs)),
  rssMiBMedian: Number(mib(median(results.map((r) => r.memory.rssKiB)))),
  pssMiBMedian: Number(mib(median(results.map((r) => r.memory.pssKiB)))),
}
console.log(
  `\nmedian of ${runs}: page painted ${summary.paintedMsMedian.toFixed(0)} ms ` +
    `(min ${summary.paintedMsMin.toFixed(0)}, max ${summary.paintedMsMax.toFixed(0)}; ` +
    `window shown ${summary.windowMsMedian.toFixed(0)} ms; grab interval ${summary.grabMsMedian.toFixed(0)} ms), ` +
    `RSS ${summary.rssMiBMedian} MiB, PSS ${summary.pssMiBMedian} MiB`,
)
const outDir = path.join(root, 'bench/out')
fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(path.join(outDir, 'startup.json'), `${JSON.stringify({ summary, results: results.map(({ memory: m, ...r }) => ({ ...r, rssKiB: m.rssKiB, pssKiB: m.pssKiB })) }, null, 2)}\n`)
