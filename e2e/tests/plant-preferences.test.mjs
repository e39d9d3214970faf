// A plant manager's Preferences in the real window, against the stub tenant: a roaster added in
// pounds, archived and restored; a team member added offline and invited once signed in, then
// edited and suspended; the tenant shown under Cloud; a paged, filtered audit log; and
// "Disconnect" back to sign-in. Every control is reached with the keyboard.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { Key } from 'selenium-webdriver'
import { sharedApp } from '../support/harness.mjs'
import { inPage, openPreferences, painted, setTheme, settled, until } from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

const LB = 0.45359237

/** Screenshots go where BROVIKA_E2E_SCREENSHOTS points, for a person to look at. */
async function screenshot(app, name) {
  const dir = process.env.BROVIKA_E2E_SCREENSHOTS
  if (!dir) return
  await fsp.mkdir(dir, { recursive: true })
  await fsp.writeFile(path.join(dir, `${name}.png`), await app.driver.takeScreenshot(), 'base64')
}

async function bothThemes(app, name) {
  for (const theme of ['light', 'dark']) {
    await setTheme(app, theme)
    await screenshot(app, `${name}-${theme}`)
  }
  await setTheme(app, 'light')
}

async function storedMachines(app) {
  const { value } = await app.invoke('settings_get', { key: 'machines' })
  return JSON.parse(value ?? '[]')
}

// What has the keyboard focus, named by the nearest test id, section or value.
const FOCUSED = `return (() => {
  const a = document.activeElement;
  const named = a?.closest('[data-test], [data-section], [data-machine], [data-member], [data-value]');
  if (!named) return a ? a.tagName.toLowerCase() : null;
  const d = named.dataset;
  return d.value ? 'value:' + d.value : d.section ? 'section:' + d.section
    : d.machine ? 'machine' : d.member ? 'member:' + d.member : d.test;
})()`

/**
 * The focus stops met by pressing Tab `count` times from where the focus is now; each press waits
 * until the focus has left the element it was on.
 */
async function tabStops(app, count) {
  const stops = []
  for (let i = 0; i < count; i++) {
    await inPage(app, 'window.__tabFrom = document.activeElement')
    await app.driver.actions().sendKeys(Key.TAB).perform()
    await until(
      app,
      `Tab ${i + 1} moves the focus`,
      'return document.activeElement !== window.__tabFrom',
    )
    await painted(app)
    stops.push(await inPage(app, FOCUSED))
  }
  return stops
}

/**
 * Types `text` over the field `css`, again if the field does not hold it: keys typed while the page
 * selects a newly focused field's text can be lost.
 */
async function fill(app, css, text) {
  for (let tries = 0; tries < 3; tries++) {
    await app.typeInto(css, text)
    if ((await inPage(app, 'return document.querySelector(arguments[0]).value', css)) === text)
      return
  }
  assert.fail(`${css} would not take ${JSON.stringify(text)}`)
}

/** Rows' title and second line of the list `test`. */
function rowsOf(app, test) {
  return inPage(
    app,
    `return [...document.querySelectorAll('[data-test=${test}] .v-list-item')].map((r) =>
      [r.querySelector('.v-list-item-title'), r.querySelector('.v-list-item-subtitle')]
        .map((line) => line?.textContent.trim() ?? '').join(' | '))`,
  )
}

function auditEntries() {
  const types = ['receive', 'lot.update', 'lot.delete', 'schedule.create', 'audit.unknown']
  return Array.from({ length: 120 }, (_, i) => ({
    id: 1000 - i,
    created_at: new Date(Date.UTC(2026, 4, 13, 8, 0) - i * 3_600_000).toISOString(),
    event_type: types[i % types.length],
    summary: i === 0 ? '<b>Lot 12</b> received' : `Entry ${i + 1}`,
    brovika_connection_id: i % 2 === 0 ? 3 : null,
    brovika_connection_label: i % 4 === 0 ? 'Roaster PC' : null,
  }))
}

describe('a plant manager in Preferences', () => {
  const shared = sharedApp()
  let tenant
  before(async () => {
    tenant = await startStubTenant({ fixtures: { 'audit-log': auditEntries() } })
  })
  after(() => tenant?.close())

  test('a roaster added in pounds is stored in kilograms, archived and restored', async () => {
    const { app } = shared
    await app.confirmBetaNotice()
    await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]')
    await inPage(app, "return e2e.useUnits().setWeightUnit('imperial').then(() => null)")
    await openPreferences(app, 'machines')
    await app.shown('[data-test=machine-empty]')
    await bothThemes(app, 'machines-empty')

    await app.click('[data-test=machine-add]')
    await until(app, 'the name field has the focus', `${FOCUSED} === 'machine-name'`)
    // Save stays out of the order, disabled, until the form has a name.
    assert.deepEqual(await tabStops(app, 17), [
      'machine-make',
      'machine-model',
      'machine-capacity_kg',
      'machine-drum_speed_rpm',
      'machine-optimal_capacity_kg',
      'value:gas',
      'value:electric',
      'value:wood',
      'value:dual',
      'value:induction',
      'machine-min_batch_size_kg',
      'machine-max_batch_size_kg',
      'machine-avg_roast_duration_minutes',
      'machine-warmup_time_minutes',
      'machine-cooldown_minutes',
      'machine-notes',
      'machine-active',
    ])
    await fill(app, '[data-test=machine-name] input', 'Roaster One')
    await fill(app, '[data-test=machine-make] input', 'Diedrich')
    await fill(app, '[data-test=machine-capacity_kg] input', '13')
    await app.click('[data-test=machine-fuel] [data-value=gas]')
    await bothThemes(app, 'machines-form')
    await app.click('[data-test=machine-save]')
    await app.shown('[data-test=machine-list]')

    const [stored] = await storedMachines(app)
    assert.equal(stored.capacity_kg, 13 * LB)
    assert.equal(stored.fuel_type, 'gas')
    assert.deepEqual(await rowsOf(app, 'machine-list'), ['Roaster One | Diedrich · 5.8967 kg'])

    await app.click('[data-test=machine-list] .v-list-item')
    assert.equal(
      await inPage(
        app,
        "return document.querySelector('[data-test=machine-capacity_kg] input').value",
      ),
      '13',
    )
    await app.click('[data-test=machine-archive]')
    await app.shown('[data-test=machine-archived]')
    await bothThemes(app, 'machines-archived')
    assert.equal((await storedMachines(app))[0].archived_at > 0, true)
    await app.click(`[data-test=machine-restore-${stored.uuid}]`)
    await app.shown('[data-test=machine-list]')
    assert.equal((await storedMachines(app))[0].archived_at, null)
    assert.equal((await storedMachines(app))[0].capacity_kg, 13 * LB)
  })

  test('a member added offline is pending, then invited once signed in', async () => {
    const { app } = shared
    await openPreferences(app, 'team')
    await app.click('[data-test=team-add]')
    await until(app, 'the name field has the focus', `${FOCUSED} === 'team-name'`)
    assert.deepEqual(await tabStops(app, 1), ['team-email'])
    await fill(app, '[data-test=team-name] input', 'Ana Roaster')
    await fill(app, '[data-test=team-email] input', 'ana@example.invalid')
    await app.click('[data-test=team-save]')
    try {
      await app.shown('[data-member="ana@example.invalid"] [data-mark=pending]', '·')
    } catch (e) {
      await screenshot(app, 'debug-team')
      throw new Error(
        e.message +
          ' ' +
          (await inPage(app, "return document.querySelector('[data-pane=team]')?.innerText")),
      )
    }
    await bothThemes(app, 'team-offline')

    await openPreferences(app, 'cloud')
    await bothThemes(app, 'cloud-offline')
    await app.click('[data-test=cloud-connect]')
    await app.shown('[data-test=sign-in]')
    await fill(app, '[data-test=connection-string] input', tenant.connectionString())
    await app.click('[data-test=connect]')
    await app.shown('[data-test=page-title]')

    const created = await tenant.waitForRequest({ method: 'POST', path: '/api/bridge/team' })
    assert.deepEqual(
      { name: created.body.name, email: created.body.email },
      { name: 'Ana Roaster', email: 'ana@example.invalid' },
    )
    await openPreferences(app, 'team')
    await until(
      app,
      'the pending mark goes',
      `return !!document.querySelector('[data-member="ana@example.invalid"]') &&
        !document.querySelector('[data-member="ana@example.invalid"] [data-mark]')`,
    )
  })

  test('a member is edited and suspended in the cloud', async () => {
    const { app } = shared
    // The tenant's own member, sent with no suspension time, is an active one.
    await app.click('[data-member="ada@example.invalid"]')
    await until(app, 'the name field has the focus', `${FOCUSED} === 'team-name'`)
    const stops = await tabStops(app, 2)
    const html = await inPage(app, 'return document.activeElement.outerHTML.slice(0, 300)')
    assert.deepEqual(stops, ['team-email', 'team-suspend'], html)
    await fill(app, '[data-test=team-name] input', 'Ada Brenner-Roth')
    await app.click('[data-test=team-save]')
    const patched = await tenant.waitForRequest({ method: 'PATCH', path: '/api/bridge/team/7' })
    assert.deepEqual(patched.body, { name: 'Ada Brenner-Roth', email: 'ada@example.invalid' })
    await app.shown('[data-test=team-list]')
    await bothThemes(app, 'team-connected')

    await app.click('[data-member="ada@example.invalid"]')
    await app.click('[data-test=team-suspend]')
    await tenant.waitForRequest({ method: 'DELETE', path: '/api/bridge/team/7' })
    await app.shown('[data-test=team-suspended] [data-member="ada@example.invalid"]')
    await bothThemes(app, 'team-suspended')
  })

  test('the cloud section names the tenant and its host', async () => {
    const { app } = shared
    await openPreferences(app, 'cloud')
    assert.equal(await app.shown('[data-test=cloud-tenant]'), tenant.fixtures.tenant.name)
    assert.equal(await app.shown('[data-test=cloud-host]'), tenant.host)
    await bothThemes(app, 'cloud-connected')
  })

  test('the audit log pages through 120 entries, filters by type and names the source', async () => {
    const { app } = shared
    const asked = tenant.requests.length
    await openPreferences(app, 'audit')
    await until(
      app,
      'the first page is listed',
      "return document.querySelectorAll('[data-test=audit-table] tbody tr').length === 50",
    )
    assert.equal(
      await inPage(app, "return document.querySelectorAll('[data-test=audit-pages] li').length"),
      5,
    )
    const cells = (column) =>
      inPage(
        app,
        `return [...document.querySelectorAll('[data-col=${column}]')].map((c) => c.textContent.trim())`,
      )
    const sources = await cells('source')
    assert.deepEqual(sources.slice(0, 4), ['Roaster PC', 'Web', 'Brovika', 'Web'])
    assert.equal((await cells('details'))[0], '<b>Lot 12</b> received')
    assert.equal((await cells('event')).slice(0, 5).at(-1), 'audit.unknown')
    await bothThemes(app, 'audit')
    await inPage(app, "document.querySelector('[data-test=audit-refresh]').focus()")
    assert.deepEqual(await tabStops(app, 4), [
      'v-pagination-item',
      'v-pagination-item',
      'v-pagination-item',
      'v-pagination-next',
    ])

    await app.click('[data-test=audit-pages] button[aria-label$="3"]')
    await until(
      app,
      'page 3 is listed',
      "return document.querySelectorAll('[data-test=audit-table] tbody tr').length === 20",
    )
    await inPage(app, "document.querySelector('[data-test=audit-filter-box]').scrollIntoView()")
    await app.click('[data-test=audit-filter-box] .v-field')
    await until(
      app,
      'the type menu offers "Lot deleted"',
      `const item = [...document.querySelectorAll('.v-overlay--active .v-list-item')]
        .find((i) => i.textContent.trim() === 'Lot deleted');
      item?.click();
      return !!item`,
    )
    await until(
      app,
      'only deleted lots are listed',
      `return [...document.querySelectorAll('[data-col=event]')]
        .every((c) => c.textContent.trim() === 'Lot deleted') &&
        document.querySelectorAll('[data-col=event]').length === 24`,
    )
    const audits = tenant.requests
      .slice(asked)
      .filter((r) => r.method === 'GET' && r.path === '/api/bridge/audit-log')
      .map((r) => r.query)
    assert.deepEqual(audits, [
      { page: '1', per_page: '50' },
      { page: '3', per_page: '50' },
      { page: '1', per_page: '50', event_type: 'lot.delete' },
    ])
  })

  test('every control of the four sections is reached with Tab', async () => {
    const { app } = shared
    const wanted = {
      machines: ['machine-add', 'machine'],
      team: ['team-add', 'member:ana@example.invalid', 'team-suspended'],
      cloud: ['cloud-disconnect'],
      // The page control is walked in the audit log's own test, while there are pages.
      audit: ['audit-filter', 'audit-refresh'],
    }
    for (const [section, controls] of Object.entries(wanted)) {
      await openPreferences(app, section)
      await inPage(app, `document.querySelector('[data-section=${section}]').focus()`)
      const stops = await tabStops(app, 16)
      for (const control of controls)
        assert.ok(stops.includes(control), `${control} not reached in ${section}: ${stops}`)
    }
  })

  test('"Disconnect" asks, then lands on the sign-in screen', async () => {
    const { app } = shared
    await openPreferences(app, 'cloud')
    await app.click('[data-test=cloud-disconnect]')
    await app.shown('[data-test=cloud-confirm]')
    await settled(app)
    await bothThemes(app, 'cloud-confirm')
    await app.click('[data-test=cloud-confirm-disconnect]')
    await app.shown('[data-test=sign-in]')
    await until(
      app,
      'Preferences closes',
      "return document.querySelector('[data-test=preferences-dialog]') === null",
    )
    assert.deepEqual(await app.invoke('settings_get', { key: 'connection.mode' }), {
      ok: true,
      value: '',
    })
  })
})
