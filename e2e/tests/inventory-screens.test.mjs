// A plant manager's walk through the inventory screens in the real window against the stub tenant
// (its realtime socket on 127.0.0.1:8080, so the lock is held): offline first, then connected,
// through green coffees, lots, the marketplace and a tenant's change notice; then each screen by
// keyboard. With BROVIKA_E2E_SCREENSHOTS set, each screen and dialog is shot light and dark.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { Key } from 'selenium-webdriver'
import { PATIENCE_MS, sharedApp } from '../support/harness.mjs'
import { goTo, inPage, setLocale, setTheme, settled, until } from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

async function shoot(app, name) {
  const dir = process.env.BROVIKA_E2E_SCREENSHOTS
  if (!dir) return
  await fsp.mkdir(dir, { recursive: true })
  for (const theme of ['light', 'dark']) {
    await setTheme(app, theme)
    const file = path.join(dir, `inventory-${name}-${theme}.png`)
    await fsp.writeFile(file, await app.driver.takeScreenshot(), 'base64')
  }
}

/** The text of each cell of the rows `css`, row by row. */
function table(app, css) {
  return inPage(
    app,
    `return [...document.querySelectorAll(arguments[0])].map((tr) =>
       [...tr.querySelectorAll('td')].map((td) => td.textContent.trim()))`,
    css,
  )
}

async function rowsBecome(app, css, accepts, what) {
  let last
  try {
    await app.driver.wait(async () => accepts((last = await table(app, css))), PATIENCE_MS)
  } catch {
    assert.fail(`${what}; last seen: ${JSON.stringify(last)}`)
  }
  return last
}

/** Clicks the first row `css` whose text holds `text`, on a cell that opens it. */
async function clickRow(app, css, text) {
  await until(
    app,
    `a row ${css} with ${text}`,
    `return [...document.querySelectorAll(arguments[0])].some((r) => r.textContent.includes(arguments[1]))`,
    css,
    text,
  )
  await inPage(
    app,
    `[...document.querySelectorAll(arguments[0])].find((r) => r.textContent.includes(arguments[1]))
       .querySelector('td').click(); return null`,
    css,
    text,
  )
  await settled(app)
}

/** Opens the picker `css` and chooses its option `title`. */
async function pick(app, css, title) {
  await app.click(`${css} .v-field`)
  await until(
    app,
    `the option ${title}`,
    `return [...document.querySelectorAll('.v-overlay--active .v-list-item')].some((i) => i.textContent.includes(arguments[0]))`,
    title,
  )
  await inPage(
    app,
    `[...document.querySelectorAll('.v-overlay--active .v-list-item')]
       .find((i) => i.textContent.includes(arguments[0])).click(); return null`,
    title,
  )
  await settled(app)
}

const gone = (app, test) =>
  until(app, `${test} closes`, `return !document.querySelector('[data-test=${test}]')`)

describe('the inventory screens, offline and then connected', () => {
  let tenant
  const shared = sharedApp()
  before(async () => {
    tenant = await startStubTenant({
      realtime: true,
      fixtures: { tenant: { name: 'Rösterei Süd', language: 'en' } },
    })
    const { app } = shared
    await app.pageReady()
    await app.confirmBetaNotice()
    await setLocale(app, 'en-GB')
    await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]')
  })
  after(() => tenant?.close())

  test('offline: a supplier made in the add-bean dialog, a coffee coded " egsh ", 12.5 kg received', async () => {
    const { app } = shared
    await goTo(app, 'green-beans')
    await app.shown('[data-test=beans-empty]', 'No bean varieties yet. Add one to get started.')
    await shoot(app, 'green-beans-empty')

    await app.click('[data-test=beans-add]')
    await app.typeInto('[data-test=bean-name] input', 'Kiambu AA')
    await app.typeInto('[data-test=bean-code] input', ' egsh ')
    await app.typeInto('[data-test=bean-country] input', 'Kenya')
    await pick(app, '[data-test=bean-process]', 'Natural')
    await shoot(app, 'add-bean')
    await app.click('[data-test=bean-new-supplier]')
    await app.typeInto('[data-test=supplier-name] input', 'Wanjiru Kamau')
    await app.typeInto('[data-test=supplier-company] input', 'Kiambu Growers')
    await shoot(app, 'add-supplier')
    await app.click('[data-test=supplier-submit]')
    await gone(app, 'supplier-dialog')
    assert.equal(
      await app.shown('[data-test=bean-supplier] .v-autocomplete__selection'),
      'Kiambu Growers',
    )
    await app.click('[data-test=add-bean-submit]')
    await gone(app, 'add-bean-dialog')

    const [bean] = await app.call('inventory_beans_list')
    const [supplier] = await app.call('inventory_suppliers_list')
    assert.deepEqual(
      JSON.parse(bean.data),
      {
        name: 'Kiambu AA',
        country: 'Kenya',
        process: 'Natural',
        supplier_contact_id: null,
        brovika_local_supplier_uuid: supplier.local_uuid,
        archived_at: null,
        batch_prefix: 'EGSH',
      },
      'empty fields are left out of a new coffee',
    )
    assert.deepEqual(await table(app, '[data-test=beans-row]'), [
      ['Kiambu AA', 'Kenya', 'Natural', '—', 'Kiambu Growers', '0', '—'],
    ])

    await goTo(app, 'inventory')
    await app.click('[data-test=inventory-receive]')
    await app.shown('[data-test=receive-offline]')
    await pick(app, '[data-test=receive-bean]', 'Kiambu AA')
    await app.typeInto('[data-test=receive-weight] input', '12.5')
    await app.typeInto('[data-test=receive-lot-number] input', 'KA-1')
    await shoot(app, 'receive')
    await app.click('[data-test=receive-submit]')
    await gone(app, 'receive-dialog')
    const [row] = await rowsBecome(app, '[data-test=inventory-row]', (r) => r.length === 1, 'lot')
    assert.deepEqual(row.slice(0, 5), ['Kiambu AA', 'Kenya', 'Natural', 'Kiambu Growers', 'KA-1'])
    assert.ok(row.includes('12.5 kg') && row.includes('Pending sync') && row.includes('Discard'))
    await shoot(app, 'inventory-offline')
  })

  test('"Reconnect" in the sell dialog opens Cloud; connecting and syncing the data syncs the lot', async () => {
    const { app } = shared
    await app.click('[data-test=inventory-sell]')
    await app.shown('[data-test=market-connect-prompt]')
    await shoot(app, 'sell-offline')
    await app.click('[data-test=market-connect]')
    await app.shown('[data-test=cloud-section]')
    await gone(app, 'sell-dialog')
    await shoot(app, 'preferences-cloud')

    await app.click('[data-test=cloud-connect]')
    await app.typeInto('[data-test=connection-string] input', tenant.connectionString())
    await app.click('[data-test=connect]')
    await app.click('[data-test=reconcile-sync]')
    await app.shown('[data-test=reconcile-message]')
    await app.click('[data-test=reconcile-continue]')
    await app.shown('[data-test=page-title]')

    await goTo(app, 'inventory')
    await rowsBecome(
      app,
      '[data-test=inventory-row]',
      (r) => r.some((cells) => cells[4] === 'KA-1' && cells.includes('Synced')),
      'the lot turns Synced',
    )
    await goTo(app, 'green-beans')
    const beans = await rowsBecome(
      app,
      '[data-test=beans-row]',
      (r) => r.some((cells) => cells[0] === 'Kiambu AA' && cells[6] === '12.5 kg'),
      'Green Beans shows the lot',
    )
    assert.deepEqual(beans.find((cells) => cells[0] === 'Kiambu AA').slice(4, 6), [
      'Kiambu Growers',
      '1',
    ])
    await shoot(app, 'green-beans')
    await clickRow(app, '[data-test=beans-row]', 'Kiambu AA')
    await app.shown('[data-test=bean-lot]')
    await shoot(app, 'bean-detail')
    await app.click('[data-test=bean-edit]')
    // The coffee names its supplier by local uuid; the supplier has a cloud id by now.
    assert.equal(
      await app.shown('[data-test=bean-supplier] .v-autocomplete__selection'),
      'Kiambu Growers',
    )
    await shoot(app, 'bean-edit')
    await app.click('[data-test=bean-discard]')
    await app.click('[data-test=bean-close]')
    await gone(app, 'bean-dialog')
  })

  test('a lower-case process filters; 2 kg written off and the lot number edited reach the tenant', async () => {
    const { app } = shared
    await goTo(app, 'inventory')
    await app.typeInto('[data-test=inventory-search] input', 'natural')
    const found = await rowsBecome(app, '[data-test=inventory-row]', (r) => r.length === 1, 'one')
    assert.equal(found[0][0], 'Kiambu AA')
    await shoot(app, 'inventory-filtered')
    await app.click('[data-test=inventory-clear]')

    await clickRow(app, '[data-test=inventory-row]', 'KA-1')
    await shoot(app, 'lot')
    const lotId = (await app.call('inventory_dry_inventory_list')).find((l) =>
      l.data.includes('KA-1'),
    ).id
    await app.click('[data-test=lot-writeoff-open]')
    await app.typeInto('[data-test=writeoff-kg] input', '2')
    await shoot(app, 'writeoff')
    await app.click('[data-test=writeoff-submit]')
    await gone(app, 'writeoff-dialog')
    const writeoff = await tenant.waitForRequest(
      { method: 'POST', path: `/api/bridge/inventory/lots/${lotId}/writeoff` },
      { timeoutMs: PATIENCE_MS },
    )
    assert.equal(writeoff.body.weight_grams, 2000)
    await app.shown('[data-test=lot-on-hand]', '10.50 kg')

    await app.typeInto('[data-test=lot-number] input', 'KA-2')
    await app.click('[data-test=lot-save]')
    const update = await tenant.waitForRequest(
      { method: 'PATCH', path: `/api/bridge/inventory/lots/${lotId}` },
      { timeoutMs: PATIENCE_MS },
    )
    assert.equal(update.body.lot_number, 'KA-2')
    await app.click('[data-test=lot-dialog] button[aria-label=Close]')
    await gone(app, 'lot-dialog')
    const [cells] = await rowsBecome(
      app,
      '[data-test=inventory-row]',
      (r) => r.some((c) => c[4] === 'KA-2' && c.includes('10.5 kg')),
      'the row shows the edit and the weight',
    ).then((r) => r.filter((c) => c[4] === 'KA-2'))
    assert.equal(cells[0], 'Kiambu AA')
  })

  test('the lot listed for sale shows in the market section and is withdrawn', async () => {
    const { app } = shared
    const lotId = (await app.call('inventory_dry_inventory_list')).find((l) =>
      l.data.includes('KA-2'),
    ).id
    await inPage(
      app,
      `[...document.querySelectorAll('[data-test=inventory-row]')].find((r) => r.textContent.includes('KA-2'))
         .querySelector('[data-test=inventory-sell]').click(); return null`,
    )
    await app.shown('[data-test=sell-dialog]')
    await app.typeInto('[data-test=sell-price] input', '8.5')
    await shoot(app, 'sell')
    await app.click('[data-test=sell-submit]')
    await app.shown('[data-test=sell-success]')
    const listing = await tenant.waitForRequest(
      { method: 'POST', path: '/api/bridge/marketplace/list' },
      { timeoutMs: PATIENCE_MS },
    )
    assert.deepEqual(
      {
        id: listing.body.dry_inventory_id,
        kg: listing.body.weight_kg,
        price: listing.body.price_per_kg,
      },
      { id: lotId, kg: 10, price: 8.5 },
    )
    await app.click('[data-test=sell-close]')
    await gone(app, 'sell-dialog')

    await rowsBecome(app, '[data-test=in-market-row]', (r) => r.length === 1, 'in the market')
    await shoot(app, 'in-market')
    await app.click('[data-test=in-market-withdraw]')
    const own = tenant.fixtures['marketplace/my-listings']
    await tenant.waitForRequest(
      { method: 'POST', path: /^\/api\/bridge\/marketplace\/withdraw\// },
      { timeoutMs: PATIENCE_MS },
    )
    assert.deepEqual(own, [])
    await until(
      app,
      'the section goes',
      "return !document.querySelector('[data-test=in-market-row]')",
    )
  })

  test('Buy Green: filtered, 4 kg ordered', async () => {
    const { app } = shared
    await goTo(app, 'buy-green')
    await rowsBecome(app, '[data-test=buy-green-row]', (r) => r.length === 3, 'the market')
    await app.typeInto('[data-test=buy-green-search] input', 'sidama')
    const rows = await rowsBecome(app, '[data-test=buy-green-row]', (r) => r.length === 1, 'one')
    assert.equal(rows[0][0], 'Sidama Bensa')
    await shoot(app, 'buy-green')
    await app.click('[data-test=buy-green-procure]')
    await app.typeInto('[data-test=procure-weight] input', '4')
    await shoot(app, 'procure')
    await app.click('[data-test=procure-submit]')
    await app.shown('[data-test=procure-success]')
    const order = await tenant.waitForRequest(
      { method: 'POST', path: '/api/bridge/marketplace/order' },
      { timeoutMs: PATIENCE_MS },
    )
    assert.deepEqual(
      { listing: order.body.listing_id, kg: order.body.weight_kg },
      { listing: 601, kg: 4 },
    )
    assert.deepEqual(
      tenant.fixtures['marketplace/orders'].map((o) => [o.listing_id, o.weight_kg]),
      [[601, 4]],
    )
    await app.click('[data-test=procure-close]')
    await gone(app, 'procure-dialog')
  })

  test('a lot the tenant adds and announces shows in the table', async () => {
    const { app } = shared
    await goTo(app, 'inventory')
    await tenant.waitForSubscription()
    tenant.fixtures.greens.push({
      lot_id: 900,
      bean_id: 2,
      lot_number: 'HF-25-01',
      warehouse_location_id: 4,
      available_kg: 30,
      mirror_local_uuid: null,
    })
    tenant.pushTableChange('ext_kalvetra_dry_inventory', 'created')
    const rows = await rowsBecome(
      app,
      '[data-test=inventory-row]',
      (r) => r.some((c) => c[4] === 'HF-25-01'),
      'the announced lot',
    )
    const added = rows.find((c) => c[4] === 'HF-25-01')
    assert.deepEqual(added.slice(0, 3), ['Huila Finca El Mirador', 'Colombia', 'honey'])
    assert.ok(added.includes('30.0 kg') && added.includes('Synced'))
    await shoot(app, 'inventory')
  })

  test('by keyboard: Tab reaches the filters, the buttons and the rows; Enter opens a row', async () => {
    const { app } = shared
    const focused = () =>
      inPage(
        app,
        `const a = document.activeElement;
         return a?.closest('[data-test]')?.getAttribute('data-test') ?? a?.tagName ?? null`,
      )
    for (const [destination, search, stops, row, dialog] of [
      [
        'inventory',
        'inventory-search',
        ['inventory-filter-country', 'inventory-filter-locationName', 'inventory-receive'],
        'inventory-row',
        'lot-dialog',
      ],
      [
        'green-beans',
        'beans-search',
        ['beans-filter-country', 'beans-filter-supplierName', 'beans-add'],
        'beans-row',
        'bean-dialog',
      ],
      [
        'buy-green',
        'buy-green-search',
        ['buy-green-filter-origin', 'buy-green-refresh'],
        'buy-green-row',
        'procure-dialog',
      ],
    ]) {
      await goTo(app, destination)
      await app.click(`[data-test=${search}] input`)
      const seen = []
      for (let i = 0; i < 40 && seen.at(-1) !== row; i++) {
        await app.driver.actions().sendKeys(Key.TAB).perform()
        seen.push(await focused())
      }
      for (const stop of [...stops, row])
        assert.ok(
          seen.includes(stop),
          `${destination}: Tab reaches ${stop}; went ${seen.join(' → ')}`,
        )
      await app.driver.actions().sendKeys(Key.ENTER).perform()
      await app.shown(`[data-test=${dialog}]`)
      await settled(app)
      await app.driver.actions().sendKeys(Key.ESCAPE).perform()
      await gone(app, dialog)
    }
  })
})
