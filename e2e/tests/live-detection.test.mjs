// The live path in the real window: a TC4 stand-in behind a pty, listed as a USB port in a sysfs
// tree and a device folder of the test's own, is found by discovery and connected by the
// telemetry source; event detection marks the roast it plays; the board vanishes and returns
// with its clock from 0, and the live time goes on; a primary acquisition session takes over.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { tc4Port } from '../support/tc4-port.mjs'
import { makeRunDir, openApp, PATIENCE_MS, startWorker, waitFor } from '../support/harness.mjs'

const ramp = (from, to, step) =>
  Array.from({ length: Math.round((to - from) / step) + 1 }, (_, i) => from + i * step)

// One reading a second: preheat, charge, turning point, dry end, first crack as the rise levels
// off, the beans dumped.
const ROAST = [
  ...Array(6).fill(200),
  ...[190, 175, 160, 140, 120, 105, 100, 100],
  ...ramp(105, 150, 5),
  ...ramp(152.5, 200, 2.5),
  ...Array(12).fill(200),
  ...[190, 175, 160, 145, 140],
]

/** Lists ttyUSB0 in the tree as a CP210x adapter; answers how to take it off the list. */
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
  return () => fsp.rm(entry, { recursive: true })
}

// The page's side: the live store, the telemetry source, and detection bound to a recorder that
// stands for the roast session.
const WATCH = `
  const e2e = window.__BROVIKA_E2E__
  const live = e2e.useLiveRoast()
  window.__live = { live, events: [], source: null }
  e2e.useEventDetection().setSession({
    events: () => window.__live.events,
    recordEvent: (type) =>
      window.__live.events.push({ type, t: live.latest.value.elapsedSeconds, bt: live.latest.value.btC }),
  })
  window.__live.source = e2e.useTelemetrySource()`

const READ = `
  const { live, events, source } = window.__live
  return {
    events,
    times: live.samples.value.map((s) => s.elapsedSeconds),
    state: live.connectionState.value,
    host: live.connectionHost.value,
    port: source.candidatePort.value,
  }`

test('the stand-in found as a USB port is connected, detection marks its roast, and the time base survives it vanishing', async (t) => {
  const dir = await makeRunDir(t)
  const sysfs = path.join(dir, 'sysfs')
  const dev = path.join(dir, 'dev')
  await fsp.mkdir(dev)
  const port = path.join(dev, 'ttyUSB0')
  const sockets = []
  t.after(() => {
    for (const s of sockets) s.kill()
  })
  sockets.push(await tc4Port(port, { dir, curve: ROAST }))
  const unlist = await listUsbPort(sysfs)

  const worker = await startWorker({ env: { BROVIKA_TEST_SYSFS: sysfs, BROVIKA_TEST_DEV: dev } })
  t.after(() => worker.stop())
  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  // A short first-crack window: the played roast is a quick one.
  await app.driver.executeScript(
    "window.__BROVIKA_E2E__.useSettings().set('autodetect.fcRorWindowSec', '10')",
  )
  await app.driver.executeScript(WATCH)
  const read = () => app.driver.executeScript(READ)

  await waitFor('the four events', ROAST.length * 1000 + PATIENCE_MS, async () => {
    return (await read()).events.length >= 4
  })
  const roasted = await read()
  assert.equal(roasted.port, port)
  assert.equal(roasted.host, port)
  assert.deepEqual(
    roasted.events.map((e) => e.type),
    ['charge', 'dryEnd', 'firstCrackStart', 'drop'],
  )
  const [charge, dryEnd, crack, drop] = roasted.events
  assert.equal(charge.bt, 160, 'a fall of 40 within five readings')
  assert.equal(dryEnd.bt, 150)
  assert.equal(crack.bt, 200)
  assert.equal(drop.bt, 160, 'three falling steps')
  assert.ok(charge.t < dryEnd.t && dryEnd.t < crack.t && crack.t < drop.t)

  // Gone from the listing and the pty: discovery reports it lost and the board is stopped.
  await unlist()
  sockets.shift().kill()
  await waitFor('the board stopped', PATIENCE_MS, async () => {
    return (await app.call('connection_active_port')) === null
  })
  const before = (await read()).times
  const lastBefore = before.at(-1)

  // Back, on a new pty: a new driver whose clock starts at 0.
  sockets.push(await tc4Port(port, { dir, curve: [140] }))
  await listUsbPort(sysfs)
  await waitFor('readings after the return', PATIENCE_MS, async () => {
    return (await read()).times.length >= before.length + 2
  })
  const after = (await read()).times
  for (let i = 1; i < after.length; i++)
    assert.ok(after[i] >= after[i - 1], `time went back at ${i}: ${after[i - 1]} → ${after[i]}`)
  assert.ok(after[before.length] > lastBefore + 2, 'the gap is kept, not folded to nothing')

  // A primary acquisition session feeds the live store: the board's port is let go.
  const presets = await app.call('hardware_presets')
  await app.call('hardware_start', { profile: presets[0] })
  await waitFor('the port released', PATIENCE_MS, async () => {
    return (await app.call('connection_active_port')) === null
  })
})
