// The live destination in the real window, as a roaster runs a batch: the waiting screen offers
// today's weighed-out local batch, the simulator connected in Preferences feeds the cockpit, the
// events are marked by hand, the DROP dialog weighs the roast out in pounds and stores it, and the
// batch, the stored roast and the queued events follow. Then a TC4 board, preheated and charged
// while the waiting screen waits, opens the cockpit by itself.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { promisify } from 'node:util'
import { By, Key } from 'selenium-webdriver'
import { weighedOutBatch } from '../support/batches.mjs'
import {
  APP_URL,
  makeRunDir,
  openApp,
  PATIENCE_MS,
  startWorker,
  waitFor,
} from '../support/harness.mjs'
import {
  choose,
  enterOffline,
  goTo,
  inPage,
  screenshot,
  setTheme,
  settled,
  until,
} from '../support/screens.mjs'
import { tc4Port } from '../support/tc4-port.mjs'
import { captureScreen, crop, windowArea } from '../support/xshot.mjs'

const run = promisify(execFile)
// The simulator's read interval in the hand-run roast.
const SIM_READ_MS = 50
const SHOTS = process.env.BROVIKA_E2E_SCREENSHOTS

async function keep(app, name) {
  if (SHOTS) await screenshot(app, SHOTS, name)
}

/** Marks the field labelled `label` under `css` so that it can be typed into. */
async function fieldLabelled(app, css, label, mark) {
  await inPage(
    app,
    `const field = [...document.querySelectorAll(arguments[0] + ' .v-input')]
       .find((f) => f.querySelector('label')?.textContent.trim() === arguments[1])
     field.querySelector('input').setAttribute('data-e2e', arguments[2])
     field.scrollIntoView({ block: 'center' })`,
    css,
    label,
    mark,
  )
  return `[data-e2e=${mark}]`
}

/** Clicks `css` after scrolling the pane to it, as a user would. */
async function clickScrolled(app, css) {
  await inPage(
    app,
    "document.querySelector(arguments[0])?.scrollIntoView({ block: 'center' })",
    css,
  )
  await app.click(css)
}

async function waitLive(app) {
  await until(
    app,
    'the session is live',
    "return /^Live · /.test(document.querySelector('[data-test=hw-status-text]')?.textContent.trim() ?? '')",
  )
}

// How many pixels of the chart are near each line colour (the theme's defaults).
const LINE_COLOURS = { bt: [0xff, 0x7a, 0x45], et: [0x5e, 0xea, 0xd4], ror: [0xb4, 0x8c, 0xf2] }

async function chartColours(worker, app) {
  const window = await windowArea(worker.display, await app.pid(), '^Brovika$')
  const page = await app.driver.executeScript(`
    const r = document.querySelector('.chart-box').getBoundingClientRect()
    return { x: r.x, y: r.y, width: r.width, height: r.height, inner: innerHeight }`)
  const top = window.y + window.height - page.inner
  const image = crop(await captureScreen(worker.display), {
    x: Math.round(window.x + page.x),
    y: Math.round(top + page.y),
    width: Math.round(page.width),
    height: Math.round(page.height),
  })
  const counts = { bt: 0, et: 0, ror: 0 }
  for (let i = 0; i < image.width * image.height; i++) {
    const [r, g, b] = [image.rgb[i * 3], image.rgb[i * 3 + 1], image.rgb[i * 3 + 2]]
    for (const [line, [lr, lg, lb]] of Object.entries(LINE_COLOURS))
      if (Math.abs(r - lr) + Math.abs(g - lg) + Math.abs(b - lb) < 30) counts[line]++
  }
  return counts
}

// Every control of the cockpit the keyboard can reach, in the page's order, with the region it
// sits in and its place on screen.
const COCKPIT_CONTROLS = `
  const regions = ['.cockpit-toolbar', '.cockpit-schedule', '.cockpit-centre', '.cockpit-readouts', '.cockpit-events']
  const focusable = 'a[href], button, input, select, textarea, [tabindex]'
  return [...document.querySelectorAll('.cockpit ' + focusable.split(', ').join(', .cockpit '))]
    .filter((el) => el.tabIndex >= 0 && !el.disabled && !el.closest('[inert]'))
    .filter((el) => { const r = el.getBoundingClientRect(); return r.width > 0 && r.height > 0 })
    .map((el) => {
      el.dataset.e2eControl ??= String(Math.random()).slice(2)
      const r = el.getBoundingClientRect()
      return { id: el.dataset.e2eControl, region: regions.findIndex((s) => el.closest(s)), x: r.x, y: r.y,
               name: el.getAttribute('aria-label') || el.textContent.trim().slice(0, 24) || el.tagName }
    })`

test('a weighed-out batch is started from the waiting screen, roasted by hand on the simulator and stored', async (t) => {
  const dir = await makeRunDir(t)
  const worker = await startWorker()
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await enterOffline(app)

  // Today's batch, weighed out at 12 kg from a local lot.
  const schedule = await weighedOutBatch(app, 'B-0517')
  // A fresh page reads the batches afresh; an offline start opens the frame at once.
  await app.driver.get(APP_URL)
  await app.shown('[data-test=page-title]')
  await goTo(app, 'live')
  assert.equal(await app.shown('[data-test=next-batch] .text-overline'), 'Next up')
  assert.equal(await app.shown('[data-test=next-when]'), 'Today')
  assert.equal(await app.shown('[data-test=next-batch] .green'), 'Kenya Kiambu')
  await keep(app, 'live-waiting-light')
  await setTheme(app, 'dark')
  await keep(app, 'live-waiting-dark')
  await setTheme(app, 'light')

  // The simulator, read twenty times a second once BT and ET have their roles.
  await app.click('button[aria-label=Preferences]')
  await app.click('[data-section=hardware]')
  await app.shown('[data-test=hw-profile-list] .v-select__selection-text', 'Simulator')
  await app.click('[data-test=hw-connect-btn]')
  await waitLive(app)
  await app.click('[data-test=hw-stop]')
  await app.shown('[data-test=hw-connect-btn]')
  await choose(app, '[data-channel=bt] [data-test=hw-role]', 'BT')
  await choose(app, '[data-channel=et] [data-test=hw-role]', 'ET')
  await app.click('[data-test=hw-advanced] .v-expansion-panel-title')
  await settled(app)
  await app.typeInto(
    await fieldLabelled(app, '[data-test=hw-advanced]', 'Read interval', 'interval'),
    String(SIM_READ_MS),
  )
  await clickScrolled(app, '[data-test=hw-connect-btn]')
  await waitLive(app)
  await app.driver.findElement(By.css('body')).sendKeys(Key.ESCAPE)
  await until(
    app,
    'Preferences close',
    "return !document.querySelector('[data-test=preferences-dialog]')",
  )
  await settled(app)
  await until(
    app,
    'the rail shows samples arriving',
    "return !!document.querySelector('[data-nav=live] [data-test=live-dot]')",
  )

  await app.click('[data-test=start-now]')
  await app.shown('[data-test=live-roast-screen]')
  await app.click('[data-test=auto-detect-toggle]')
  await until(
    app,
    'manual marking',
    "return document.querySelector('[data-test=auto-detect-toggle]').textContent.includes('Manual')",
  )
  // The simulator's curve runs from its connect and holds at 245 °C about 25 s later: started
  // afresh here, CHARGE comes before the hold however long the setup above took.
  await inPage(
    app,
    `const h = e2e.useHardware()
     const profile = h.loadProfiles().find((p) => p.id === h.activeProfileId())
     return h.stop().then(() => h.start(profile)).then(() => null)`,
  )
  await until(app, 'samples arrive again', 'return e2e.useHardware().isStreaming.value')
  await app.click('.cockpit-events [data-event=charge]')
  await until(app, 'the roast runs', "return e2e.useRoastSession().status.value === 'roasting'")

  // Read out and drawn: the chart is fed at most once per 900 ms, so the lines come with a feed.
  const number = /^-?\d+(\.\d)?$/
  // The RoR shows once the curve has turned (by the simulator's 90th read) and its smoothing has
  // settled, 21 s later with the default smoothing: that is part of the wait, not patience.
  await waitFor(
    'BT, ET and RoR read out',
    90 * SIM_READ_MS + 21_000 + PATIENCE_MS,
    () =>
      inPage(
        app,
        `return ['bt', 'et', 'ror'].every((k) => /^-?\\d+(\\.\\d)?$/.test(
           document.querySelector('[data-test=' + k + '-readout]')?.firstChild?.textContent.trim() ?? ''))`,
      ),
    250,
  )
  for (const readout of ['bt', 'et', 'ror']) {
    const text = await inPage(
      app,
      'return document.querySelector(arguments[0]).firstChild.textContent.trim()',
      `[data-test=${readout}-readout]`,
    )
    assert.match(text, number, `${readout}: ${text}`)
  }
  let drawn
  await waitFor('BT, ET and RoR drawn', PATIENCE_MS, async () => {
    drawn = await chartColours(worker, app)
    return drawn.bt > 20 && drawn.et > 20 && drawn.ror > 20
  }).catch((e) => assert.fail(`${e.message}: ${JSON.stringify(drawn)}`))

  // Every control in reading order: the toolbar, the batch list, the chart's, the readouts and
  // sliders, the event buttons.
  const controls = await inPage(app, COCKPIT_CONTROLS)
  const regions = controls.map((c) => c.region)
  assert.deepEqual(
    regions,
    [...regions].sort((a, b) => a - b),
    JSON.stringify(controls),
  )
  const toolbar = controls.filter((c) => c.region === 0)
  assert.deepEqual(
    toolbar.map((c) => c.x),
    toolbar.map((c) => c.x).sort((a, b) => a - b),
  )
  await inPage(
    app,
    'document.querySelector(`[data-e2e-control="${arguments[0]}"]`).focus()',
    controls[0].id,
  )
  const reached = [controls[0].id]
  for (let i = 1; i < controls.length; i++) {
    await app.driver.actions().sendKeys(Key.TAB).perform()
    reached.push(await inPage(app, 'return document.activeElement?.dataset.e2eControl ?? null'))
  }
  assert.deepEqual(
    reached,
    controls.map((c) => c.id),
    `Tab reached ${JSON.stringify(reached.map((id) => controls.find((c) => c.id === id)?.name ?? id))}`,
  )
  // The last Tab scrolled to the footer; the pictures show the cockpit from its top.
  await inPage(
    app,
    "document.activeElement?.blur(); document.querySelector('.cockpit').scrollIntoView({ block: 'start' })",
  )
  await keep(app, 'cockpit-light')
  await setTheme(app, 'dark')
  await keep(app, 'cockpit-dark')

  // The chart options stay open while lanes are switched.
  await app.click('[data-test=view-switcher]')
  await app.shown('[data-test=view-switcher-menu] [data-lane=gas]')
  await settled(app)
  await app.click('[data-test=view-switcher-menu] [data-lane=gas]')
  await until(app, 'the gas lane hidden', "return e2e.useSettings().get('lanes.gas') === 'false'")
  await app.shown('[data-test=view-switcher-menu] [data-lane=fan]')
  await settled(app)
  await keep(app, 'chart-options-dark')
  await app.click('[data-test=view-switcher-menu] [data-lane=gas]')
  await app.driver.actions().sendKeys(Key.ESCAPE).perform()
  await until(
    app,
    'the menu closes',
    "return !document.querySelector('[data-test=view-switcher-menu]')",
  )
  await settled(app)

  // Capture Chart from the window's menu, as a user presses it.
  const env = { ...process.env, DISPLAY: worker.display }
  const { stdout } = await run(
    'xdotool',
    ['search', '--sync', '--onlyvisible', '--pid', String(await app.pid()), '--name', '^Brovika$'],
    { env },
  )
  await run('xdotool', ['windowfocus', '--sync', stdout.trim().split('\n')[0]], { env })
  await run('xdotool', ['key', '--clearmodifiers', 'alt+ctrl+s'], { env })
  const shots = path.join(dir, 'home/Pictures/Kalvetra')
  let charts = []
  await waitFor('the chart image', PATIENCE_MS, async () => {
    charts = (await fsp.readdir(shots).catch(() => [])).filter((f) => /^kalvetra-chart-/.test(f))
    return charts.length === 1
  })
  const png = await fsp.readFile(path.join(shots, charts[0]))
  assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47])
  assert.ok(png.readUInt32BE(16) > 400 && png.readUInt32BE(20) > 200, 'a chart-sized image')

  for (const event of ['dryEnd', 'firstCrackStart', 'drop']) {
    await app.click(`.cockpit-events [data-event=${event}]`)
    await until(
      app,
      `${event} recorded`,
      'return e2e.useRoastSession().events.value.some((e) => e.type === arguments[0])',
      event,
    )
  }

  // Weighed out in pounds: 12 kg in is 26.46 lb; 17.64 lb out is stored as 8.00 kg.
  await inPage(app, "return e2e.useUnits().setWeightUnit('imperial').then(() => null)")
  await app.shown('[data-test=drop-dialog-card]')
  await settled(app)
  await until(
    app,
    'Roasted out has the focus',
    'return document.activeElement?.closest("[data-test=drop-roasted]") != null',
  )
  assert.match(await app.shown('[data-test=drop-green]'), /26\.46\s*lb/)
  await app.typeInto('[data-test=drop-roasted] input', '17.64')
  assert.equal(await app.shown('[data-test=drop-loss]', '33.3% roast loss'), '33.3% roast loss')
  await keep(app, 'drop-dialog-dark')
  await setTheme(app, 'light')
  await keep(app, 'drop-dialog-light')
  await app.click('[data-test=drop-save]')
  await app.shown('[data-test=live-waiting]')

  const roasts = await app.call('roasts_list')
  assert.equal(roasts.length, 1)
  const record = JSON.parse(
    (await app.call('roasts_get', { localUuid: roasts[0].localUuid })).payload,
  )
  assert.equal(record.meta.batch_number, 'B-0517')
  assert.equal(record.schedule_local_num, schedule.local_num)
  assert.ok(Math.abs(record.roasted_weight_kg - 8.0) < 0.005, `${record.roasted_weight_kg} kg`)
  assert.equal(record.green_weight_kg, 12)
  assert.deepEqual(
    record.events.map((e) => e.type),
    ['charge', 'dryEnd', 'firstCrackStart', 'drop'],
  )
  const batch = (await app.call('schedules_list_unsynced')).find(
    (row) => row.local_num === schedule.local_num,
  )
  assert.equal(batch.roast_status, 'completed')
  const pending = await app.call('inventory_outbox_pending')
  const starts = pending.filter((row) => row.event_type === 'schedule.start')
  assert.equal(starts.length, 1)
  assert.equal(JSON.parse(starts[0].payload).brovika_local_schedule_uuid, schedule.local_uuid)
  assert.deepEqual(
    pending.filter((row) => row.event_type === 'roast.complete').map((row) => row.local_uuid),
    [roasts[0].localUuid],
  )
})

const ramp = (from, to, step) =>
  Array.from({ length: Math.round((to - from) / step) + 1 }, (_, i) => from + i * step)

// A roaster held at 200 for five seconds, then cold beans charged: the probe steps down 28 in
// four readings and the beans turn.
const CHARGED = [...Array(20).fill(200), 199, 190, 180, 172, ...ramp(168, 120, -4)]

test('a TC4 board preheated and charged while the waiting screen waits opens the cockpit by itself', async (t) => {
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
  await enterOffline(app)
  await goTo(app, 'live')
  await app.shown('[data-test=live-waiting]')
  await until(app, 'nothing is running', "return e2e.useRoastSession().status.value === 'idle'")

  // The board starts playing with the session's first read.
  boards.push(await tc4Port(port, { dir, curve: CHARGED }))
  const presets = await app.call('hardware_presets')
  const profile = structuredClone(presets.find((p) => p.id === 'preset:tc4_artisan'))
  profile.serial.port = port
  profile.readIntervalMs = 250
  // Started through the page's device store, as a stored profile starts with the program.
  await inPage(app, 'return e2e.useHardware().start(arguments[0]).then(() => null)', profile)

  await app.shown('[data-test=live-roast-screen]')
  assert.match(await app.shown('[data-test=charge-banner]'), /Auto-started/)
  assert.match(await app.shown('[data-test=charge-banner-detail]'), /step from 200°C/)
  const session = await inPage(
    app,
    'const s = e2e.useRoastSession(); return { status: s.status.value, events: s.events.value.map((e) => e.type) }',
  )
  assert.deepEqual(session, { status: 'roasting', events: ['charge'] })
  await keep(app, 'cockpit-auto-started-light')
})
