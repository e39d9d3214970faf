// Preferences, backups and Help in the real window: the menu's accelerator, settings that reach
// the rest of the page, chart colours, a backup restored over a later change, a reset to a fresh
// database, and a help topic.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { describe, test } from 'node:test'
import { promisify } from 'node:util'
import { PATIENCE_MS, sharedApp } from '../support/harness.mjs'

const APP_ID = 'io.kalvetra.brovika'

const run = promisify(execFile)

function inPage(app, body, ...args) {
  return app.driver.executeScript(`const e2e = window.__BROVIKA_E2E__; ${body}`, ...args)
}

async function waitUntil(app, what, body, ...args) {
  let last
  await app.driver
    .wait(async () => {
      last = await inPage(app, body, ...args)
      return last === true
    }, PATIENCE_MS)
    .catch(() => assert.fail(`${what}; last seen: ${JSON.stringify(last)}`))
}

// Whether the radio `value` inside `group` is the checked one.
const CHECKED = `return document.querySelector(arguments[0] + ' [data-value="' + arguments[1] + '"]')?.getAttribute('aria-checked') === 'true'`

describe('preferences, backups and help', () => {
  const shared = sharedApp()

  // The accelerator belongs to the window's menu, so the keys go to the X display as a user's would.
  async function press(keys) {
    const env = { ...process.env, DISPLAY: shared.worker.display }
    const pid = String(await shared.app.pid())
    const { stdout } = await run(
      'xdotool',
      ['search', '--sync', '--all', '--onlyvisible', '--pid', pid, '--name', '^Brovika$'],
      { env },
    )
    await run('xdotool', ['windowfocus', '--sync', stdout.trim().split('\n')[0]], { env })
    await run('xdotool', ['key', '--clearmodifiers', keys], { env })
  }

  test('Ctrl+, opens Preferences; the temperature unit reaches the rest of the page', async () => {
    const { app } = shared
    await app.confirmBetaNotice()
    await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]', 'Schedule')
    await press('ctrl+comma')
    await app.shown('[data-test=preferences-dialog]')
    await app.click('[data-section=units]')
    await app.click('[data-pane=units] [data-value=fahrenheit]')
    await waitUntil(
      app,
      'the page formats temperatures in °F',
      "return e2e.useUnits().formatTemp(200) === '392 °F'",
    )
    assert.deepEqual(await app.invoke('settings_get', { key: 'units.temperature' }), {
      ok: true,
      value: 'fahrenheit',
    })
  })

  test('a picked chart colour is stored and its reset brings the default back', async () => {
    const { app } = shared
    await app.click('[data-section=chart]')
    await app.driver.executeScript(
      `const input = document.querySelector('[data-color=ror] input');
       input.value = '#123456';
       input.dispatchEvent(new Event('change', { bubbles: true }));`,
    )
    await app.shown('[data-color=ror] button')
    assert.deepEqual(await app.invoke('settings_get', { key: 'colors.ror' }), {
      ok: true,
      value: '#123456',
    })
    await app.click('[data-color=ror] button')
    await waitUntil(
      app,
      'the reset button goes',
      "return document.querySelector('[data-color=ror] button') === null",
    )
    assert.equal(
      await app.driver.executeScript(
        "return document.querySelector('[data-color=ror] input').value",
      ),
      '#b48cf2',
    )
    assert.deepEqual(await app.invoke('settings_get', { key: 'colors.ror' }), {
      ok: true,
      value: '',
    })
  })

  test('a backup taken now, restored after a change, brings the old setting back', async () => {
    const { app } = shared
    await app.click('[data-section=data]')
    // Only the manual ones: the automatic backup of the start may be listed at any moment.
    const manual = `[...document.querySelectorAll('[data-test=backup-row] td:nth-child(2)')]
      .filter((cell) => cell.textContent.trim() === 'Manual').length`
    const before = await app.driver.executeScript(`return ${manual}`)
    await app.click('[data-test=backup-now]')
    await waitUntil(
      app,
      'a manual backup is listed',
      `return ${manual} === arguments[0]`,
      before + 1,
    )
    await app.shown('[data-test=backup-row] td:nth-child(2)', 'Manual')

    await app.click('[data-section=units]')
    await app.click('[data-pane=units] [data-value=celsius]')
    await waitUntil(app, 'celsius is chosen', CHECKED, '[data-pane=units]', 'celsius')

    await app.click('[data-section=data]')
    await app.click('[data-test=backup-row] [data-test=backup-restore]')
    await app.click('[data-test=restore-confirm]')
    await waitUntil(
      app,
      'the restore dialog closes',
      "return document.querySelector('[data-test=restore-dialog]') === null",
    )
    await app.click('[data-section=units]')
    await waitUntil(app, 'fahrenheit is back', CHECKED, '[data-pane=units]', 'fahrenheit')
    assert.deepEqual(await app.invoke('settings_get', { key: 'units.temperature' }), {
      ok: true,
      value: 'fahrenheit',
    })
  })

  test('a reset with the typed word lands on a fresh database and an empty keyring', async () => {
    const { app, worker } = shared
    // The real keyring: what the program keeps for this data folder must go with its data.
    for (const name of ['cloud.token', 'device.secret'])
      assert.deepEqual(await app.invoke('plugin:credentials|set', { name, secret: 's3cret' }), {
        ok: true,
        value: null,
      })
    const ours = async () =>
      (await worker.keyring.items()).filter((item) =>
        Object.values(item.attributes).includes(APP_ID),
      )
    assert.equal((await ours()).length, 2)
    await app.click('[data-section=data]')
    await app.click('[data-test=reset-open]')
    await app.shown('[data-test=reset-dialog]')
    const confirm = await app.driver.findElement({ css: '[data-test=reset-confirm]' })
    assert.equal(await confirm.isEnabled(), false)
    await app.typeInto('[data-test=reset-word] input', ' reset ')
    await app.click('[data-test=reset-confirm]')
    const done = await app.shown('[data-test=reset-success]')
    assert.match(done, /^Done\. \d+ table\(s\) cleared and rebuilt empty\.$/)
    await app.click('[data-test=reset-close]')
    assert.deepEqual(await ours(), [])

    // Nothing from before the reset stays; the page may have written its new install id by now.
    const left = await app.invoke('settings_all')
    assert.equal(left.ok, true)
    assert.deepEqual(
      Object.keys(left.value).filter((key) => key !== 'telemetry.install_id'),
      [],
    )
    await waitUntil(
      app,
      'the settings store forgets the old unit',
      "return e2e.useSettings().get('units.temperature') === null",
    )
    await app.shown('[data-test=reset-log]')
    const log = await app.invoke('db_reset_log')
    assert.equal(log.value.length, 1)
    assert.equal(log.value[0].actor, 'Local operator')
  })

  test('Help opens on a topic', async () => {
    const { app } = shared
    await app.click('[data-test=preferences-close]')
    await waitUntil(
      app,
      'Preferences closes',
      "return document.querySelector('[data-test=preferences-dialog]') === null",
    )
    await app.click('[aria-label="Help & Guide"]')
    await app.shown(
      '[data-test=help-topic-title]',
      'Quick Start: set Brovika up in the right order',
    )
    await app.click('[data-topic=cuppings]')
    await app.shown('[data-test=help-topic-title]', 'Cuppings')
  })
})
