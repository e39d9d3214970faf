// A tenant that sends broken data (the stub tenant in its hostile modes): each list carries a
// record of the wrong shape and numbers no coffee can have; the good records are shown with a
// count of the skipped ones and dashes for the impossible numbers. A 200 answer with an error body
// keeps the queued event, and a redirect to another host is refused, with the reason as a
// sentence and the connection pill turned to a failing sync.
import assert from 'node:assert/strict'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { sizeWindow } from '../support/cockpit.mjs'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../support/harness.mjs'
import {
  goTo,
  inPage,
  openPreferences,
  closeDialog,
  screenshot,
  setLocale,
  setTheme,
  settled,
  shownAll,
  until,
} from '../support/screens.mjs'
import { defaultFixtures, startStubTenant } from '../support/stub-tenant.mjs'

const SHOTS = process.env.BROVIKA_SHOTS ? path.resolve(process.env.BROVIKA_SHOTS) : null
const stamp = '2026-03-02T08:15:00.000000Z'

function hostileFixtures() {
  const f = defaultFixtures()
  return {
    // two unreadable beans and an unreadable lot: three records in the inventory's pull
    beans: [...f.beans, 'bean', { id: 5, data: 'not an object' }],
    greens: [...f.greens, { bean_id: 1, available_kg: 3 }],
    'coffee-profiles': [
      {
        id: 21,
        name: 'Kenya house',
        is_active: true,
        target_charge_temperature: -40,
        target_drop_temperature: 1e300,
        created_at: stamp,
        updated_at: stamp,
        deleted_at: null,
      },
      { id: 'twenty-two', name: 5 },
    ],
    cuppings: [
      {
        id: 9001,
        coffee_name_snapshot: 'Yirgacheffe Kochere',
        cupping_date: '2026-03-01',
        total_score: 1e300,
        created_at: stamp,
        updated_at: stamp,
        deleted_at: null,
      },
      { id: 9002, coffee_name_snapshot: { en: 'nested' } },
    ],
    'marketplace/listings': [
      ...f['marketplace/listings'].slice(0, 1).map((l) => ({ ...l, price_per_kg: -9 })),
      null,
    ],
    'audit-log': [
      { id: 1, created_at: stamp, event_type: 'receive', summary: 'Received 60 kg' },
      { id: 2, summary: 'no type' },
    ],
  }
}

describe('a tenant that sends broken data', () => {
  let worker
  let tenant
  let dir
  let app

  // What the shown screen says: a list screen left stays in the document, hidden.
  const texts = (selector) =>
    inPage(app, `return ${shownAll(selector)}.map((e) => e.textContent.trim())`)
  const notice = () => texts('[data-test=skipped-records]')
  let sized = false
  const shoot = async (name) => {
    if (!SHOTS) return
    if (!sized) await sizeWindow(worker, app, 1024, 700)
    sized = true
    for (const theme of ['light', 'dark']) {
      await setTheme(app, theme)
      await settled(app)
      await screenshot(app, SHOTS, `${name}-${theme}`)
    }
  }

  before(async () => {
    worker = await startWorker()
    tenant = await startStubTenant({ fixtures: hostileFixtures() })
    dir = await makeRunDir()
    app = await openApp(worker, dir)
    await app.pageReady()
    await app.confirmBetaNotice()
    await setLocale(app, 'en-GB')
    await app.driver.executeScript(
      `const input = document.querySelector('[data-test=connection-string] input');
       input.value = arguments[0]; input.dispatchEvent(new Event('input'));`,
      tenant.connectionString(),
    )
    await app.click('[data-test=connect]')
    await app.shown('[data-test=page-title]')
  })
  after(async () => {
    await app?.dispose()
    await tenant?.close()
    await worker?.stop()
    if (dir) await removeRunDir(dir)
  })

  test('each list shows its good records, counts the bad ones and dashes impossible numbers', async () => {
    await goTo(app, 'inventory')
    await until(
      app,
      'the two lots and the notice',
      `return document.querySelectorAll('[data-test=inventory-row]').length === 2 &&
        !!document.querySelector('[data-test=skipped-records]')`,
    )
    assert.deepEqual(await notice(), [
      '3 records from Kalvetra could not be read and are not shown.',
    ])

    await goTo(app, 'green-beans')
    await until(
      app,
      'two beans',
      "return document.querySelectorAll('[data-test=beans-row]').length === 2",
    )
    assert.deepEqual(await notice(), [
      '3 records from Kalvetra could not be read and are not shown.',
    ])

    await goTo(app, 'profiles')
    await until(
      app,
      'the profile',
      "return document.querySelectorAll('[data-test=profiles-row]').length === 1",
    )
    const profile = await texts('[data-test=profiles-row] td')
    assert.equal(profile[0], 'Kenya house')
    assert.deepEqual(profile.slice(1, 3), ['—', '—'])
    assert.deepEqual(await notice(), ['1 record from Kalvetra could not be read and is not shown.'])

    await goTo(app, 'cuppings')
    await until(
      app,
      'the cupping',
      "return document.querySelectorAll('[data-test=cuppings-row]').length === 1",
    )
    const cupping = await texts('[data-test=cuppings-row] td')
    assert.equal(cupping[1], 'Yirgacheffe Kochere')
    assert.equal(cupping[4], '—')
    assert.deepEqual(await notice(), ['1 record from Kalvetra could not be read and is not shown.'])
    await shoot('skipped-records-cuppings')

    await goTo(app, 'buy-green')
    await until(
      app,
      'the listing',
      "return document.querySelectorAll('[data-test=buy-green-row]').length === 1",
    )
    const listing = await texts('[data-test=buy-green-row] td')
    assert.equal(listing[5], '—/kg')
    assert.deepEqual(await notice(), ['1 record from Kalvetra could not be read and is not shown.'])

    await openPreferences(app, 'audit')
    await until(
      app,
      'the entry',
      "return document.querySelectorAll('[data-test=audit-table] tbody tr').length === 1",
    )
    assert.deepEqual(await texts('[data-pane=audit] [data-test=skipped-records]'), [
      '1 record from Kalvetra could not be read and is not shown.',
    ])
    await closeDialog(app, 'preferences')
  })

  test('a 200 answer with an error body keeps the event queued and turns the pill', async () => {
    tenant.hostile('error-body', '/api/bridge/roasts', { method: 'POST' })
    tenant.hostile('error-body', '/api/bridge/beans', { method: 'GET' })
    await app.call('inventory_outbox_enqueue_generic', {
      eventType: 'roast.complete',
      payloadJson: JSON.stringify({ brovika_event_uuid: 'session-1', bean_name: 'Kiambu AA' }),
      localUuid: 'session-1',
    })
    await inPage(
      app,
      'return e2e.useInventory().refresh().then(() => e2e.useInventory().drainOutbox())',
    )
    await tenant.waitForRequest({ method: 'POST', path: '/api/bridge/roasts' })
    const queued = await app.call('inventory_outbox_pending')
    assert.equal(queued.length, 1)
    assert.equal(queued[0].attempts, 1)
    assert.match(queued[0].last_error, /The tenant could not take this/)

    await goTo(app, 'inventory')
    await until(
      app,
      'the failing pill',
      "return document.querySelector('[data-test=connection-pill]')?.dataset.syncFailing === 'true'",
    )
    assert.deepEqual(await texts('[data-test=inventory-sync-reason]'), [
      'Kalvetra reported that the request failed. Brovika tries again at the next sync.',
    ])
    await shoot('sync-failing-inventory')
  })

  test('a redirect to another host is refused and never followed', async () => {
    tenant.reset()
    tenant.hostile('redirect-off-host', '/api/bridge/beans')
    await inPage(app, 'return e2e.useInventory().refresh()')
    await tenant.waitForRequest({ method: 'GET', path: '/api/bridge/beans' })
    await until(
      app,
      'the redirect reason',
      `return document.querySelector('[data-test=inventory-sync-reason]')?.textContent.includes('redirected')`,
    )
    assert.deepEqual(tenant.offHostRequests, [])
    const pill = await inPage(
      app,
      "return document.querySelector('[data-test=connection-pill]').getAttribute('title')",
    )
    assert.match(pill, /^Cloud sync failed: Kalvetra redirected the request/)
  })
})
