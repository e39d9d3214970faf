// A cupping scored for a stored roast by a plant linked to a tenant (the stub tenant): the form
// from the roast's detail, the score in Roasts and the row in Cuppings, the detail's five views
// against the tenant's own cupping of the coffee, the upsert sent by "Retry all" and its copy
// pulled back as the same row, and after a restart the form offering the roast again.
import assert from 'node:assert/strict'
import { randomUUID } from 'node:crypto'
import fs from 'node:fs'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { Key } from 'selenium-webdriver'
import {
  makeRunDir,
  openApp,
  PATIENCE_MS,
  removeRunDir,
  repoRoot,
  startWorker,
  waitFor,
} from '../support/harness.mjs'
import {
  goTo,
  inPage,
  screenshot,
  setLocale,
  setTheme,
  settled,
  until,
} from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

const CUPPINGS = '/api/bridge/cuppings'
const SHOTS = process.env.BROVIKA_SHOTS ? path.resolve(process.env.BROVIKA_SHOTS) : null
const record = JSON.parse(
  fs.readFileSync(path.join(repoRoot, 'tests/fixtures/roasts/record.json'), 'utf8'),
)
const COFFEE = record.meta.bean_name

describe('a cupping scored while linked to a tenant', () => {
  let worker
  let tenant
  let dir
  let app

  const shoot = async (name) => {
    if (!SHOTS) return
    for (const theme of ['light', 'dark']) {
      await setTheme(app, theme)
      await screenshot(app, SHOTS, `${name}-${theme}`)
    }
  }
  const press = (...keys) =>
    app.driver
      .actions()
      .sendKeys(...keys)
      .perform()
  const focused = (selector) =>
    inPage(app, 'return !!document.activeElement?.closest(arguments[0])', selector)
  // Presses Tab until the focused element matches `selector`; fails after `most` presses.
  const tabTo = async (selector, most = 80) => {
    for (let i = 0; i < most; i++) {
      await press(Key.TAB)
      if (await focused(selector)) return
    }
    assert.fail(`Tab never reached ${selector}`)
  }
  const text = (selector) =>
    inPage(app, 'return document.querySelector(arguments[0])?.textContent.trim() ?? null', selector)
  const cuppingRows = () => app.call('cuppings_list')
  const connect = async () => {
    await app.driver.executeScript(
      `const input = document.querySelector('[data-test=connection-string] input');
       input.value = arguments[0]; input.dispatchEvent(new Event('input'));`,
      tenant.connectionString(),
    )
    await app.click('[data-test=connect]')
    await app.shown('[data-test=page-title]')
  }

  before(async () => {
    worker = await startWorker()
    tenant = await startStubTenant({ realtime: true })
    tenant.fixtures.cuppings.push({
      id: 9001,
      roast_schedule_id: 640,
      coffee_name_snapshot: COFFEE,
      cupper_name_snapshot: 'Bo',
      roast_label_snapshot: 'B-0031',
      cupping_date: '2025-02-20',
      fragrance_aroma: 8,
      flavor: 8,
      aftertaste: 7.75,
      acidity: 8.25,
      body: 7.5,
      balance: 7.75,
      uniformity: 10,
      clean_cup: 10,
      sweetness: 10,
      overall: 8,
      total_score: 85.25,
      defect_taints: 0,
      defect_faults: 0,
      notes: 'Panela and red apple',
      flavor_descriptors: ['Red apple', 'Panela', 'Black tea'],
      created_at: '2025-02-20T10:00:00.000Z',
      updated_at: '2025-02-20T10:00:00.000Z',
      deleted_at: null,
    })
    dir = await makeRunDir()
    app = await openApp(worker, dir)
    await app.pageReady()
    await app.confirmBetaNotice()
    await setLocale(app, 'en-GB')
    await connect()
    const uuid = randomUUID()
    const payloadJson = JSON.stringify({
      ...record,
      brovika_event_uuid: uuid,
      live_session_uuid: uuid,
      roast_schedule_id: 812,
    })
    assert.equal(await app.call('roasts_insert', { localUuid: uuid, payloadJson }), null)
  })
  after(async () => {
    await app?.dispose()
    await tenant?.close()
    await worker?.stop()
    if (dir) await removeRunDir(dir)
  })

  test('Add Cupping from the roast: arrow keys, one taint, 82.25; a negative count stops saving', async () => {
    await goTo(app, 'roasts')
    await until(
      app,
      'the roast',
      "return document.querySelectorAll('[data-test=roasts-row]').length === 1",
    )
    await app.click('[data-test=roasts-row] td')
    await app.shown('[data-test=roast-detail]')
    await settled(app)
    await inPage(
      app,
      "[...document.querySelectorAll('[data-test=roast-detail] button')].find((b) => b.textContent.trim() === 'Add Cupping').click()",
    )
    await app.shown('[data-test=cupping-form]')
    await settled(app)
    const chips = await text('[data-test=cupping-form-roast]')
    for (const part of ['B-0042', 'Ana', 'Drum 15']) assert.match(chips, new RegExp(part))

    for (const [key, steps] of [
      ['fragrance_aroma', 3],
      ['acidity', 4],
    ]) {
      await app.click(`[data-test=cupping-score-${key}] .v-slider-thumb`)
      for (let i = 0; i < steps; i++) await press(Key.ARROW_RIGHT)
    }
    await until(
      app,
      'Aroma 8.25 and Acidity 8.5',
      `return ['fragrance_aroma', 'acidity'].map((k) =>
         document.querySelector('[data-test=cupping-score-' + k + '] [data-test=cupping-score-value]')?.textContent.trim()).join() === '8.25,8.50'`,
    )
    const typeTaints = (value) =>
      inPage(
        app,
        `const input = document.querySelector('[data-test=cupping-form-taints] input');
         input.value = arguments[0]; input.dispatchEvent(new Event('input'))`,
        value,
      )
    await typeTaints('-1')
    await until(
      app,
      'the field marked and saving off',
      `const field = document.querySelector('[data-test=cupping-form-taints]');
       const save = document.querySelector('[data-test=cupping-form-save]');
       return (field.classList.contains('v-input--error') && save.disabled)
         || [field.className, field.querySelector('input').value, save.disabled].join('|')`,
    )
    await typeTaints('1')
    await until(
      app,
      'the chip at 82.25',
      "return document.querySelector('[data-test=cupping-form-total]')?.textContent.trim() === '82.25'",
    )
    await shoot('cupping-form')
    await tabTo('[data-test=cupping-form-save]')
    await press(Key.ENTER)
    await until(
      app,
      'the form closes',
      "return !document.querySelector('[data-test=cupping-form]')",
    )

    const queued = (await app.call('inventory_outbox_pending')).filter(
      (e) => e.event_type === 'cupping.upsert',
    )
    assert.equal(queued.length, 1)
    // The pill counts the saved cupping at once; a timed pass may have sent it meanwhile.
    await waitFor(
      'the sync pill counting the cupping',
      PATIENCE_MS,
      async () =>
        (await text('[data-test=sync-pill]')) === '1 pending' ||
        tenant.requests.some((r) => r.method === 'POST' && r.path === CUPPINGS),
    )
    await app.click('[data-test=roast-detail-close]')
    await settled(app)
    await until(
      app,
      'Roasts shows the score',
      "return [...document.querySelector('[data-test=roasts-row]').children].at(-1).textContent.trim() === '82.25'",
    )
  })

  test('Cuppings lists it; its detail draws the radar and compares with the tenant cupping', async () => {
    await goTo(app, 'cuppings')
    await until(
      app,
      'two rows',
      "return document.querySelectorAll('[data-test=cuppings-row]').length === 2",
    )
    const rows = await inPage(
      app,
      "return [...document.querySelectorAll('[data-test=cuppings-row]')].map((tr) => [...tr.children].map((td) => td.textContent.trim()).slice(1, 5))",
    )
    assert.deepEqual(rows, [
      [COFFEE, 'B-0042', '—', '82.25'],
      [COFFEE, 'B-0031', 'Bo', '85.25'],
    ])
    await shoot('cuppings-screen')

    // The keyboard alone: from the search field to the first row, Enter opens its detail.
    await app.click('[data-test=cuppings-search] input')
    await tabTo('[data-test=cuppings-row]')
    await press(Key.ENTER)
    await app.shown('[data-test=cupping-detail]')
    await settled(app)
    await until(
      app,
      'the radar',
      "return !!document.querySelector('[data-test=cupping-radar] canvas')",
    )
    // The own polygon is drawn in #0ec1ab: some canvas pixels carry it.
    await until(
      app,
      'the own colour on the canvas',
      `const canvas = document.querySelector('[data-test=cupping-radar] canvas');
       const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
       for (let i = 0; i < data.length; i += 4)
         if (data[i] === 14 && data[i + 1] === 193 && data[i + 2] === 171) return true;
       return false`,
    )
    await shoot('cupping-radar')

    await tabTo('[data-test=cupping-view-compare]')
    await press(Key.ENTER)
    await app.shown('[data-test=cupping-candidate]')
    await tabTo('[data-test=cupping-candidate]')
    await press(Key.ENTER)
    await until(
      app,
      'the tenant cupping selected',
      "return document.querySelector('[data-test=cupping-candidate]').getAttribute('aria-selected') === 'true'",
    )
    assert.match(await text('[data-test=cupping-candidate]'), /20 Feb 2025\s*85\.25/)
    await settled(app)
    await shoot('cupping-compare')

    for (const view of ['wheel', 'sheet', 'bars']) {
      await app.click(`[data-test=cupping-view-${view}]`)
      await app.shown(`[data-test=cupping-${view}]`)
      await settled(app)
      await shoot(`cupping-${view}`)
    }
    await app.click('[data-test=cupping-detail-close]')
    await settled(app)

    // The tenant's cupping: its descriptors on the wheel.
    await (
      await app.driver.findElement({ css: '[data-test=cuppings-row]:nth-child(2)' })
    ).sendKeys(Key.ENTER)
    await app.shown('[data-test=cupping-detail]')
    await settled(app)
    await app.click('[data-test=cupping-view-wheel]')
    await until(
      app,
      'the families',
      `return [...document.querySelectorAll('[data-test=cupping-wheel-group]')].map((g) => g.dataset.family).join() === 'fruity,other,floral'`,
    )
    await app.click('[data-test=cupping-detail-close]')
    await settled(app)
  })

  test('"Retry all" sends the 22 members and the event uuid; the notice keeps one row', async () => {
    const [queued] = (await app.call('inventory_outbox_pending')).filter(
      (e) => e.event_type === 'cupping.upsert',
    )
    if (queued) {
      await app.shown('[data-test=sync-pill]')
      await inPage(app, "document.querySelector('[data-test=sync-pill]').click()")
      await app.click('[data-test=sync-retry-all]')
      await waitFor('the event done', PATIENCE_MS, async () =>
        (await app.call('inventory_outbox_pending')).every(
          (e) => e.event_uuid !== queued.event_uuid,
        ),
      )
      await app.click('[data-test=sync-details-close]')
    }
    const posts = tenant.requests.filter((r) => r.method === 'POST' && r.path === CUPPINGS)
    assert.equal(posts.length, 1)
    const sent = posts[0].body
    assert.deepEqual(Object.keys(sent).sort(), [
      'acidity',
      'aftertaste',
      'balance',
      'bean_id',
      'body',
      'brew_method',
      'brovika_event_uuid',
      'clean_cup',
      'coffee_name_snapshot',
      'cupper_name_snapshot',
      'cupper_user_id',
      'cupping_date',
      'defect_faults',
      'defect_taints',
      'flavor',
      'flavor_descriptors',
      'fragrance_aroma',
      'notes',
      'overall',
      'roast_label_snapshot',
      'roast_schedule_id',
      'sweetness',
      'uniformity',
    ])
    assert.equal(sent.roast_schedule_id, 812)
    assert.equal(sent.defect_taints, 1)

    const pulls = tenant.requests.filter((r) => r.method === 'GET' && r.path === CUPPINGS).length
    await tenant.waitForSubscription(undefined, { timeoutMs: PATIENCE_MS })
    assert.equal(tenant.pushTableChange('ext_kalvetra_cuppings'), 1)
    await waitFor(
      'a pull',
      PATIENCE_MS,
      () => tenant.requests.filter((r) => r.method === 'GET' && r.path === CUPPINGS).length > pulls,
    )
    await waitFor('the copy taken in', PATIENCE_MS, async () =>
      (await cuppingRows()).every((row) => row.id !== null),
    )
    const stored = await cuppingRows()
    assert.equal(stored.length, 2)
    await until(
      app,
      'two rows still',
      "return document.querySelectorAll('[data-test=cuppings-row]').length === 2",
    )
  })

  test('after a restart, Cuppings → "Cupping" offers roast 812', async () => {
    await app.dispose()
    app = await openApp(worker, dir)
    await app.pageReady()
    await app.shown('[data-test=page-title]')
    await goTo(app, 'cuppings')
    await tabTo('[data-test=cuppings-create]')
    await press(Key.ENTER)
    await app.shown('[data-test=cupping-form]')
    await settled(app)
    await app.click('[data-test=cupping-form-picker]')
    await until(
      app,
      'the roast offered',
      `return [...document.querySelectorAll('.v-overlay--active .v-list-item')].some((item) =>
         item.textContent.includes('${COFFEE} · B-0042'))`,
    )
    await press(Key.ESCAPE)
  })
})
