import assert from 'node:assert/strict'
import { randomUUID } from 'node:crypto'
import path from 'node:path'
import { before, describe, test } from 'node:test'
import { Key } from 'selenium-webdriver'
import { sharedApp } from '../support/harness.mjs'
import { roastRecord as record } from '../support/roast-record.mjs'
import {
  enterOffline,
  goTo,
  inPage,
  screenshot,
  setTheme,
  settled,
  until,
} from '../support/screens.mjs'

// Screens for a person to look at, when a folder is named.
const SHOTS = process.env.BROVIKA_SHOTS ? path.resolve(process.env.BROVIKA_SHOTS) : null

const rowTexts = `return [...document.querySelectorAll('[data-test=roasts-row]')]
  .map((tr) => [...tr.children].map((td) => td.textContent.trim()))`

describe('the roasts archive and coffee profiles in the window', () => {
  const shared = sharedApp()
  let app
  const shoot = async (name) => {
    if (!SHOTS) return
    for (const theme of ['light', 'dark']) {
      await setTheme(app, theme)
      await screenshot(app, SHOTS, `${name}-${theme}`)
    }
  }

  const uuids = []

  before(async () => {
    app = shared.app
    await enterOffline(app)
    for (const [day, batch, lift] of [
      ['12', 'B-1', 0],
      ['13', 'B-2', 4],
      ['14', 'B-3', -3],
    ]) {
      const uuid = randomUUID()
      uuids.push(uuid)
      const payloadJson = JSON.stringify(record(uuid, day, batch, lift))
      assert.equal(await app.call('roasts_insert', { localUuid: uuid, payloadJson }), null)
    }
  })

  test('Roasts lists the three newest first with their weights, loss and duration', async () => {
    await goTo(app, 'roasts')
    await until(
      app,
      'three rows',
      "return document.querySelectorAll('[data-test=roasts-row]').length === 3",
    )
    const rows = await inPage(app, rowTexts)
    assert.deepEqual(
      rows.map((r) => [r[0], r[6], r[7], r[8], r[9]]),
      [
        ['B-3', '12.0 kg', '10.2 kg', '15.0%', '10:50'],
        ['B-2', '12.0 kg', '10.2 kg', '15.0%', '10:50'],
        ['B-1', '12.0 kg', '10.2 kg', '15.0%', '10:50'],
      ],
    )
    await shoot('roasts-list')
  })

  test('Enter on a row opens its detail: turning point, development and events', async () => {
    const first = await app.driver.findElement({ css: '[data-test=roasts-row]' })
    await first.sendKeys(Key.ENTER)
    await app.shown('[data-test=roast-detail]')
    await settled(app)
    await until(app, 'the figures', "return !!document.querySelector('[data-test=roast-tp]')")
    const figures = await inPage(
      app,
      "return ['roast-tp', 'roast-total', 'roast-dev'].map((t) => document.querySelector(`[data-test=${t}]`).textContent.trim())",
    )
    assert.deepEqual(figures, ['1:30 · 119°', '10:50', '26.2%'])
    const events = await inPage(
      app,
      "return document.querySelector('[data-test=roast-events]').textContent",
    )
    for (const name of ['Charge', 'Dry End', 'First Crack', 'Drop'])
      assert.match(events, new RegExp(name))
  })

  test('two other roasts of the coffee are compared', async () => {
    await app.click('[data-test=roast-compare]')
    await until(
      app,
      'two candidates',
      "return document.querySelectorAll('[data-test=compare-item]').length === 2",
    )
    await app.click('[data-test=compare-item]:nth-child(1)')
    await app.click('[data-test=compare-item]:nth-child(2)')
    await until(
      app,
      'both selected',
      "return document.querySelectorAll('[data-test=compare-item].v-list-item--active').length === 2",
    )
    await settled(app)
    await shoot('roast-detail-compare')
  })

  test('a horizontal line drawn is there after reopening, the chart then in °F', async () => {
    await app.click('[data-tool=hline]')
    const canvas = await app.driver.findElement({ css: '[data-test=roast-chart] canvas' })
    await app.driver.actions().move({ origin: canvas, x: 0, y: -60 }).click().perform()
    const key = { target: `roast:${uuids[2]}` }
    await until(
      app,
      'the line is listed',
      "return document.querySelectorAll('.analysis-frame__shape').length === 1",
    )
    const [shape] = JSON.parse(await app.call('chart_analysis_get', key))
    assert.equal(shape.kind, 'hline')

    await app.click('[data-test=roast-detail-close]')
    await settled(app)
    await inPage(app, "return e2e.useUnits().setTempUnit('fahrenheit').then(() => null)")
    await app.click('[data-test=roasts-row] td')
    await app.shown('[data-test=roast-detail]')
    await until(
      app,
      'the line again',
      "return document.querySelectorAll('.analysis-frame__shape').length === 1",
    )
    await settled(app)
    await shoot('roast-detail-markup-fahrenheit')
    await inPage(app, "return e2e.useUnits().setTempUnit('celsius').then(() => null)")
  })

  test('Save as Profile queues one upsert with whole-number targets and lists it pending', async () => {
    await app.click('[data-test=roast-save-profile]')
    await app.shown('[data-test=save-profile]')
    await until(
      app,
      'the preview from the record',
      "return [...document.querySelectorAll('[data-test=save-profile-value]')].some((e) => e.textContent.includes('8:00'))",
    )
    await settled(app)
    await shoot('save-as-profile')
    await app.click('[data-test=save-profile-save]')
    await until(
      app,
      'the dialog closes',
      "return !document.querySelector('[data-test=save-profile]')",
    )
    const queued = (await app.call('inventory_outbox_pending')).filter(
      (e) => e.event_type === 'coffee_profile.upsert',
    )
    assert.equal(queued.length, 1)
    const payload = JSON.parse(queued[0].payload)
    assert.equal(payload.name, 'Huila profile')
    assert.deepEqual(
      [payload.target_first_crack_time_seconds, payload.target_development_time_seconds],
      [480, 170],
    )
    assert.equal(payload.curve_points.samples.length, 7200)

    await app.click('[data-test=roast-detail-close]')
    await settled(app)
    await goTo(app, 'profiles')
    await app.shown('[data-test=profiles-pending]', 'Pending sync')
    await shoot('profiles-list')
    await app.click('[data-test=profiles-row] td')
    await app.shown('[data-test=profile-chart]')
    await settled(app)
    await shoot('profile-detail')
  })

  test('leaving Roasts with a search and a detail open, then a roast stored meanwhile: the return shows it unfiltered, the detail closed', async () => {
    const nav = (to) =>
      inPage(app, `document.querySelector('[data-nav=${to}]').click(); return null`)
    const count = (n) =>
      `return document.querySelectorAll('[data-test=roasts-row]').length === ${n}`
    await nav('roasts')
    await until(app, 'three rows', count(3))
    await inPage(
      app,
      `const input = document.querySelector('[data-test=roasts-search] input');
       input.value = 'B-2'; input.dispatchEvent(new Event('input')); return null`,
    )
    await until(app, 'one row', count(1))
    await app.click('[data-test=roasts-row] td')
    await app.shown('[data-test=roast-detail]')

    // Left with the detail open, as the window menu can.
    await nav('schedule')
    await until(
      app,
      'the schedule, with no detail over it',
      "return !!document.querySelector('[data-test=schedule-view]') && !document.querySelector('[data-test=roast-detail]')",
    )
    // The roasts left behind stay in the document, hidden: the keyboard never lands in them.
    const press = () => app.driver.actions().sendKeys(Key.TAB).perform()
    const focusIn = (selector) =>
      inPage(app, 'return !!document.activeElement?.closest(arguments[0])', selector)
    for (let i = 0; i < 60; i++) {
      await press()
      assert.equal(await focusIn('[data-test=roasts-view]'), false)
    }
    const uuid = randomUUID()
    const older = record(uuid, '11', 'B-0', 0)
    older.meta = { ...older.meta, bean_name: 'Santos' }
    assert.equal(
      await app.call('roasts_insert', { localUuid: uuid, payloadJson: JSON.stringify(older) }),
      null,
    )

    await nav('roasts')
    await until(app, 'four rows', count(4))
    const rows = await inPage(app, rowTexts)
    assert.deepEqual(
      rows.map((cells) => cells[0]),
      ['B-3', 'B-2', 'B-1', 'B-0'],
    )
    assert.equal(
      await inPage(app, "return document.querySelector('[data-test=roasts-search] input').value"),
      '',
    )
    assert.equal(
      await inPage(app, "return !!document.querySelector('[data-test=roast-detail]')"),
      false,
    )
    // Within the keyboard's reach again.
    let reached = false
    for (let i = 0; i < 60 && !reached; i++) {
      await press()
      reached = await focusIn('[data-test=roasts-row]')
    }
    assert.ok(reached, 'Tab never reached a roast row')
  })
})
