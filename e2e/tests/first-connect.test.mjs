// A first connect on a fresh data folder, with no setting changed: the simulator, and a TC4 board
// found as a USB adapter, each fill the cockpit's bean and environment temperatures. A role
// changed while the simulator streams reaches the cockpit at once, and is still there after the
// pane was closed and the device stopped and connected again.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { promisify } from 'node:util'
import { makeRunDir, openApp, startWorker } from '../support/harness.mjs'
import {
  choose,
  closeDialog,
  enterOffline,
  goTo,
  inPage,
  openPreferences,
  setTheme,
  settled,
  until,
} from '../support/screens.mjs'
import { tc4Port } from '../support/tc4-port.mjs'
import { captureScreen, crop, windowArea, writePng } from '../support/xshot.mjs'

const run = promisify(execFile)
const SHOTS = process.env.BROVIKA_E2E_SCREENSHOTS

// The number a readout shows, without its unit.
const READOUT = (key) =>
  `(document.querySelector('[data-test=${key}-readout]')?.firstChild?.textContent.trim() ?? null)`

async function readout(app, key) {
  return inPage(app, `return ${READOUT(key)}`)
}

/** Waits until the cockpit reads a whole number of degrees for `key` (bt or et). */
async function readsDegrees(app, key) {
  await until(app, `the cockpit's ${key}`, `return /^-?\\d+$/.test(${READOUT(key)} ?? '')`)
}

async function waitLive(app) {
  await until(
    app,
    'the session is live',
    "return /^Live · /.test(document.querySelector('[data-test=hw-status-text]')?.textContent.trim() ?? '')",
  ).catch(async (e) => {
    const seen = await inPage(
      app,
      "return ['hw-status-text', 'hw-detected-none', 'hw-detected-offered', 'hw-detected-filled', 'hw-alert', 'hw-state'].map((t) => t + ': ' + document.querySelector('[data-test=' + t + ']')?.textContent.trim())",
    )
    throw new Error(`${e.message}; ${seen.join(' | ')}`)
  })
}

/**
 * Picks `title` from the select under `css`; unlike `choose`, the item may lie above the chosen
 * one, scrolled out of the menu's view, and is scrolled to first.
 */
async function pick(app, css, title) {
  await inPage(app, "document.querySelector(arguments[0]).scrollIntoView({ block: 'center' })", css)
  await app.click(`${css} .v-field`)
  await until(app, 'the menu', "return !!document.querySelector('.v-overlay--active .v-list')")
  await settled(app)
  // The list renders the items in view only: its top is where the first roles are.
  await inPage(
    app,
    "for (const e of document.querySelectorAll('.v-overlay--active, .v-overlay--active *')) e.scrollTop = 0",
  )
  await settled(app)
  await until(
    app,
    `a choice "${title}"`,
    `const item = [...document.querySelectorAll('.v-overlay--active .v-list-item')]
       .find((e) => e.querySelector('.v-list-item-title')?.textContent.trim() === arguments[0])
     item?.setAttribute('data-e2e', 'pick')
     return !!item`,
    title,
  )
  await app.click('.v-overlay--active .v-list-item[data-e2e=pick]')
  await until(
    app,
    'the menu closes',
    "return !document.querySelector('.v-menu > .v-overlay__content')",
  )
}

/** The live destination's cockpit, as a batch started there shows it. */
async function openCockpit(app) {
  await goTo(app, 'live')
  await inPage(app, "e2e.useAppMode().setLiveState('active')")
  await app.shown('[data-test=bt-readout]')
  await settled(app)
}

async function storedRoles(app) {
  const profiles = JSON.parse(
    (await app.call('settings_get', { key: 'hardware.profiles' })) ?? '[]',
  )
  const active = await app.call('settings_get', { key: 'hardware.activeProfileId' })
  const profile = profiles.find((p) => p.id === active)
  return Object.fromEntries(profile.channels.map((c) => [c.channelId, c.metric]))
}

/** The window at 1024×700, in both themes, cropped to the window, for a person to look at. */
async function keepWindow(worker, app, name) {
  if (!SHOTS) return
  const env = { ...process.env, DISPLAY: worker.display }
  const { stdout } = await run(
    'xdotool',
    ['search', '--sync', '--onlyvisible', '--pid', String(await app.pid()), '--name', '^Brovika$'],
    { env },
  )
  await run('xdotool', ['windowsize', '--sync', stdout.trim().split('\n')[0], '1024', '700'], {
    env,
  })
  await fsp.mkdir(SHOTS, { recursive: true })
  for (const theme of ['light', 'dark']) {
    await setTheme(app, theme)
    const area = await windowArea(worker.display, await app.pid(), '^Brovika$')
    await writePng(
      path.join(SHOTS, `${name}-${theme}.png`),
      crop(await captureScreen(worker.display), area),
    )
  }
  await setTheme(app, 'light')
}

test('the simulator connected as it comes fills the cockpit, and a role changed while it streams reaches it and stays', async (t) => {
  const dir = await makeRunDir(t)
  const worker = await startWorker()
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await enterOffline(app)

  await openPreferences(app, 'hardware')
  await app.shown('[data-test=hw-profile-list] .v-select__selection-text', 'Simulator')
  await app.click('[data-test=hw-connect-btn]')
  await waitLive(app)
  await closeDialog(app, 'preferences')
  await openCockpit(app)
  await readsDegrees(app, 'bt')
  await readsDegrees(app, 'et')
  assert.equal(
    await inPage(app, "return !!document.querySelector('[data-test=no-bean-role]')"),
    false,
  )

  // The bean probe is taken for the exhaust while streaming: the pane and the cockpit say that no
  // channel is the bean temperature, and the cockpit's bean temperature empties.
  await openPreferences(app, 'hardware')
  await choose(app, '[data-channel=bt] [data-test=hw-role]', 'Exhaust')
  await app.shown('[data-test=hw-no-bean-role]')
  if (SHOTS) {
    await inPage(
      app,
      "document.querySelector('[data-test=hw-no-bean-role]').scrollIntoView({ block: 'center' })",
    )
    await keepWindow(worker, app, 'hardware-no-bean-role')
  }
  await closeDialog(app, 'preferences')
  await app.shown('[data-test=no-bean-role]')
  await until(app, 'no bean temperature', `return ${READOUT('bt')} === '—'`)
  await readsDegrees(app, 'et')
  await keepWindow(worker, app, 'cockpit-no-bean-role')

  // Stored with the profile: a fresh pane, Stop and Connect keep it.
  assert.deepEqual(await storedRoles(app), { bt: 'exhaust', et: 'et', gas: 'gas', fan: 'airflow' })
  await openPreferences(app, 'hardware')
  await app.click('[data-test=hw-stop]')
  await app.shown('[data-test=hw-connect-btn]')
  await app.click('[data-test=hw-connect-btn]')
  await waitLive(app)
  await app.shown('[data-channel=bt] [data-test=hw-role] .v-select__selection-text', 'Exhaust')
  assert.deepEqual(await storedRoles(app), { bt: 'exhaust', et: 'et', gas: 'gas', fan: 'airflow' })

  // And back: the cockpit reads the bean temperature again without a reconnect by hand.
  await pick(app, '[data-channel=bt] [data-test=hw-role]', 'BT')
  await closeDialog(app, 'preferences')
  await readsDegrees(app, 'bt')
  assert.equal(
    await inPage(app, "return !!document.querySelector('[data-test=no-bean-role]')"),
    false,
  )
  assert.deepEqual(await storedRoles(app), { bt: 'bt', et: 'et', gas: 'gas', fan: 'airflow' })
})

/** Lists ttyUSB0 in a sysfs tree of the test's own as a CP210x adapter named TC4. */
async function listUsbPort(root) {
  const usb = path.join(root, 'devices/usb1/1-1')
  const iface = path.join(usb, '1-1:1.0/ttyUSB0')
  await fsp.mkdir(iface, { recursive: true })
  for (const [file, text] of Object.entries({
    idVendor: '10c4',
    idProduct: 'ea60',
    product: 'TC4',
  }))
    await fsp.writeFile(path.join(usb, file), `${text}\n`)
  const entry = path.join(root, 'class/tty/ttyUSB0')
  await fsp.mkdir(entry, { recursive: true })
  await fsp.symlink(iface, path.join(entry, 'device'))
}

test('a TC4 board on a chosen port fills the cockpit with its bean and air temperatures', async (t) => {
  const dir = await makeRunDir(t)
  const dev = path.join(dir, 'dev')
  await fsp.mkdir(dev)
  // The stand-in answers air 180.2 and a bean temperature rising a degree a read from 150.
  const board = await tc4Port(path.join(dev, 'ttyUSB0'))
  t.after(() => board.kill())
  const sysfs = path.join(dir, 'sysfs')
  await listUsbPort(sysfs)
  const worker = await startWorker({ env: { BROVIKA_TEST_SYSFS: sysfs, BROVIKA_TEST_DEV: dev } })
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await enterOffline(app)

  // Plug and play offers the adapter, which it does not know, and says what to do: the
  // connection type and the port, nothing else.
  await openPreferences(app, 'hardware')
  await app.click('[data-test=hw-auto]')
  await app.shown('[data-test=hw-detected-offered]')
  await choose(app, '[data-test=hw-connector]', 'USB / Serial')
  await choose(app, '[data-test=hw-port-list]', 'TC4')
  await app.click('[data-test=hw-connect-btn]')
  await waitLive(app)
  assert.equal(
    await inPage(app, "return !!document.querySelector('[data-test=hw-no-bean-role]')"),
    false,
  )
  await closeDialog(app, 'preferences')
  await openCockpit(app)
  await readsDegrees(app, 'bt')
  await readsDegrees(app, 'et')
  assert.equal(await readout(app, 'et'), '180')
  const bt = Number(await readout(app, 'bt'))
  assert.ok(bt >= 150 && bt < 180, `bean ${bt}`)
  assert.deepEqual(await storedRoles(app), { ch2: 'bt', ch1: 'et', ambient: null })
})
