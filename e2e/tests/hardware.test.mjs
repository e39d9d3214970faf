import assert from 'node:assert/strict'
import fs from 'node:fs/promises'
import path from 'node:path'
import { setTimeout as delay } from 'node:timers/promises'
import { describe, test } from 'node:test'
import { PATIENCE_MS, sharedApp, waitFor } from '../support/harness.mjs'

describe('device profiles through the bridge', () => {
  const shared = sharedApp()

  test('the preset catalogue holds 57 profiles with the default first', async () => {
    const { ok, value } = await shared.app.invoke('hardware_presets')
    assert.equal(ok, true)
    assert.equal(value.length, 57)
    assert.equal(value[0].id, 'default')
  })

  test('a pasted profile is read, and a broken one is refused with its position', async () => {
    const good = await shared.app.invoke('hardware_profile_validate', {
      json: '{"id": "shop", "name": "Shop roaster", "connector": "tcp_socket"}',
    })
    assert.equal(good.ok, true, good.error)
    assert.equal(good.value.name, 'Shop roaster')
    assert.equal(good.value.connector, 'tcp_socket')

    assert.deepEqual(
      await shared.app.invoke('hardware_profile_validate', { json: '{"id":"a","id":"b"}' }),
      {
        ok: false,
        error: 'invalid profile JSON: duplicate field `id` at line 1 column 14',
      },
    )
  })

  test('an exported profile carries no token and no credential header values', async () => {
    const presets = (await shared.app.invoke('hardware_presets')).value
    const profile = structuredClone(presets[0])
    profile.network.authToken = 'secret-token-123'
    profile.network.headers = [
      'Authorization: Bearer abc',
      'X-Api-Key: k-1',
      'Accept: application/json',
    ]
    const { ok, value, error } = await shared.app.invoke('hardware_profile_export', { profile })
    assert.equal(ok, true, error)
    const exported = JSON.parse(value)
    assert.equal(exported.network.authToken, '')
    assert.deepEqual(exported.network.headers, [
      'Authorization:',
      'X-Api-Key:',
      'Accept: application/json',
    ])
    assert.ok(!value.includes('secret-token-123') && !value.includes('abc'), value)
  })

  test('the one-shot test of the default profile answers simulated samples', async () => {
    const presets = (await shared.app.invoke('hardware_presets')).value
    const { ok, value, error } = await shared.app.invoke('hardware_test', { profile: presets[0] })
    assert.equal(ok, true, error)
    assert.equal(value.ok, true)
    assert.equal(value.error, null)
    assert.equal(value.errorCode, null)
    assert.deepEqual(
      value.samples.map((s) => s.channelId),
      ['bt', 'et', 'gas', 'fan'],
    )
    assert.ok(value.samples.every((s) => s.quality === 'simulated' && s.deviceId === 'sim:roaster'))
  })

  test('a transport without a driver is reported, not opened', async () => {
    const { ok, value } = await shared.app.invoke('hardware_test', {
      profile: { connector: 'ble_gatt' },
    })
    assert.equal(ok, true)
    assert.deepEqual(value, {
      ok: false,
      error: 'driver not available in this build',
      errorCode: 'missing_driver',
      samples: [],
    })
  })

  test('a started session ticks every second until stopped, and its diagnostics export to a file', async () => {
    const { app } = shared
    const ticks = () => app.driver.executeScript('return window.__ticks')
    await app.driver.executeScript(
      `window.__ticks = []; window.__states = []
       window.__BROVIKA__.listen('roast:tick', (p) => window.__ticks.push(p))
       window.__BROVIKA__.listen('hardware:status', (p) => window.__states.push(p.state))`,
    )
    const presets = (await app.invoke('hardware_presets')).value
    assert.deepEqual(await app.invoke('hardware_start', { profile: presets[0] }), {
      ok: true,
      value: null,
    })
    await waitFor('three ticks on the page', PATIENCE_MS, async () => (await ticks()).length >= 3)
    const seen = await ticks()
    // The pace is the session's own, stamped where it reads: how late each tick reaches a busy
    // page is not part of it.
    for (let i = 1; i < seen.length; i++) {
      const gap = seen[i].timestampMs - seen[i - 1].timestampMs
      assert.ok(gap > 500 && gap < 2000, `ticks ${gap} ms apart`)
    }
    assert.equal(seen[0].quality, 'simulated')

    const status = (await app.invoke('hardware_status')).value
    assert.equal(status.active, true)
    assert.equal(status.connector, 'simulated')
    assert.equal(status.profileId, presets[0].id)

    const exported = await app.invoke('hardware_export_diagnostics')
    assert.equal(exported.ok, true, exported.error)
    assert.equal(
      path.dirname(exported.value),
      path.join(app.runDir, 'home', 'Pictures', 'Kalvetra'),
    )
    assert.match(path.basename(exported.value), /^kalvetra-diagnostics-\d+\.json$/)
    const bundle = JSON.parse(await fs.readFile(exported.value, 'utf8'))
    assert.equal(bundle.activeConnector, 'simulated')
    assert.deepEqual(bundle.sessions, [
      { connector: 'simulated', primary: true, profileId: presets[0].id },
    ])

    assert.deepEqual(await app.invoke('hardware_stop'), { ok: true, value: null })
    // The session's last word is idle: every tick it read before the stop has reached the page.
    await waitFor('the session to report idle', PATIENCE_MS, async () =>
      (await app.driver.executeScript('return window.__states')).includes('idle'),
    )
    const stoppedAt = (await ticks()).length
    // An absence has no event to wait for: a running session would tick within a second.
    await delay(1500)
    assert.equal((await ticks()).length, stoppedAt)
    assert.deepEqual(await app.invoke('hardware_sessions'), { ok: true, value: [] })
  })
})
