// Auto-detect on a machine with no roasting device: the port listing reads an empty sysfs tree
// (the program takes one under --automation), so only the built-in simulator is found.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { makeRunDir, openApp, startWorker } from '../support/harness.mjs'

test('Auto-detect without a device warns and leaves the profile as it was', async (t) => {
  const dir = await makeRunDir(t)
  const sysfs = path.join(dir, 'sysfs')
  await fsp.mkdir(path.join(sysfs, 'class/tty'), { recursive: true })
  // The worker's program inherits the environment the worker starts with.
  process.env.BROVIKA_TEST_SYSFS = sysfs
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
  await app.click('[data-test=hw-auto]')
  const warning = await app.shown('[data-test=hw-detected-none]')
  assert.match(warning, /^No roasting device detected yet\./)
  const { value } = await app.invoke('settings_get', { key: 'hardware.profiles' })
  assert.equal(value, null, 'nothing was saved')
})
