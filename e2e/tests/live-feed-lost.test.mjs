// A probe that goes quiet mid-roast, in the real window at 1024×700: the TC4 stand-in is killed,
// the cockpit marks its readouts stale and names the device within three read intervals while the
// roast clock runs on; back on a new pty, the banner goes and the chart shows the silence as a
// gap in its lines, read from the window's own pixels.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import path from 'node:path'
import { test } from 'node:test'
import { promisify } from 'node:util'
import { makeRunDir, openApp, PATIENCE_MS, startWorker, waitFor } from '../support/harness.mjs'
import { enterOffline, goTo, inPage, screenshot, setTheme, until } from '../support/screens.mjs'
import { chartCaughtUp } from '../support/cockpit.mjs'
import { tc4Port } from '../support/tc4-port.mjs'
import { captureScreen, crop, windowArea } from '../support/xshot.mjs'

const run = promisify(execFile)
const READ_MS = 1000
const SHOTS = process.env.BROVIKA_E2E_SCREENSHOTS
const ramp = (from, to, step) =>
  Array.from({ length: Math.round((to - from) / step) + 1 }, (_, i) => from + i * step)

// The bean rises half a degree a read; after the return it reads 12 °C hotter than it left.
const BEFORE = ramp(150, 250, 0.5)
const AFTER = ramp(190, 250, 0.5)
const BT_COLOUR = [0xff, 0x7a, 0x45]
const ET_COLOUR = [0x5e, 0xea, 0xd4]

async function keep(app, name) {
  if (SHOTS) await screenshot(app, SHOTS, name)
}

async function resize(worker, app, width, height) {
  const env = { ...process.env, DISPLAY: worker.display }
  const { stdout } = await run(
    'xdotool',
    ['search', '--sync', '--onlyvisible', '--pid', String(await app.pid()), '--name', '^Brovika$'],
    { env },
  )
  await run('xdotool', ['windowsize', '--sync', stdout.trim().split('\n')[0], width, height], {
    env,
  })
}

// The page's own record of when samples arrived and when the banner first showed. A sample is
// seen on the first check after it came, so it came between that check and the one before: on a
// loaded machine the checks lag, and the banner's age lies between the two bounds.
const WATCH = `
  const log = (window.__feedLog = { lastArrival: null, arrivedAfter: null, count: 0,
    bannerAt: null, bannerAge: null, bannerAgeAtMost: null })
  let checked = Date.now()
  setInterval(() => {
    const now = Date.now()
    const n = e2e.useLiveRoast().samples.value.length
    if (n !== log.count) { log.count = n; log.lastArrival = now; log.arrivedAfter = checked; log.bannerAt = null }
    if (log.bannerAt === null && document.querySelector('[data-test=feed-lost]')) {
      log.bannerAt = now
      log.bannerAge = now - log.lastArrival
      log.bannerAgeAtMost = now - log.arrivedAfter
    }
    checked = now
  }, 20)`

// Per column of the main plot: how many pixels are near each line colour.
async function chartColumns(worker, app) {
  const window = await windowArea(worker.display, await app.pid(), '^Brovika$')
  const page = await inPage(
    app,
    `const r = document.querySelector('.chart-box').getBoundingClientRect()
     return { x: r.x, y: r.y, width: r.width, height: r.height, inner: innerHeight }`,
  )
  const top = window.y + window.height - page.inner
  const image = crop(await captureScreen(worker.display), {
    x: Math.round(window.x + page.x),
    y: Math.round(top + page.y),
    width: Math.round(page.width),
    height: Math.round(page.height),
  })
  const near = (i, [r, g, b]) =>
    Math.abs(image.rgb[i * 3] - r) +
      Math.abs(image.rgb[i * 3 + 1] - g) +
      Math.abs(image.rgb[i * 3 + 2] - b) <
    40
  const bt = new Array(image.width).fill(0)
  const et = new Array(image.width).fill(0)
  for (let y = 0; y < image.height; y++)
    for (let x = 0; x < image.width; x++) {
      const i = y * image.width + x
      if (near(i, BT_COLOUR)) bt[x]++
      if (near(i, ET_COLOUR)) et[x]++
    }
  return { bt, et, width: image.width }
}

test('a probe lost mid-roast: stale readouts, a banner naming it, a running clock and a gap in the chart', async (t) => {
  const dir = await makeRunDir(t)
  const port = path.join(dir, 'tc4')
  const boards = []
  t.after(() => {
    for (const b of boards) b.kill()
  })
  const worker = await startWorker()
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await resize(worker, app, 1024, 700)
  await enterOffline(app)
  await inPage(app, "return e2e.useSettings().set('autoDetect.enabled', 'false').then(() => null)")
  await goTo(app, 'live')

  boards.push(await tc4Port(port, { dir, curve: BEFORE }))
  const presets = await app.call('hardware_presets')
  const profile = structuredClone(presets.find((p) => p.id === 'preset:tc4_artisan'))
  profile.serial.port = port
  profile.readIntervalMs = READ_MS
  await inPage(app, 'return e2e.useHardware().start(arguments[0]).then(() => null)', profile)
  await until(app, 'readings arrive', 'return e2e.useLiveRoast().samples.value.length >= 3')
  await inPage(
    app,
    "e2e.useRoastSession().recordEvent('charge'); e2e.useAppMode().setLiveState('active')",
  )
  await app.shown('[data-test=live-roast-screen]')
  await inPage(app, WATCH)
  await waitFor('half a minute of roast', 40 * READ_MS + PATIENCE_MS, async () => {
    return (await inPage(app, 'return e2e.useRoastSession().currentSessionTime.value')) >= 30
  })
  assert.equal(await inPage(app, "return !!document.querySelector('[data-test=feed-lost]')"), false)

  // Unplugged: after three read intervals it shows, on the page's next quarter-second tick (the
  // page's timers on a loaded machine may lag a little more).
  boards.shift().kill()
  await app.shown('[data-test=feed-lost]')
  const log = await inPage(app, 'return window.__feedLog')
  assert.ok(
    log.bannerAgeAtMost >= 3 * READ_MS - 50 && log.bannerAge <= 3 * READ_MS + 750,
    JSON.stringify(log),
  )
  assert.equal(await app.shown('[data-test=feed-lost-title]'), `No readings from ${profile.name}`)
  assert.match(await app.shown('[data-test=stale-age]'), /^Last reading \d+ s ago$/)
  const readouts = await inPage(
    app,
    `const bt = document.querySelector('[data-test=bt-readout]')
     return { stale: document.querySelector('[data-test=temperature-readouts]').hasAttribute('data-stale'),
              colour: getComputedStyle(bt).color }`,
  )
  assert.equal(readouts.stale, true)
  assert.notEqual(readouts.colour, 'rgb(255, 122, 69)', 'the bean temperature lost its colour')
  const clock = () =>
    inPage(app, "return document.querySelector('[data-test=session-clock]').textContent.trim()")
  const first = await clock()
  await waitFor(
    'the clock to run on',
    3 * READ_MS + PATIENCE_MS,
    async () => (await clock()) !== first,
  )
  await keep(app, 'feed-lost-light')
  await setTheme(app, 'dark')
  await keep(app, 'feed-lost-dark')
  await setTheme(app, 'light')
  await waitFor('a gap of twenty seconds', 30 * READ_MS, async () => {
    const age = await inPage(app, 'return Date.now() - window.__feedLog.lastArrival')
    return age >= 20 * READ_MS
  })

  // Back on a new pty: the session reopens it, the banner goes.
  boards.push(await tc4Port(port, { dir, curve: AFTER }))
  await until(app, 'the banner gone', "return !document.querySelector('[data-test=feed-lost]')")
  assert.equal(
    await inPage(
      app,
      "return document.querySelector('[data-test=temperature-readouts]').hasAttribute('data-stale')",
    ),
    false,
  )
  // A few readings after the return, redrawn.
  const gap = await inPage(
    app,
    `const s = e2e.useRoastSession(), list = e2e.useLiveRoast().samples.value
     const at = list.findIndex((x, i) => i > 0 && x.elapsedSeconds - list[i - 1].elapsedSeconds > 5)
     return at < 0 ? null : { from: list[at - 1].elapsedSeconds - s.chargeDriverElapsed.value,
                              to: list[at].elapsedSeconds - s.chargeDriverElapsed.value }`,
  )
  assert.ok(gap && gap.to - gap.from >= 20, JSON.stringify(gap))
  await waitFor('readings after the gap', 10 * READ_MS + PATIENCE_MS, async () => {
    const since = await inPage(app, 'return e2e.useRoastSession().currentSessionTime.value')
    return since >= gap.to + 6
  })
  await chartCaughtUp(app, gap.to + 6)

  // The time axis runs 0..780 s between the grid's 56 px and 70 px sides.
  const columns = await chartColumns(worker, app)
  const x = (seconds) => Math.round(56 + (seconds / 780) * (columns.width - 56 - 70))
  const inGap = [x(gap.from) + 3, x(gap.to) - 3]
  const beforeGap = [x(gap.from) - 6 - (inGap[1] - inGap[0]), x(gap.from) - 6]
  const sum = (counts, [a, b]) => counts.slice(a, b + 1).reduce((s, n) => s + n, 0)
  assert.ok(inGap[1] - inGap[0] >= 4, `a gap of ${inGap[1] - inGap[0]} px`)
  assert.ok(sum(columns.bt, beforeGap) > 0 && sum(columns.et, beforeGap) > 0, 'lines before it')
  assert.deepEqual(
    { bt: sum(columns.bt, inGap), et: sum(columns.et, inGap) },
    { bt: 0, et: 0 },
    `nothing drawn from ${gap.from} s to ${gap.to} s`,
  )
  await keep(app, 'feed-back-light')
})
