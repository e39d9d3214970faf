// Auto-detect against port listings the test makes: the program reads a sysfs tree of the test's
// own under --automation, so a machine without devices, or with a board's UART and an adapter
// discovery does not recognise, is shown whatever this machine has.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { describe, test } from 'node:test'
import { makeRunDir, openApp, startWorker } from '../support/harness.mjs'

/** Screenshots go where BROVIKA_E2E_SCREENSHOTS points, for a person to look at. */
async function screenshot(app, name) {
  const dir = process.env.BROVIKA_E2E_SCREENSHOTS
  if (!dir) return
  await fsp.mkdir(dir, { recursive: true })
  await fsp.writeFile(path.join(dir, `${name}.png`), await app.driver.takeScreenshot(), 'base64')
}

/** A sysfs tree whose tty class lists the given ports. */
async function sysfsWith(dir, ports) {
  const root = path.join(dir, 'sysfs')
  await fsp.mkdir(path.join(root, 'class/tty'), { recursive: true })
  for (const port of ports) {
    const entry = path.join(root, 'class/tty', port.name)
    await fsp.mkdir(entry)
    if (!port.usb) {
      // A platform UART: a device of its own, no USB ids above it.
      await fsp.mkdir(path.join(entry, 'device'))
      continue
    }
    const usb = path.join(root, 'devices/usb1', port.name)
    const iface = path.join(usb, '1.0', port.name)
    await fsp.mkdir(iface, { recursive: true })
    for (const [file, text] of Object.entries(port.usb))
      await fsp.writeFile(path.join(usb, file), `${text}\n`)
    await fsp.symlink(iface, path.join(entry, 'device'))
  }
  return root
}

async function offlineApp(t, ports) {
  const dir = await makeRunDir(t)
  // The worker's program inherits the environment the worker starts with.
  process.env.BROVIKA_TEST_SYSFS = await sysfsWith(dir, ports)
  const worker = await startWorker()
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]', 'Schedule')
  await app.click('button[aria-label=Preferences]')
  await app.click('[data-section=hardware]')
  await app.shown('[data-test=hardware-pane]')
  return { app }
}

async function setting(app, key) {
  return app.call('settings_get', { key })
}

describe('auto-detect', () => {
  test('without a device it warns and leaves the profile as it was', async (t) => {
    const { app } = await offlineApp(t, [])
    await app.click('[data-test=hw-auto]')
    const warning = await app.shown('[data-test=hw-detected-none]')
    assert.match(warning, /^No roasting device detected yet\./)
    assert.equal(await setting(app, 'hardware.profiles'), null, 'nothing was saved')
  })

  test("a board's UART and an unrecognised adapter are offered, never taken", async (t) => {
    const { app } = await offlineApp(t, [
      { name: 'ttyS0' },
      { name: 'ttyUSB0', usb: { idVendor: '1234', idProduct: '5678', product: 'Mystery Box' } },
    ])
    await app.click('[data-test=hw-auto]')
    const offered = await app.shown('[data-test=hw-detected-offered]')
    assert.match(
      offered,
      /^Found \/dev\/ttyS0, Mystery Box, but it is not known as a roasting device/,
    )
    await screenshot(app, 'hardware-detect-offered')
    assert.equal(await setting(app, 'hardware.profiles'), null, 'nothing was saved')
    assert.equal(await setting(app, 'hardware.activeProfileId'), null, 'nothing was made active')
    assert.equal(await app.shown('[data-test=hw-state]'), 'Idle')
  })
})
