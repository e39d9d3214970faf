// The hardware pane in the real window, as a roaster sets up: the simulator, a TC4 board on a
// pseudo-terminal, an HTTP device with a token, a MODBUS TCP device whose registers are
// discovered, an exported profile and a diagnostics bundle, and a restart that reconnects.
import assert from 'node:assert/strict'
import { spawn } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { By } from 'selenium-webdriver'
import {
  makeRunDir,
  openApp,
  PATIENCE_MS,
  removeRunDir,
  startWorker,
  waitFor,
} from '../support/harness.mjs'
import { startModbusPeer } from '../support/modbus-peer.mjs'
import { choose } from '../support/screens.mjs'

/** Screenshots go where BROVIKA_E2E_SCREENSHOTS points, for a person to look at. */
async function screenshot(app, name) {
  const dir = process.env.BROVIKA_E2E_SCREENSHOTS
  if (!dir) return
  await fsp.mkdir(dir, { recursive: true })
  await fsp.writeFile(path.join(dir, `${name}.png`), await app.driver.takeScreenshot(), 'base64')
}

function inPage(app, body, ...args) {
  return app.driver.executeScript(`const e2e = window.__BROVIKA_E2E__; ${body}`, ...args)
}

async function storedProfiles(app) {
  const { value } = await app.invoke('settings_get', { key: 'hardware.profiles' })
  return { text: value ?? '', list: JSON.parse(value ?? '[]') }
}

/** Clicks `css` after scrolling the pane to it, as a user would. */
async function click(app, css) {
  await app.driver.executeScript(
    "document.querySelector(arguments[0])?.scrollIntoView({ block: 'center' })",
    css,
  )
  await app.click(css)
}

/** Waits for `css` on screen, scrolled to, and answers its text. */
async function seen(app, css) {
  await app.driver.wait(
    () =>
      app.driver.executeScript(
        "const e = document.querySelector(arguments[0]); e?.scrollIntoView({ block: 'center' }); return !!e",
        css,
      ),
    PATIENCE_MS,
    `${css} never came`,
  )
  return app.shown(css)
}

/** Types `text` over the field under `css`, scrolled to first. */
async function typeInto(app, css, text) {
  await app.driver.executeScript(
    "document.querySelector(arguments[0])?.scrollIntoView({ block: 'center' })",
    `${css} input`,
  )
  await app.typeInto(`${css} input`, text)
}

async function importFile(app, dir, name, profile) {
  const file = path.join(dir, name)
  await fsp.writeFile(file, JSON.stringify(profile))
  await app.driver.findElement(By.css('[data-test=hw-import-file]')).sendKeys(file)
  await app.driver.wait(
    () =>
      app.driver.executeScript(
        "return document.querySelector('[data-test=hw-name] input')?.value === arguments[0]",
        profile.name,
      ),
    PATIENCE_MS,
    `${profile.name} is not the edited profile`,
  )
}

const LIVE = /^Live · \d+\.\d Hz$/

async function waitLive(app) {
  let last
  await app.driver
    .wait(async () => {
      last = await app.driver.executeScript(
        "return document.querySelector('[data-test=hw-status-text]')?.textContent.trim()",
      )
      return LIVE.test(last ?? '')
    }, PATIENCE_MS)
    .catch(() => assert.fail(`never live; last status ${JSON.stringify(last)}`))
}

async function openHardware(app) {
  await app.click('button[aria-label=Preferences]')
  await app.click('[data-section=hardware]')
  await app.shown('[data-test=hardware-pane]')
}

describe('a roaster sets up the hardware', () => {
  let worker, dir, app, peer, board
  const tc4 = () => path.join(dir, 'tc4')

  before(async () => {
    worker = await startWorker()
    dir = await makeRunDir()
    peer = await startModbusPeer()
    // A TC4 board: every poll line is answered with ambient, BT and ET.
    const answer = path.join(dir, 'tc4.sh')
    await fsp.writeFile(answer, "while read -r line; do printf '24.5,182.25,201.5\\r\\n'; done\n")
    board = spawn('socat', [`pty,raw,echo=0,link=${tc4()}`, `SYSTEM:sh ${answer}`])
    await waitFor('the TC4 stand-in', PATIENCE_MS, () =>
      fsp.access(tc4()).then(
        () => true,
        () => false,
      ),
    )
    app = await openApp(worker, dir)
    await app.confirmBetaNotice()
    await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]', 'Schedule')
  })

  after(async () => {
    await app?.dispose()
    if (board?.pid) process.kill(board.pid, 'SIGKILL')
    await peer?.close()
    await worker?.stop()
    if (dir) await removeRunDir(dir)
  })

  test('the pane opens on the simulator, and Connect device shows its raw data live', async () => {
    await openHardware(app)
    await app.shown('[data-test=hw-profile-list] .v-select__selection-text', 'Simulator')
    await screenshot(app, 'hardware-light')
    await click(app, '[data-test=hw-connect-btn]')
    await waitLive(app)
    const values = () =>
      app.driver.executeScript(
        "return Object.fromEntries([...document.querySelectorAll('[data-test=hw-live] tbody tr')].map((r) => [r.cells[0].textContent.trim(), r.cells[2].textContent.trim()]))",
      )
    const atTest = await values()
    assert.ok(Object.keys(atTest).length >= 2, JSON.stringify(atTest))
    // The session's samples take the test's place: the simulated bean temperature moves each read.
    let live = atTest
    await waitFor('the live bean temperature', PATIENCE_MS, async () => {
      live = await values()
      return live['Bean Temp'] !== atTest['Bean Temp']
    })
    // The simulator comes with its roles: each channel claims its role's unit.
    assert.deepEqual(
      Object.fromEntries(
        Object.entries(live).map(([channel, value]) => [channel, value.split(' ')[1]]),
      ),
      { 'Bean Temp': '°C', 'Exhaust Temp': '°C', Gas: '%', Airflow: '%' },
    )
    await inPage(app, "return e2e.useThemeMode().setMode('dark')")
    // The dialog's surface fades to the new theme; the picture is taken once it has.
    await app.driver.wait(
      () =>
        app.driver.executeScript(
          "const bg = (s) => getComputedStyle(document.querySelector(s)).backgroundColor; return bg('[data-test=preferences-dialog]') === bg('.sidebar .v-list')",
        ),
      PATIENCE_MS,
    )
    await screenshot(app, 'hardware-dark-live')
    await inPage(app, "return e2e.useThemeMode().setMode('light')")
    await click(app, '[data-test=hw-stop]')
    await seen(app, '[data-test=hw-connect-btn]')
  })

  test('an imported TC4 profile connects, takes its BT and ET roles and is the active one', async () => {
    await importFile(app, dir, 'tc4.json', {
      id: 'shop:tc4',
      name: 'Shop TC4',
      connector: 'usb_serial',
      serial: { port: tc4() },
    })
    await click(app, '[data-test=hw-connect-btn]')
    await waitLive(app)
    await click(app, '[data-test=hw-stop]')
    await seen(app, '[data-test=hw-connect-btn]')
    await choose(app, '[data-channel=ch1] [data-test=hw-role]', 'BT')
    await choose(app, '[data-channel=ch2] [data-test=hw-role]', 'ET')
    await click(app, '[data-test=hw-connect-btn]')
    await waitLive(app)
    const saved = (await storedProfiles(app)).list.find((p) => p.id === 'shop:tc4')
    assert.deepEqual(
      saved.channels.map((c) => [c.channelId, c.metric]),
      [
        ['ambient', null],
        ['ch1', 'bt'],
        ['ch2', 'et'],
      ],
    )
    assert.deepEqual(await app.invoke('settings_get', { key: 'hardware.activeProfileId' }), {
      ok: true,
      value: 'shop:tc4',
    })
  })

  test("an HTTP profile's token stays out of the settings, and its export to Downloads", async () => {
    await importFile(app, dir, 'http.json', {
      id: 'shop:http',
      name: 'Shop HTTP',
      connector: 'http_polling',
      network: {
        url: 'http://127.0.0.1:9/api/live',
        authToken: 'tok-e2e-123',
        headers: ['Authorization: Bearer hdr-e2e-456'],
      },
    })
    const { text, list } = await storedProfiles(app)
    assert.ok(list.some((p) => p.id === 'shop:http'))
    const mirror = await app.driver.executeScript(
      "return localStorage.getItem('brovika.hardware.profiles')",
    )
    for (const value of [text, mirror]) {
      assert.ok(!value.includes('tok-e2e-123') && !value.includes('hdr-e2e-456'), value)
    }

    await click(app, '[data-test=hw-export]')
    const exported = path.join(dir, 'home/Downloads/shop:http.kalvetra-hw.json')
    await waitFor('the exported file', PATIENCE_MS, () =>
      fsp.access(exported).then(
        () => true,
        () => false,
      ),
    )
    const file = await fsp.readFile(exported, 'utf8')
    assert.equal(JSON.parse(file).id, 'shop:http')
    assert.ok(!file.includes('tok-e2e-123') && !file.includes('hdr-e2e-456'), file)
    const left = (await fsp.readdir(path.join(dir, 'home/Downloads'))).filter((n) =>
      n.startsWith('.'),
    )
    assert.deepEqual(left, [])
  })

  test('a MODBUS TCP scan finds the changing registers and saves them as the map', async () => {
    await importFile(app, dir, 'modbus.json', {
      id: 'shop:modbus',
      name: 'Shop MODBUS',
      connector: 'modbus_tcp',
      modbus: { tcpHost: '127.0.0.1', tcpPort: peer.port, slaveId: 1 },
    })
    await typeInto(app, '[data-test=hw-scan-count]', '4')
    await typeInto(app, '[data-test=hw-scan-seconds]', '2')
    await click(app, '[data-test=hw-scan-run]')
    await seen(app, '[data-test=hw-scan-rows]')
    const order = await app.driver.executeScript(
      "return [...document.querySelectorAll('[data-test=hw-scan-rows] tbody tr')].map((r) => Number(r.dataset.address))",
    )
    assert.deepEqual(order, [0, 2, 1, 3])
    await choose(app, '[data-address="0"] [data-test=hw-scan-role]', 'BT')
    await choose(app, '[data-address="2"] [data-test=hw-scan-role]', 'ET')
    await click(app, '[data-test=hw-scan-apply]')
    await waitFor('the discovered map is saved', PATIENCE_MS, async () =>
      (await storedProfiles(app)).list.some(
        (p) => p.id === 'shop:modbus' && p.modbus.registers.length === 2,
      ),
    )
    const saved = (await storedProfiles(app)).list.find((p) => p.id === 'shop:modbus')
    assert.deepEqual(
      saved.modbus.registers.map((r) => [r.channelId, r.space, r.address, r.regType]),
      [
        ['hr0', 'holding', 0, 'uint16'],
        ['hr2', 'holding', 2, 'uint16'],
      ],
    )
    assert.deepEqual(
      saved.channels.map((c) => [c.channelId, c.metric, c.probeType]),
      [
        ['hr0', 'bt', 'vendor'],
        ['hr2', 'et', 'vendor'],
      ],
    )
    assert.equal(saved.registerMap.verification, 'user_imported')
  })

  test('Export diagnostics names the file it wrote', async () => {
    await click(app, '[data-test=hw-diag-export]')
    const note = await seen(app, '[data-test=hw-diag-saved]')
    const written = /^Diagnostics saved to (.+)$/.exec(note)?.[1]
    assert.ok(written, note)
    assert.match(path.basename(written), /^kalvetra-diagnostics-.+\.json$/)
    await fsp.access(written)
  })

  test('after a restart the active TC4 profile connects by itself, and the HTTP token is back', async () => {
    await app.close()
    app = await openApp(worker, dir)
    await waitFor('the TC4 session', PATIENCE_MS, async () => {
      const { value } = await app.invoke('hardware_status')
      return value?.active === true && value.profileId === 'shop:tc4'
    })
    await waitFor('the token from protected storage', PATIENCE_MS, () =>
      inPage(
        app,
        "return e2e.useHardware().loadProfiles().find((p) => p.id === 'shop:http')?.network.authToken === 'tok-e2e-123'",
      ),
    )
    const headers = await inPage(
      app,
      "return e2e.useHardware().loadProfiles().find((p) => p.id === 'shop:http').network.headers",
    )
    assert.deepEqual(headers, ['Authorization: Bearer hdr-e2e-456'])
  })
})
