import assert from 'node:assert/strict'
import path from 'node:path'
import { setTimeout as delay } from 'node:timers/promises'
import { after, before, describe, test } from 'node:test'
import { tc4Port } from '../support/tc4-port.mjs'
import { PATIENCE_MS, sharedApp, waitFor } from '../support/harness.mjs'

describe('the USB-serial TC4 connection', () => {
  const shared = sharedApp()
  let socat
  let port
  before(async () => {
    port = path.join(shared.dir, 'tc4')
    socat = await tc4Port(port)
  })
  after(() => socat?.kill())

  test('a started connection reports connected and streams samples until stopped', async () => {
    const { app } = shared
    await app.driver.executeScript(
      `window.__usb = { states: [], samples: [] }
       window.__BROVIKA__.listen('roast:connection', (p) => window.__usb.states.push(p))
       window.__BROVIKA__.listen('roast:sample', (p) => window.__usb.samples.push(p))`,
    )
    const seen = () => app.driver.executeScript('return window.__usb')

    assert.deepEqual(await app.invoke('connection_start_usb', { port }), { ok: true, value: null })
    assert.deepEqual(await app.invoke('connection_active_port'), { ok: true, value: port })
    // The board's warm-up takes two seconds, then a reading a second.
    await waitFor(
      'two samples on the page',
      PATIENCE_MS,
      async () => (await seen()).samples.length >= 2,
    )
    const running = await seen()
    assert.deepEqual(running.states.slice(0, 2), [
      { kind: 'connecting', host: port, message: null },
      { kind: 'connected', host: port, message: null },
    ])
    const [first, second] = running.samples
    assert.equal(first.etC, 180.2)
    assert.equal(first.btC, 150)
    assert.equal(first.rorCPerMin, 0)
    assert.equal(second.btC, 151)
    assert.ok(second.elapsedSeconds > first.elapsedSeconds, JSON.stringify(running.samples))
    assert.ok(second.rorCPerMin > 0)

    assert.deepEqual(await app.invoke('connection_stop'), { ok: true, value: null })
    // The answer can reach the page before the events sent on the way: the last is the
    // disconnect, and every sample comes before it.
    const stopped = await waitFor('the disconnect on the page', PATIENCE_MS, async () => {
      const now = await seen()
      return now.states.at(-1)?.kind === 'disconnected' && now
    })
    assert.deepEqual(stopped.states.at(-1), { kind: 'disconnected', host: port, message: null })
    assert.ok(!stopped.states.some((s) => s.kind === 'error'), JSON.stringify(stopped.states))
    // An absence has no event to wait for: a running connection would read within a second.
    await delay(1500)
    assert.equal((await seen()).samples.length, stopped.samples.length)
    assert.deepEqual(await app.invoke('connection_active_port'), { ok: true, value: null })
  })

  test('the discovery snapshot answers through the bridge with the state the setup registered', async () => {
    const { ok, value } = await shared.app.invoke('discovery_snapshot')
    assert.equal(ok, true)
    assert.ok(Array.isArray(value))
    for (const c of value) assert.equal(c.channel, 'usb_serial')
  })
})
