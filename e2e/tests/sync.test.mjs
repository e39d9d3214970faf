// Local changes reaching the tenant (the stub tenant, its realtime socket on 127.0.0.1:8080) from
// the real page: the first connection's choice, the outbox through failures, and change notices.
import assert from 'node:assert/strict'
import { after, before, describe, test } from 'node:test'
import { PATIENCE_MS, sharedApp } from '../support/harness.mjs'
import { inPage, setLocale, settled, until } from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

const EVENT_PATHS = /^\/api\/bridge\/(suppliers|beans|inventory\/|roasts|schedules)/

/** The inventory store's state, read whole. */
function inventoryOf(app) {
  return inPage(
    app,
    `const s = e2e.useInventory();
     return { lots: s.lots.value, outbox: s.outbox.value };`,
  )
}

/** Runs one of the inventory store's operations in the page and answers its result. */
function store(app, call, ...args) {
  return inPage(
    app,
    `const s = e2e.useInventory(); return Promise.resolve(${call}).then((r) => r ?? null);`,
    ...args,
  )
}

async function eventually(app, read, accepts, what) {
  let last
  try {
    await app.driver.wait(async () => accepts((last = await read())), PATIENCE_MS)
  } catch (e) {
    assert.fail(`${what}; last seen: ${JSON.stringify(last)} (${e.message})`)
  }
  return last
}

const eventCalls = (tenant) =>
  tenant.requests.filter(
    (r) => r.method !== 'GET' && r.method !== 'OPTIONS' && EVENT_PATHS.test(r.path),
  )

/** Signs in from the sign-in screen with `text` and waits for the reconcile wizard. */
async function signInToWizard(app, text) {
  await app.driver.executeScript(
    `const input = document.querySelector('[data-test=connection-string] input');
     input.value = arguments[0]; input.dispatchEvent(new Event('input'));`,
    text,
  )
  await app.click('[data-test=connect]')
  await app.shown('[data-test=reconcile][data-step=choose]')
  await settled(app)
}

describe('the first connection with local data, then the outbox', () => {
  let tenant
  const shared = sharedApp()
  before(async () => {
    tenant = await startStubTenant({
      realtime: true,
      fixtures: { tenant: { name: 'Rösterei Süd', language: 'en' } },
    })
    await shared.app.pageReady()
    await shared.app.confirmBetaNotice()
    await setLocale(shared.app, 'en-GB')
  })
  after(() => tenant?.close())

  let lot

  test('"Sync existing data" pushes once, then the pass sends what the push refused, resolved', async () => {
    const { app } = shared
    const supplier = await store(app, 's.createSupplier({ name: "Kiambu Estates" })')
    const bean = await store(
      app,
      's.createBean({ name: "Kiambu AA", country: "Kenya", brovika_local_supplier_uuid: arguments[0] })',
      supplier.local_uuid,
    )
    await store(
      app,
      's.receive({ brovika_local_bean_uuid: arguments[0], weight_grams: 60000, lot_number: "K-1" })',
      bean.local_uuid,
    )
    await signInToWizard(app, tenant.connectionString())
    assert.deepEqual(eventCalls(tenant), [], 'no event before the push')

    await app.click('[data-test=reconcile-sync]')
    const message = await app.shown('[data-test=reconcile-message]')
    assert.equal(
      message,
      '1 events pushed, 2 failed. Failed events stay queued and will retry automatically.',
    )
    const pushes = tenant.requests.filter(
      (r) => r.method === 'POST' && r.path === '/api/bridge/sync/push',
    )
    assert.equal(pushes.length, 1)
    assert.deepEqual(
      pushes[0].body.events.map((e) => e.type),
      ['supplier.upsert', 'bean.upsert', 'receive'],
    )
    assert.deepEqual(eventCalls(tenant), [], 'no event call before "Continue"')
    const suppliers = await store(app, 's.suppliers.value')
    const supplierId = suppliers.find((r) => r.data.name === 'Kiambu Estates').id
    assert.notEqual(supplierId, null)

    await app.click('[data-test=reconcile-continue]')
    await app.shown('[data-test=page-title]')
    const sentBean = await tenant.waitForRequest(
      { method: 'POST', path: '/api/bridge/beans' },
      { timeoutMs: PATIENCE_MS },
    )
    const received = await tenant.waitForRequest(
      { method: 'POST', path: '/api/bridge/inventory/receive' },
      { timeoutMs: PATIENCE_MS },
    )
    assert.equal(sentBean.body.supplier_contact_id, supplierId)
    assert.equal('brovika_local_supplier_uuid' in sentBean.body, false)
    assert.equal(typeof received.body.bean_id, 'number')
    assert.equal('brovika_local_bean_uuid' in received.body, false)
    assert.deepEqual(
      eventCalls(tenant).map((r) => r.path),
      ['/api/bridge/beans', '/api/bridge/inventory/receive'],
    )
    await until(app, 'the pill goes', "return !document.querySelector('[data-test=sync-pill]')")
  })

  test('a lot received online gets its id, and a change notice brings the tenant’s weight', async () => {
    const { app } = shared
    const beanId = (await store(app, 's.beans.value')).find((b) => b.id !== null).id
    const receipt = await store(
      app,
      's.receive({ bean_id: arguments[0], weight_grams: 10000, lot_number: "K-2" })',
      beanId,
    )
    const listed = await eventually(
      app,
      () => inventoryOf(app),
      (s) => s.lots.some((l) => l.local_uuid === receipt.lot_local_uuid && l.id !== null),
      'the lot gets its cloud id',
    )
    lot = listed.lots.find((l) => l.local_uuid === receipt.lot_local_uuid)
    const green = tenant.fixtures.greens.find((g) => g.lot_id === lot.id)
    assert.equal(green.available_kg, 10)

    green.available_kg = 7.25
    await tenant.waitForSubscription(undefined, { timeoutMs: PATIENCE_MS })
    assert.equal(tenant.pushTableChange('ext_kalvetra_dry_inventory'), 1)
    await eventually(
      app,
      () => inventoryOf(app),
      (s) => s.lots.find((l) => l.id === lot.id)?.data.weight_balance === 7250,
      'the store shows the weight the tenant announced',
    )
  })

  test('while the tenant drops connections, the first queued event alone records a try; "Retry all" sends both', async () => {
    const { app } = shared
    tenant.dropConnections()
    // One pass for both writes, as when they come faster than a pass ends.
    await store(
      app,
      `s.withPassesHeld(async () => {
         await s.lotWriteoff(arguments[0], 1500, 'spilled')
         await s.lotUpdate(arguments[0], { lot_number: 'K-2b' })
       })`,
      lot.local_uuid,
    )
    const state = await eventually(
      app,
      () => inventoryOf(app),
      (s) => s.outbox.length === 2 && s.outbox[0].attempts === 1,
      'the write-off records one try',
    )
    assert.deepEqual(
      state.outbox.map((e) => [e.event_type, e.attempts]),
      [
        ['lot.writeoff', 1],
        ['lot.update', 0],
      ],
    )
    assert.match(state.outbox[0].last_error, /^network_error: /)
    await app.shown('[data-test=sync-pill][data-failing=true]', '2 pending')

    tenant.dropConnections(false)
    const applied = tenant.appliedEvents.length
    await app.click('[data-test=sync-pill]')
    await app.click('[data-test=sync-retry-all]')
    await app.shown('[data-test=sync-empty]')
    assert.deepEqual(
      tenant.appliedEvents.slice(applied).map((e) => e.type),
      ['lot.writeoff', 'lot.update'],
    )
    await app.click('[data-test=sync-details-close]')
    await settled(app)
  })

  test('a token revoked mid-pass stops it at the third of four events; a new token drains the rest', async () => {
    const { app } = shared
    const applied = tenant.appliedEvents.length
    const sent = tenant.requests.length
    let patches = 0
    void tenant
      .waitForRequest(
        (r) => tenant.requests.indexOf(r) >= sent && r.method === 'PATCH' && ++patches === 2,
        { timeoutMs: PATIENCE_MS },
      )
      .then(() => tenant.revokeToken())
    await store(
      app,
      `s.withPassesHeld(async () => {
         for (const n of [1, 2, 3, 4]) await s.lotUpdate(arguments[0], { notes: 'pass ' + n })
       })`,
      lot.local_uuid,
    )
    const state = await eventually(
      app,
      () => inventoryOf(app),
      (s) => s.outbox.length === 2 && s.outbox[0].attempts === 1,
      'the third event records the refusal',
    )
    assert.deepEqual(
      state.outbox.map((e) => [JSON.parse(e.payload).notes, e.attempts, e.last_error]),
      [
        ['pass 3', 1, 'invalid_token: Unauthenticated.'],
        ['pass 4', 0, null],
      ],
    )
    assert.equal(tenant.appliedEvents.length, applied + 2)

    await inPage(app, 'return e2e.useConnection().signOut().then(() => null)')
    const token = tenant.replaceToken()
    assert.deepEqual(
      await inPage(
        app,
        'return e2e.useConnection().connect(arguments[0])',
        tenant.connectionString(token),
      ),
      { ok: true },
    )
    await eventually(
      app,
      () => inventoryOf(app),
      (s) => s.outbox.length === 0,
      'the rest drains',
    )
    assert.deepEqual(
      tenant.appliedEvents.slice(applied).map((e) => e.type),
      ['lot.update', 'lot.update', 'lot.update', 'lot.update'],
    )
  })
})

describe('"Clean overwrite from Kalvetra"', () => {
  let tenant
  const shared = sharedApp()
  before(async () => {
    tenant = await startStubTenant({
      realtime: true,
      fixtures: { tenant: { name: 'Rösterei Süd', language: 'en' } },
    })
    await shared.app.pageReady()
    await shared.app.confirmBetaNotice()
    await setLocale(shared.app, 'en-GB')
  })
  after(() => tenant?.close())

  test('replaces the local lots by the tenant’s and still sends a finished roast', async () => {
    const { app } = shared
    const local = await store(
      app,
      's.receive({ bean_id: 1, weight_grams: 30000, lot_number: "OLD-1" })',
    )
    await app.call('inventory_outbox_enqueue_generic', {
      eventType: 'roast.complete',
      payloadJson: JSON.stringify({ brovika_event_uuid: 'session-1', bean_name: 'Kiambu AA' }),
      localUuid: 'session-1',
    })
    await signInToWizard(app, tenant.connectionString())
    await app.click('[data-test=reconcile-overwrite]')
    await app.click('[data-test=reconcile-overwrite-confirm]')
    await app.shown(
      '[data-test=reconcile-message]',
      'Local data cleared. Brovika is now in sync with Kalvetra.',
    )
    await app.click('[data-test=reconcile-continue]')
    await app.shown('[data-test=page-title]')

    const roast = await tenant.waitForRequest(
      { method: 'POST', path: '/api/bridge/roasts' },
      { timeoutMs: PATIENCE_MS },
    )
    assert.equal(roast.body.bean_name, 'Kiambu AA')
    const state = await eventually(
      app,
      () => inventoryOf(app),
      (s) => s.outbox.length === 0 && s.lots.length === tenant.fixtures.greens.length,
      'the tenant’s lots alone',
    )
    assert.equal(
      state.lots.some((l) => l.local_uuid === local.lot_local_uuid),
      false,
    )
    assert.deepEqual(
      eventCalls(tenant).map((r) => r.path),
      ['/api/bridge/roasts'],
    )
  })
})
