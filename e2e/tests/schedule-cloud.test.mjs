// The schedule screen of a plant linked to a tenant (the stub tenant): the tenant's batches on
// screen, a weigh-out sent to it, a refused one taken back, a batch scheduled while the tenant is
// slow, the stored roasts while it does not answer for the schedule, and the cached batches
// offline.
import assert from 'node:assert/strict'
import { randomUUID } from 'node:crypto'
import { after, before, describe, test } from 'node:test'
import { Key } from 'selenium-webdriver'
import { makeRunDir, openApp, PATIENCE_MS, removeRunDir, startWorker } from '../support/harness.mjs'
import { roastRecord } from '../support/roast-record.mjs'
import { goTo, inPage, setLocale, settled, until } from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

const isoDay = (day) => {
  const pad = (n) => String(n).padStart(2, '0')
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`
}

const batch = (id, green, weight, time, extra = {}) => ({
  id,
  green,
  weight,
  date: isoDay(new Date()),
  time,
  status: 'planned',
  weight_state: 'pending',
  machine: 'Drum 12',
  operator: 'Ada Brenner',
  batch_number: `B-2026-${id}`,
  ...extra,
})

const rowTexts = (app) =>
  inPage(
    app,
    `return [...document.querySelectorAll('[data-test=schedule-row]')]
       .map((r) => [r.dataset.num, ...[...r.querySelectorAll('td')].slice(1).map((td) => td.textContent.trim())])`,
  )

describe('the schedule screen linked to a tenant', () => {
  let worker
  let tenant
  let dir
  let app

  // Waits until the rows read `expected`, each as `shape` gives it.
  const waitForRows = async (what, expected, shape = (cells) => cells) => {
    let last
    try {
      await app.driver.wait(async () => {
        last = (await rowTexts(app)).map(shape)
        return JSON.stringify(last) === JSON.stringify(expected)
      }, PATIENCE_MS)
    } catch {
      assert.deepEqual(last, expected, what)
    }
  }
  // Number, lifecycle and weight: what a weigh-out changes.
  const weighState = (what, expected) =>
    waitForRows(what, expected, ([num, , lifecycle, , , weight]) => `${num} ${lifecycle} ${weight}`)

  // Opens the batch's dialog and confirms the weigh-out at `kg`.
  const weighOut = async (num, kg) => {
    await app.click(`[data-test=schedule-row][data-num="${num}"] td`)
    await settled(app)
    await app.typeInto('[data-test=actual-kg] input', kg)
    await app.click('[data-test=action-mark-weighed]')
    await settled(app)
  }

  before(async () => {
    worker = await startWorker()
    tenant = await startStubTenant({
      fixtures: {
        tenant: { name: 'Rösterei Süd', language: 'en' },
        'schedule/today': [
          batch(501, 'Yirgacheffe Kochere', '12 kg', '09:00'),
          batch(502, 'Huila Finca El Mirador', '500 g', '10:30', { profile: 'Light city' }),
        ],
      },
    })
    dir = await makeRunDir()
    app = await openApp(worker, dir)
    await app.pageReady()
    await app.confirmBetaNotice()
    await setLocale(app, 'en-GB')
    // signing in from the sign-in screen with no local data goes straight to the schedule
    await app.driver.executeScript(
      `const input = document.querySelector('[data-test=connection-string] input');
       input.value = arguments[0]; input.dispatchEvent(new Event('input'));`,
      tenant.connectionString(),
    )
    await app.click('[data-test=connect]')
    await app.shown('[data-test=page-title]')
    await goTo(app, 'schedule')
  })
  after(async () => {
    await app?.dispose()
    await tenant?.close()
    await worker?.stop()
    if (dir) await removeRunDir(dir)
  })

  test("the tenant's batches show with their lifecycle, weight and people", async () => {
    await waitForRows('the cloud rows', [
      [
        '501',
        '09:00',
        'Planning',
        'B-2026-501',
        'Yirgacheffe Kochere',
        '12 kg',
        '—',
        'Drum 12',
        'Ada Brenner',
      ],
      [
        '502',
        '10:30',
        'Planning',
        'B-2026-502',
        'Huila Finca El Mirador',
        '500 g',
        'Light city',
        'Drum 12',
        'Ada Brenner',
      ],
    ])
    const listed = await tenant.waitForRequest({
      method: 'GET',
      path: '/api/bridge/schedule/today',
    })
    assert.equal(listed.headers.authorization, `Bearer ${tenant.token}`)
    assert.equal(
      await inPage(app, "return !!document.querySelector('[data-test=offline-banner]')"),
      false,
    )
  })

  test('a weigh-out posts mark-weighed with the weight, and a new listing keeps it', async () => {
    await weighOut(501, '12.1')
    const posted = await tenant.waitForRequest(
      { method: 'POST', path: '/api/bridge/schedules/501/mark-weighed' },
      { timeoutMs: PATIENCE_MS },
    )
    assert.deepEqual(posted.body, { actual_green_kg: 12.1 })
    await weighState('the weighed row', ['501 Weighed 12.10 kg', '502 Planning 500 g'])
    // coming back to the screen lists the batches again: the row now comes from the tenant
    tenant.clearRecords()
    await goTo(app, 'roasts')
    await goTo(app, 'schedule')
    await tenant.waitForRequest(
      { method: 'GET', path: '/api/bridge/schedule/today' },
      { timeoutMs: PATIENCE_MS },
    )
    await weighState('the weighed row after a new listing', [
      '501 Weighed 12.10 kg',
      '502 Planning 500 g',
    ])
  })

  test('a weigh-out the tenant refuses with 500 shows the cloud snackbar and is taken back', async () => {
    tenant.script('/api/bridge/schedules/502/mark-weighed', {
      status: 500,
      json: { message: 'Server Error' },
    })
    await weighOut(502, '0.5')
    await tenant.waitForRequest(
      { method: 'POST', path: '/api/bridge/schedules/502/mark-weighed' },
      { timeoutMs: PATIENCE_MS },
    )
    assert.match(
      await app.shown('[data-test=cloud-snackbar] .v-snackbar__content'),
      /^Could not save to the cloud\s+server_error/,
    )
    await weighState('the refused row back as it was', [
      '501 Weighed 12.10 kg',
      '502 Planning 500 g',
    ])
    assert.equal(tenant.fixtures['schedule/today'][1].weight_state, 'pending')
  })

  test('Return twice on Schedule while the tenant takes 5 s to answer creates one batch', async () => {
    const created = () =>
      tenant.requests.filter((r) => r.method === 'POST' && r.path === '/api/bridge/schedules')
    tenant.script('/api/bridge/schedules', { delayMs: 5000 }, { method: 'POST', times: 1 })
    await app.click('[data-test=add-roast]')
    await settled(app)
    await app.click('[data-test=lot-picker] .v-field')
    await until(
      app,
      'the Huila lot in the open picker',
      `const item = [...document.querySelectorAll('.v-overlay--active .v-list-item')]
         .find((e) => e.textContent.includes('Huila'))
       if (!item) return false
       item.click()
       return true`,
    )
    await settled(app)
    await app.typeInto('[data-test=lot-weight] input', '6')
    await inPage(app, "document.querySelector('[data-test=schedule-submit]').focus(); return null")
    await app.driver.actions().sendKeys(Key.RETURN).perform()
    await tenant.waitForRequest({ method: 'POST', path: '/api/bridge/schedules' })
    // the button shows its spinner and keeps the focus: a second Return reaches it
    await app.driver.actions().sendKeys(Key.RETURN).perform()
    await until(
      app,
      'the dialog closed after the answer',
      "return !document.querySelector('.v-overlay--active [data-test=schedule-roast-dialog]')",
    )
    assert.equal(created().length, 1, 'one POST for one batch')
    assert.deepEqual(
      [created()[0].body.green_weight_kg, created()[0].body.dry_inventory_id],
      [6, 12],
    )
  })

  test('Roasts lists the stored roasts at once while the tenant has not answered for the schedule', async () => {
    const uuid = randomUUID()
    const payloadJson = JSON.stringify(roastRecord(uuid, '12', 'R-77', 0))
    assert.equal(await app.call('roasts_insert', { localUuid: uuid, payloadJson }), null)
    const from = tenant.requests.length
    // A tenant that takes every request for the schedule and answers none.
    tenant.script('/api/bridge/schedule/today', { hang: true })
    try {
      await app.click('[data-nav=roasts]')
      await tenant.waitForRequest(
        (r) => tenant.requests.indexOf(r) >= from && r.path === '/api/bridge/schedule/today',
      )
      // Well inside the request's own 30 s: the archive on this machine does not wait for it.
      await app.driver.wait(
        () =>
          inPage(
            app,
            "return [...document.querySelectorAll('[data-test=roasts-row]')].some((r) => r.textContent.includes('R-77'))",
          ),
        10000,
      )
    } finally {
      tenant.script('/api/bridge/schedule/today', { delayMs: 0 })
    }
  })

  test('offline after a restart: the cached batches and the offline banner, no call to the tenant', async () => {
    await inPage(app, 'return e2e.useConnection().goOffline().then(() => null)')
    assert.equal(await app.close(), 0, await app.log())
    app = undefined
    tenant.clearRecords()
    // a tenant that still answered would show that nothing was asked of it
    app = await openApp(worker, dir)
    await app.pageReady()
    await app.shown('[data-test=page-title]')
    await goTo(app, 'schedule')
    await weighState('the cached rows', ['501 Weighed 12.10 kg', '502 Planning 500 g'])
    assert.match(
      await app.shown('[data-test=offline-banner]'),
      /^Offline — showing the schedule from \d+ (seconds|minutes) ago\. Reconnecting…$/,
    )
    assert.deepEqual(
      tenant.requests.filter((r) => r.path.startsWith('/api/bridge/')).map((r) => r.path),
      [],
    )
  })
})
