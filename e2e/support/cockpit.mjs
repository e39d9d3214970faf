// A roast under way in the cockpit without hardware, for the checks and screenshots that look at
// it: synthetic samples go straight into the live store, the events are marked by hand, and the
// window is sized with xdotool as a user would drag it.
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'
import { goTo, inPage, settled, until } from './screens.mjs'
import { windowArea } from './xshot.mjs'

const run = promisify(execFile)

/** Seconds of samples before CHARGE. */
const PRE_ROLL = 60

// Preheat, the drop at CHARGE, the turning point, then drying and development: BT and ET in °C
// for `t` seconds from CHARGE (negative before it), with the gas, fan and drum the machine reports.
const SAMPLE = `(t, at) => {
  const eased = (from, span, u, p) => from + span * (1 - (1 - u) ** p)
  const bt = t < 0 ? 200 : t < 25 ? 85 + 115 * Math.exp(-t / 8)
    : t < 240 ? eased(85, 65, (t - 25) / 215, 1.4)
    : t < 540 ? eased(150, 55, (t - 240) / 300, 0.6) : 205
  const e = t + ${PRE_ROLL}
  return { timestampMs: at + e * 1000, elapsedSeconds: e, btC: bt + 0.4 * Math.sin(t / 9),
    etC: bt + 35 - Math.min(20, Math.max(0, t) / 18), rorCPerMin: null,
    gasPct: Math.max(20, 70 - Math.max(0, t) / 12), fanPct: Math.min(80, 30 + Math.max(0, t) / 12),
    drumRpm: 56, inletC: null, stackC: null, damperPct: null, state: 1 }
}`

// The cockpit's chart, as `body` sees it in `chart` (its ECharts instance) and `host` (its box);
// `absent` when no chart is on screen.
const WITH_CHART = (body, absent = false) => `const host =
    document.querySelector('.chart-box [_echarts_instance_]')
  if (!host) return ${absent}
  return e2e.chartOf(host).then((chart) => !!chart && (${body}))`

/**
 * Waits until the cockpit's chart has drawn a bean temperature at `seconds` from CHARGE or later:
 * the chart redraws at most once per 900 ms, so a reading can wait that long to show. The live
 * curves are stroked beneath the chart library's canvas, which notes the newest time drawn.
 */
export async function chartCaughtUp(app, seconds) {
  await until(
    app,
    `the chart draws ${seconds} s`,
    `const newest = document.querySelector('.chart-box canvas.live-lines')?.dataset.newest
     return !!newest && Number(newest) >= arguments[0]`,
    seconds,
  )
  await settled(app)
}

/**
 * Opens the cockpit over the frame, marks by hand and plays samples up to `until` seconds from
 * CHARGE, marking each of `events` ({type: seconds}) as its time comes. Expects the application
 * frame (offline) to be shown.
 */
export async function roastUnderWay(app, { events, until: end }) {
  await goTo(app, 'live')
  await inPage(app, "e2e.useAppMode().setLiveState('active')")
  await app.shown('[data-test=live-roast-screen]')
  await until(
    app,
    'the cockpit',
    "return !!document.querySelector('[data-test=auto-detect-toggle]')",
  )
  // Marked by hand: the detector would otherwise place the events where the curve says.
  await inPage(
    app,
    `if (document.querySelector('[data-test=auto-detect-toggle]').classList.contains('on'))
       document.querySelector('[data-test=auto-detect-toggle]').click()`,
  )
  await until(
    app,
    'manual marking',
    "return !document.querySelector('[data-test=auto-detect-toggle]').classList.contains('on')",
  )
  await inPage(
    app,
    `const sample = ${SAMPLE}
     const [events, end, preRoll] = arguments
     const at = Date.now() - (end + preRoll) * 1000
     const session = e2e.useRoastSession()
     const marks = [['charge', 0], ...Object.entries(events)].sort((a, b) => a[1] - b[1])
     for (let t = -preRoll; t <= end; t++) {
       e2e.appendLiveSample(sample(t, at))
       for (const [type, when] of marks) if (when === t) session.recordEvent(type)
     }`,
    events,
    end,
    PRE_ROLL,
  )
  await chartCaughtUp(app, end)
}

/** Sizes the program's window to `width` x `height` screen pixels and waits for the page. */
export async function sizeWindow(worker, app, width, height) {
  const env = { ...process.env, DISPLAY: worker.display }
  const pid = String(await app.pid())
  const { stdout } = await run(
    'xdotool',
    ['search', '--sync', '--onlyvisible', '--pid', pid, '--name', '^Brovika$'],
    { env },
  )
  const id = stdout.trim().split('\n')[0]
  await run('xdotool', ['windowmove', id, '0', '0'], { env })
  await run('xdotool', ['windowsize', '--sync', id, String(width), String(height)], { env })
  await until(
    app,
    `the window at ${width} x ${height}`,
    'return innerWidth === arguments[0]',
    width,
  )
  const area = await windowArea(worker.display, Number(pid), '^Brovika$')
  if (area.width !== width || area.height !== height)
    throw new Error(`the window is ${area.width} x ${area.height}, not ${width} x ${height}`)
  await until(
    app,
    'the chart fits its new box',
    WITH_CHART('chart.getWidth() === host.clientWidth', true),
  )
  await settled(app)
}
