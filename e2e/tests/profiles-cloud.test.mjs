// A profile saved from a roast by a plant linked to a tenant (the stub tenant): the drain sends it,
// the tenant's copy comes back in the pull without a second row, and the schedule offers it. Then
// the archive is walked with the keyboard alone.
import assert from 'node:assert/strict'
import { randomUUID } from 'node:crypto'
import { after, before, describe, test } from 'node:test'
import { Key } from 'selenium-webdriver'
import {
  makeRunDir,
  openApp,
  PATIENCE_MS,
  removeRunDir,
  startWorker,
  waitFor,
} from '../support/harness.mjs'
import { roastRecord } from '../support/roast-record.mjs'
import { goTo, inPage, setLocale, settled, until } from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

const PROFILES = '/api/bridge/coffee-profiles'

describe('a coffee profile saved while linked to a tenant', () => {
  let worker
  let tenant
  let dir
  let app
  const uuids = []

  // Presses Tab until the focused element matches `selector`; fails after `most` presses.
  const tabTo = async (selector, most = 80) => {
    for (let i = 0; i < most; i++) {
      await app.driver.actions().sendKeys(Key.TAB).perform()
      const hit = await inPage(
        app,
        'return !!document.activeElement?.closest(arguments[0])',
        selector,
      )
      if (hit) return
    }
    assert.fail(`Tab never reached ${selector}`)
  }

  before(async () => {
    worker = await startWorker()
    tenant = await startStubTenant()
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
    for (const [day, batch, lift] of [
      ['12', 'B-1', 0],
      ['13', 'B-2', 4],
      ['14', 'B-3', -3],
    ]) {
      const uuid = randomUUID()
      uuids.push(uuid)
      const payloadJson = JSON.stringify(roastRecord(uuid, day, batch, lift))
      assert.equal(await app.call('roasts_insert', { localUuid: uuid, payloadJson }), null)
    }
  })
  after(async () => {
    await app?.dispose()
    await tenant?.close()
    await worker?.stop()
    if (dir) await removeRunDir(dir)
  })

  test('the drain sends one upsert with whole-number targets; the pull keeps one synced row', async () => {
    await goTo(app, 'roasts')
    await until(
      app,
      'three rows',
      "return document.querySelectorAll('[data-test=roasts-row]').length === 3",
    )
    await app.click('[data-test=roasts-row] td')
    await app.shown('[data-test=roast-detail]')
    await settled(app)
    await until(app, 'the figures', "return !!document.querySelector('[data-test=roast-tp]')")
    await app.click('[data-test=roast-save-profile]')
    await app.shown('[data-test=save-profile]')
    await until(
      app,
      'the preview from the record',
      "return [...document.querySelectorAll('[data-test=save-profile-value]')].some((e) => e.textContent.includes('8:00'))",
    )
    await app.click('[data-test=save-profile-save]')
    await until(
      app,
      'the dialog closes',
      "return !document.querySelector('[data-test=save-profile]')",
    )
    await app.click('[data-test=roast-detail-close]')
    await settled(app)

    const [queued] = (await app.call('inventory_outbox_pending')).filter(
      (e) => e.event_type === 'coffee_profile.upsert',
    )
    const requests = (method) =>
      tenant.requests.filter((r) => r.method === method && r.path === PROFILES)
    await inPage(app, 'return e2e.useInventory().drainOutbox().then(() => null)')
    await waitFor('the event done', PATIENCE_MS, async () =>
      (await app.call('inventory_outbox_pending')).every((e) => e.event_uuid !== queued.event_uuid),
    )
    const posts = requests('POST')
    assert.equal(posts.length, 1)
    const sent = posts[0].body
    assert.equal(sent.brovika_event_uuid, queued.event_uuid)
    assert.equal(sent.name, 'Huila profile')
    // 480.3 s and 170.4 s in the record: the tenant's integer columns get whole seconds
    assert.deepEqual(
      [sent.target_first_crack_time_seconds, sent.target_development_time_seconds],
      [480, 170],
    )
    assert.equal(tenant.fixtures['coffee-profiles'].length, 1)

    const pulls = requests('GET').length
    await goTo(app, 'profiles')
    await waitFor('a pull', PATIENCE_MS, () => requests('GET').length > pulls)
    await until(
      app,
      'one synced row',
      `return document.querySelectorAll('[data-test=profiles-row]').length === 1
        && !document.querySelector('[data-test=profiles-pending]')`,
    )
    const local = await app.call('coffee_profiles_list')
    assert.equal(local.length, 1)
    assert.equal(local[0].sync_status, 'synced')
    assert.equal(local[0].id, tenant.fixtures['coffee-profiles'][0].id)
    assert.equal(local[0].brovika_event_uuid, queued.event_uuid)
  })

  test('the schedule dialog offers the profile', async () => {
    await goTo(app, 'schedule')
    await app.click('[data-test=add-roast]')
    await app.shown('[data-test=schedule-roast-dialog]')
    await app.click('[data-test=profile-picker]')
    await until(
      app,
      'the profile in the list',
      `return [...document.querySelectorAll('.v-overlay--active .v-list-item-title')]
        .some((e) => e.textContent.trim() === 'Huila profile')`,
    )
    await app.driver.actions().sendKeys(Key.ESCAPE).perform()
    await app.driver.actions().sendKeys(Key.ESCAPE).perform()
    await until(
      app,
      'the dialog closes',
      "return !document.querySelector('[data-test=schedule-roast-dialog]')",
    )
  })

  test('Tab reaches the filters and rows, Enter opens, then the compare list and the tools', async () => {
    await goTo(app, 'roasts')
    await until(
      app,
      'three rows',
      "return document.querySelectorAll('[data-test=roasts-row]').length === 3",
    )
    await inPage(app, 'document.activeElement?.blur(); return null')
    await tabTo('[data-test=roasts-search]')
    await tabTo('[data-test=roasts-filter-coffee]')
    await tabTo('[data-test=roasts-row]')
    await app.driver.actions().sendKeys(Key.ENTER).perform()
    await app.shown('[data-test=roast-detail]')
    await settled(app)

    await tabTo('[data-test=roast-compare]')
    await app.driver.actions().sendKeys(Key.ENTER).perform()
    await until(
      app,
      'two candidates',
      "return document.querySelectorAll('[data-test=compare-item]').length === 2",
    )
    await tabTo('[data-test=compare-item]')
    await app.driver.actions().sendKeys(Key.ENTER).perform()
    await until(
      app,
      'one selected',
      "return document.querySelectorAll('[data-test=compare-item].v-list-item--active').length === 1",
    )
    await tabTo('[data-tool=hline]')
  })
})
