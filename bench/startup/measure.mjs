// Cold start to first painted page, and resident memory, of the program and of the floor of its
// stack, measured from outside, side by side in one run.
//
// The floor is bench/startup/bare_window.cpp: a bare GTK 3 window of the same size with one
// WebKitGTK web view (default settings) showing one static heading. Most of the start-up time and
// memory is WebKit's own and machines differ by 2x, so the figures that carry over between
// machines are the ratios: ours / bare for the paint time and for the PSS summed over all
// processes. 1.0 means "costs what an empty web view costs"; 1.3 means 30 % above that floor.
// The runs alternate (bare, ours, bare, ours ...) so a slow patch of the machine hits both.
//
// The programs have no test hooks, so the only honest clock is the screen: each run starts a
// fresh Xvfb the size of the window and fresh XDG folders (so both start cold and the program
// creates its database, as on a first launch), spawns the program as a user would (no
// automation), and grabs the root window with xwd back to back. A frame counts as the painted
// page once it matches the settled screen (the same picture for SETTLE_MS); the figure is the end
// of the first such grab, an upper bound that is at most one grab interval late. A screen that
// holds one colour is no page: a blank window that holds still (a loaded machine can keep a white
// page up for seconds) never counts as settled, and a run whose screen is still blank when it
// gives up fails. A screen that holds still is not the page either until it shows the first
// screen's known element, found by its colour: the bare window's black heading, our brand teal
// (a button or the logo on every first screen, in either theme). An empty window with its menu
// bar holds still and is not one colour, so without that check a loaded machine took it for the
// page. The memory is RSS, PSS and private memory per process (the program and its
// WebKit child processes) 5 s after the screen settled (MEMORY_HOLD_MS). PSS counts each shared page once across
// the processes, so its sum is the honest total of this run, but it also moves with whatever
// else maps the same libraries (other WebKit programs on the machine); the private memory, which
// only these processes hold, does not.
import { spawn } from 'node:child_process'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { grabXwd, parseXwd, writePng, xwdPixels } from '../../e2e/support/xshot.mjs'

const here = path.dirname(fileURLToPath(import.meta.url))
const root = path.resolve(here, '../..')
const build = process.env.BROVIKA_BUILD_DIR || path.join(root, 'build')
const bareBinary = path.resolve(
  process.env.BROVIKA_BARE_BINARY || path.join(build, 'bench/startup/startup_bare_window'),
)
// The bench's own check: ours replaced by the bare window showing a menu bar over an empty page.
// Every run of ours must fail.
const plantedEmpty = process.argv.includes('--planted-empty')
// Each program's known element: pixels of one of these colours (give or take anti-aliasing), at
// least `pixels` of them.
const programs = [
  {
    name: 'bare',
    binary: bareBinary,
    known: { what: 'its heading', colours: [0x000000], pixels: 150 },
  },
  {
    name: 'ours',
    binary: plantedEmpty
      ? bareBinary
      : path.resolve(process.env.BROVIKA_BINARY || path.join(build, 'src/brovika')),
    env: plantedEmpty ? { BENCH_BARE_EMPTY: '1' } : {},
    known: {
      what: 'the brand teal of the first screen',
      colours: [0x0ec1ab, 0x006d61],
      pixels: 300,
    },
  },
]
// An A/B test in one run: another build of ours (a copy of the binary before a change), started
// in turn with the other two, so a slow patch of the machine hits all three.
if (process.env.BROVIKA_BASE_BINARY && !plantedEmpty) {
  programs.push({
    ...programs[1],
    name: 'base',
    binary: path.resolve(process.env.BROVIKA_BASE_BINARY),
  })
}
const runs = Number(process.env.RUNS || 5)
const dropCaches = process.argv.includes('--drop-caches')
// An everyday start rather than the first one: ours opens a copy of a data folder from an earlier
// session (beta notice confirmed, "Use offline" chosen), so it shows Schedule; the bare window has
// no state either way.
const returning = process.argv.includes('--returning')
const WIDTH = 1280
const HEIGHT = 800
const SETTLE_MS = 1500
// Memory is read this long after the screen settled, so that what a program starts once its first
// screen is up (code loaded ahead, timers) is counted as well.
const MEMORY_HOLD_MS = Number(process.env.MEMORY_HOLD_MS ?? 5000)
const GIVE_UP_MS = 30000
// Thumbnail step: every STEP-th pixel in both directions is enough to tell a page from an empty
// window, and keeps every frame in memory.
const STEP = 8
// Pixels that may still differ from the settled screen (a blinking caret, anti-aliasing).
const TOLERANCE = 0.002
// A screen counts as blank when fewer pixels than this share differ from its commonest colour:
// the bare window's one heading alone is several times more.
const BLANK = 0.0002

const now = () => Number(process.hrtime.bigint()) / 1e6

function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn(
      'Xvfb',
      ['-displayfd', '3', '-screen', '0', `${WIDTH}x${HEIGHT}x24`, '-nolisten', 'tcp'],
      {
        stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
      },
    )
    let out = ''
    xvfb.stdio[3].on('data', (d) => {
      out += d
      if (out.includes('\n')) resolve({ display: `:${out.trim()}`, process: xvfb })
    })
    xvfb.once('error', reject)
    xvfb.once('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)))
  })
}

function thumbnail(xwd) {
  const { width, height, at } = xwdPixels(xwd)
  const out = []
  for (let y = 0; y < height; y += STEP) for (let x = 0; x < width; x += STEP) out.push(at(x, y))
  return Uint32Array.from(out)
}

const NEAR = 24

// Whether the grab shows the program's known element.
function shows(xwd, known) {
  const { width, height, at } = xwdPixels(xwd)
  const near = (c, k) =>
    Math.abs((c >> 16) - (k >> 16)) <= NEAR &&
    Math.abs(((c >> 8) & 0xff) - ((k >> 8) & 0xff)) <= NEAR &&
    Math.abs((c & 0xff) - (k & 0xff)) <= NEAR
  let n = 0
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const c = at(x, y)
      if (known.colours.some((k) => near(c, k)) && ++n >= known.pixels) return true
    }
  }
  return false
}

// Whether the whole grab (every pixel, not the thumbnail) shows one colour, give or take BLANK.
function blank(xwd) {
  const { width, height, at } = xwdPixels(xwd)
  const counts = new Map()
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const c = at(x, y)
      counts.set(c, (counts.get(c) ?? 0) + 1)
    }
  }
  const commonest = Math.max(...counts.values())
  return (width * height - commonest) / (width * height) < BLANK
}

function differing(a, b) {
  let n = 0
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++
  return n / a.length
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

function alive(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8')
    return stat[stat.lastIndexOf(')') + 2] !== 'Z'
  } catch {
    return false
  }
}

function memory(pid) {
  const processes = []
  for (const p of descendants(pid)) {
    try {
      const rollup = fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8')
      const field = (name) =>
        Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)?.[1] ?? 0)
      // The main process by role, so both programs' rows line up.
      const name = p === pid ? 'main' : fs.readFileSync(`/proc/${p}/comm`, 'utf8').trim()
      processes.push({
        pid: p,
        name,
        rssKiB: field('Rss'),
        pssKiB: field('Pss'),
        privateKiB: field('Private_Clean') + field('Private_Dirty'),
      })
    } catch {
      // gone meanwhile
    }
  }
  const sum = (k) => processes.reduce((s, p) => s + p[k], 0)
  return { processes, rssKiB: sum('rssKiB'), pssKiB: sum('pssKiB'), privateKiB: sum('privateKiB') }
}

// Runs ours once through the end-to-end harness as a user would on a first day and keeps its
// data folder (the HOME the harness gives it) for the returning runs to copy.
// Answers the run folder; its home is the template, and the caller removes the folder.
async function earlierSession(binary) {
  process.env.BROVIKA_BINARY = binary
  const { startWorker, makeRunDir, openApp, removeRunDir } =
    await import('../../e2e/support/harness.mjs')
  const worker = await startWorker()
  const dir = await makeRunDir()
  try {
    const app = await openApp(worker, dir)
    await app.pageReady()
    await app.confirmBetaNotice()
    await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]')
    await app.close()
  } catch (e) {
    await removeRunDir(dir)
    throw e
  } finally {
    await worker.stop()
  }
  return dir
}

// A run that ends without a settled page: counted as failed, and the bench goes on.
class BlankRun extends Error {}

async function once(program, template, frameFile) {
  if (dropCaches) fs.writeFileSync('/proc/sys/vm/drop_caches', '3\n')
  const xvfb = await startXvfb()
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'brovika-bench-'))
  if (template) fs.cpSync(template, home, { recursive: true })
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
  const empty = thumbnail(await grabXwd(xvfb.display))
  const frames = []
  let app
  try {
    const t0 = now()
    // The program's output goes to a file, read back only when it ends early.
    const log = path.join(home, 'program.log')
    const logFd = fs.openSync(log, 'w')
    app = spawn(program.binary, [], {
      env: { ...env, ...program.env },
      stdio: ['ignore', logFd, logFd],
    })
    fs.closeSync(logFd)
    const output = () => fs.readFileSync(log, 'utf8').slice(-4000)
    let exited = null
    app.once('exit', (code, signal) => (exited = signal ?? code))
    let stableSince = null
    let why = 'the screen did not settle'
    for (;;) {
      const xwd = await grabXwd(xvfb.display)
      const image = thumbnail(xwd)
      const t = now() - t0
      if (exited !== null)
        throw new Error(`the program exited (${exited}) before its page settled:\n${output()}`)
      const last = frames.at(-1)
      // A full grab is kept only for each new picture, to save the painted one.
      const frame = { t, image, xwd: last && differing(last.image, image) === 0 ? null : xwd }
      if (last && differing(last.image, image) === 0 && differing(image, empty) > 0) {
        stableSince ??= last.t
        if (t - stableSince >= SETTLE_MS) {
          if (blank(xwd)) {
            why = 'the page stayed blank'
          } else if (!shows(xwd, program.known)) {
            why = `the screen held still without ${program.known.what}`
          } else {
            frames.push(frame)
            break
          }
        }
      } else {
        stableSince = null
        why = 'the screen did not settle'
      }
      frames.push(frame)
      if (t > GIVE_UP_MS) {
        await writePng(frameFile, parseXwd(xwd))
        throw new BlankRun(`${why} (last frame: ${frameFile})`)
      }
    }
    const settled = frames.at(-1).image
    const paintedAt = frames.findIndex((f) => differing(f.image, settled) <= TOLERANCE)
    const painted = frames[paintedAt]
    // The grab of the painted frame is the last full one at or before it.
    const paintedXwd = frames.slice(0, paintedAt + 1).findLast((f) => f.xwd)?.xwd
    await writePng(frameFile, parseXwd(paintedXwd))
    const visible = frames.find((f) => differing(f.image, empty) > 0)
    const intervals = frames.slice(1).map((f, i) => f.t - frames[i].t)
    await new Promise((held) => setTimeout(held, MEMORY_HOLD_MS))
    if (exited !== null) throw new Error(`the program exited (${exited}) after its page settled`)
    return {
      windowMs: visible.t,
      paintedMs: painted.t,
      grabMs: intervals.reduce((a, b) => a + b, 0) / intervals.length,
      memory: memory(app.pid),
    }
  } finally {
    if (app) {
      // WebKit's children outlive a killed program for a while and keep writing to its cache
      // folder, so they go too, and the folder is removed once they are gone.
      const family = descendants(app.pid)
      const gone =
        app.exitCode === null && app.signalCode === null
          ? new Promise((resolve) => app.once('exit', resolve))
          : null
      for (const pid of family) {
        try {
          process.kill(pid, 'SIGKILL')
        } catch {
          // gone already
        }
      }
      await gone
      const deadline = now() + 10000
      while (family.some(alive) && now() < deadline)
        await new Promise((resolve) => setTimeout(resolve, 50))
    }
    // A clean stop removes the display's lock file, so the next run can have the display.
    const gone = new Promise((resolve) => xvfb.process.once('exit', resolve))
    xvfb.process.kill('SIGTERM')
    await gone
    fs.rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 })
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const mib = (kib) => Number((kib / 1024).toFixed(1))
const ratio = (a, b) => Number((a / b).toFixed(2))
const ms = (x) => Number(x.toFixed(1))

for (const p of programs) {
  if (!fs.existsSync(p.binary)) {
    console.error(`no ${p.name} program at ${p.binary}: build it first (scripts/build)`)
    process.exit(1)
  }
}
const earlier = returning ? await earlierSession(programs[1].binary) : undefined
const home = earlier ? path.join(earlier, 'home') : undefined
const templates = { ours: home, base: home }
const results = Object.fromEntries(programs.map((p) => [p.name, []]))
// Each run's painted frame (or its last, when it failed), to look at.
const frameDir = path.join(root, 'bench/out/startup-frames')
fs.rmSync(frameDir, { recursive: true, force: true })
fs.mkdirSync(frameDir, { recursive: true })
const failed = Object.fromEntries(programs.map((p) => [p.name, 0]))
try {
  for (let i = 0; i < runs; i++) {
    for (const p of programs) {
      let r
      const frameFile = path.join(frameDir, `${p.name}-${i + 1}.png`)
      try {
        r = await once(p, templates[p.name], frameFile)
      } catch (e) {
        if (!(e instanceof BlankRun)) throw e
        failed[p.name]++
        console.log(`run ${i + 1} ${p.name.padEnd(4)}: failed: ${e.message} after ${GIVE_UP_MS} ms`)
        continue
      }
      results[p.name].push(r)
      console.log(
        `run ${i + 1} ${p.name.padEnd(4)}: window ${r.windowMs.toFixed(0)} ms, page painted ${r.paintedMs.toFixed(0)} ms ` +
          `(grab every ${r.grabMs.toFixed(0)} ms), RSS ${mib(r.memory.rssKiB)} MiB, PSS ${mib(r.memory.pssKiB)} MiB, ` +
          `private ${mib(r.memory.privateKiB)} MiB; frame ${frameFile}`,
      )
    }
  }
} finally {
  if (earlier) {
    const { removeRunDir } = await import('../../e2e/support/harness.mjs')
    await removeRunDir(earlier)
  }
}
for (const p of programs) {
  if (results[p.name].length === 0) {
    console.error(`every run of ${p.name} failed`)
    process.exit(1)
  }
}

// Per-process figures: each process kind's PSS (and private memory) summed within a run, then
// the median over runs.
function summarise(rs) {
  const kinds = [...new Set(rs.flatMap((r) => r.memory.processes.map((p) => p.name)))]
  const perKind = (field) =>
    Object.fromEntries(
      kinds.map((k) => [
        k,
        mib(
          median(
            rs.map((r) =>
              r.memory.processes.filter((p) => p.name === k).reduce((s, p) => s + p[field], 0),
            ),
          ),
        ),
      ]),
    )
  const perProcessPssMiB = perKind('pssKiB')
  const perProcessPrivateMiB = perKind('privateKiB')
  return {
    paintedMsMedian: ms(median(rs.map((r) => r.paintedMs))),
    paintedMsMin: ms(Math.min(...rs.map((r) => r.paintedMs))),
    paintedMsMax: ms(Math.max(...rs.map((r) => r.paintedMs))),
    windowMsMedian: ms(median(rs.map((r) => r.windowMs))),
    grabMsMedian: ms(median(rs.map((r) => r.grabMs))),
    rssMiBMedian: mib(median(rs.map((r) => r.memory.rssKiB))),
    pssMiBMedian: mib(median(rs.map((r) => r.memory.pssKiB))),
    privateMiBMedian: mib(median(rs.map((r) => r.memory.privateKiB))),
    perProcessPssMiB,
    perProcessPrivateMiB,
    runsFailed: 0,
  }
}
const summary = Object.fromEntries(
  programs.map((p) => [p.name, { ...summarise(results[p.name]), runsFailed: failed[p.name] }]),
)
const { bare, ours } = summary
const ratiosOf = (p) => ({
  paintedMs: ratio(p.paintedMsMedian, bare.paintedMsMedian),
  windowMs: ratio(p.windowMsMedian, bare.windowMsMedian),
  pss: ratio(p.pssMiBMedian, bare.pssMiBMedian),
  rss: ratio(p.rssMiBMedian, bare.rssMiBMedian),
  private: ratio(p.privateMiBMedian, bare.privateMiBMedian),
})
const ratios = ratiosOf(ours)
// Each program beside the bare window: its figure, then its ratio to the bare one.
const others = programs.slice(1).map((p) => ({ name: p.name, s: summary[p.name] }))

const kinds = [...new Set(Object.values(summary).flatMap((p) => Object.keys(p.perProcessPssMiB)))]
const measured = (label, of, rated = true) => {
  const b = of(bare)
  return [
    label,
    b ?? '-',
    ...others.flatMap(({ s: p }) => {
      const v = of(p)
      return [v ?? '-', rated && b && v ? ratio(v, b) : '']
    }),
  ]
}
const rows = [
  measured('page painted, ms', (p) => Math.round(p.paintedMsMedian)),
  measured(
    '  min-max, ms',
    (p) => `${p.paintedMsMin.toFixed(0)}-${p.paintedMsMax.toFixed(0)}`,
    false,
  ),
  measured('window shown, ms', (p) => Math.round(p.windowMsMedian)),
  measured('PSS total, MiB', (p) => p.pssMiBMedian),
  ...kinds.map((k) => measured(`  PSS ${k}, MiB`, (p) => p.perProcessPssMiB[k])),
  measured('private total, MiB', (p) => p.privateMiBMedian),
  ...kinds.map((k) => measured(`  private ${k}, MiB`, (p) => p.perProcessPrivateMiB[k])),
  measured('RSS total, MiB', (p) => p.rssMiBMedian),
  measured('grab interval, ms', (p) => Math.round(p.grabMsMedian), false),
  measured('runs failed (blank page)', (p) => p.runsFailed, false),
]
const widths = [30, 12, ...others.flatMap(() => [12, 11])]
const cell = (c) =>
  typeof c === 'number' && !Number.isInteger(c) ? c.toFixed(c < 10 ? 2 : 1) : String(c)
const line = (cells) =>
  cells
    .map((c, i) => (i === 0 ? String(c).padEnd(widths[i]) : cell(c).padStart(widths[i])))
    .join('')
console.log(
  `\nload average ${os
    .loadavg()
    .map((l) => l.toFixed(2))
    .join(' ')} (${os.cpus().length} cores)`,
)
console.log(
  `medians of the runs that settled (${runs} each)${returning ? ', ours returning (Schedule)' : ', first start'}${dropCaches ? ' (page cache dropped before each)' : ''}:`,
)
console.log(line(['', 'bare', ...others.flatMap(({ name }) => [name, `${name}/bare`])]))
for (const r of rows) console.log(line(r))

const outDir = path.join(root, 'bench/out')
fs.mkdirSync(outDir, { recursive: true })
const flat = (rs) =>
  rs.map(({ memory: m, ...r }) => ({
    ...r,
    rssKiB: m.rssKiB,
    pssKiB: m.pssKiB,
    privateKiB: m.privateKiB,
    processes: m.processes,
  }))
fs.writeFileSync(
  path.join(outDir, returning ? 'startup-returning.json' : 'startup.json'),
  `${JSON.stringify({ runs, returning, cachesDropped: dropCaches, ratios, ...(summary.base ? { baseRatios: ratiosOf(summary.base) } : {}), summary, results: Object.fromEntries(programs.map((p) => [p.name, flat(results[p.name])])) }, null, 2)}\n`,
)
