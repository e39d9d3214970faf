import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createFakeInventory } from '../testing/fakeInventory'
import type { FakeInventory } from '../testing/fakeInventory'
import { installFakeTenant } from '../testing/fakeTenant'
import type { FakeTenant } from '../testing/fakeTenant'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import BuyGreenView from './BuyGreenView.vue'
import InMarketSection from './InMarketSection.vue'
import InventoryView from './InventoryView.vue'
import { filterMarket, marketFilterOptions } from './market'
import type { MarketListing, OwnListing } from './market'
import type { InventoryRow, LotData } from './rows'
import SellGreenDialog from './SellGreenDialog.vue'

// The realtime registrations as the components make them, so a test can send notices and see
// what is left registered.
const realtime = vi.hoisted(() => ({
  tables: new Map<string, Set<(table: string) => void>>(),
  reconnects: new Set<() => void>(),
}))
vi.mock('../cloud/useRealtime', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../cloud/useRealtime')>()),
  useRealtime: () => ({
    onScheduleChanged: () => () => undefined,
    onTableChanged(table: string, callback: (table: string) => void) {
      const set = realtime.tables.get(table) ?? new Set()
      realtime.tables.set(table, set)
      set.add(callback)
      return () => set.delete(callback)
    },
    onReconnect(callback: () => void) {
      realtime.reconnects.add(callback)
      return () => realtime.reconnects.delete(callback)
    },
  }),
}))

const HOST = 'roastery.example'
const TOKEN = 'kalvetra_Token123'
const MY_LISTINGS = '/api/bridge/marketplace/my-listings'
const LISTINGS = '/api/bridge/marketplace/listings'

type Mode = 'connected' | 'offline' | 'auth'

let tenant: FakeTenant
beforeEach(() => {
  vi.spyOn(console, 'info').mockImplementation(() => undefined)
  realtime.tables.clear()
  realtime.reconnects.clear()
  tenant = installFakeTenant()
})
afterEach(() => {
  unmountAll()
  vi.restoreAllMocks()
})

/** The page in a connection mode: offline keeps the host and token of an earlier link. */
function mount(
  component: Parameters<typeof mountWithPage>[0],
  mode: Mode,
  {
    props = {},
    db = createFakeInventory(),
  }: { props?: Record<string, unknown>; db?: FakeInventory } = {},
) {
  const settings: Record<string, string> =
    mode === 'auth' ? {} : { 'connection.mode': mode, 'connection.host': HOST }
  return mountWithPage(component, {
    mirror: settings,
    props,
    shell: {
      settings,
      secrets: mode === 'auth' ? {} : { 'cloud.token': TOKEN },
      commands: db.commands,
    },
  })
}

function answer(path: string, body: unknown) {
  tenant.on('GET', path, { status: 200, json: body })
}

const gets = (path: string) => tenant.requests.filter((r) => r.method === 'GET' && r.path === path)
const posts = () => tenant.requests.filter((r) => r.method === 'POST')
const cells = (row: Element) => [...row.querySelectorAll('td')].map((td) => td.textContent.trim())
const rows = (name: string) => [...document.querySelectorAll(`[data-test="${name}"]`)]
const shows = (selector: string) => document.querySelector(selector) !== null

async function typeInto(selector: string, value: string) {
  const input = $(selector).querySelector('input, textarea') as HTMLInputElement
  input.value = value
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

async function click(element: Element) {
  ;(element as HTMLElement).click()
  await flushPromises()
}

function lotRow(id: number | null, data: LotData): InventoryRow<LotData> {
  return {
    local_uuid: 'lot-1',
    id,
    data,
    sync_status: id === null ? 'pending_push' : 'synced',
    created_at: 1,
    updated_at: 1,
    deleted_at: null,
  }
}

function beans(): FakeInventory {
  const db = createFakeInventory()
  db.addRow('beans', { id: 3, data: { name: 'Kochere', country: 'Ethiopia' } })
  return db
}

describe('SellGreenDialog', () => {
  it.each([
    // typed kg, may list
    ['12.7', true],
    ['12.701', true],
    ['12.702', false],
    ['0', false],
  ])('of a lot with 12.7 kg on hand proposes 12 kg; %s kg may be listed: %s', async (kg, ok) => {
    const lot = lotRow(41, { bean_id: 3, lot_number: 'K-7', weight_balance: 12700 })
    await mount(SellGreenDialog, 'connected', { props: { lot }, db: beans() })
    expect($('[data-test="sell-dialog"] .v-card-title').textContent.trim()).toBe('Kochere')
    expect($('[data-test="sell-on-hand"]').textContent.trim()).toBe('Lot K-7 · 12.7 kg on hand')
    expect(($('[data-test="sell-weight"] input') as HTMLInputElement).value).toBe('12')

    await typeInto('[data-test="sell-weight"]', kg)
    await typeInto('[data-test="sell-price"]', '8.5')
    const submit = $('[data-test="sell-submit"]') as HTMLButtonElement
    expect(submit.disabled).toBe(!ok)
    const refused = document.body.textContent.includes('You can only list up to 12.7 kg')
    expect(refused).toBe(kg === '12.702')
    if (!ok) return
    await click(submit)
    expect(posts().map((r) => [r.path, r.body])).toEqual([
      [
        '/api/bridge/marketplace/list',
        {
          dry_inventory_id: 41,
          weight_kg: Number(kg),
          price_per_kg: 8.5,
          available_from: null,
          notes: null,
        },
      ],
    ])
    expect(shows('[data-test="sell-success"]')).toBe(true)
    expect(shows('[data-test="sell-weight"]')).toBe(false)
  })

  it('shows the bare error code of a failing listing and keeps the form', async () => {
    tenant.on('POST', '/api/bridge/marketplace/list', { status: 422, json: { message: 'no' } })
    const lot = lotRow(41, { bean_id: 3, weight_balance: 5000 })
    await mount(SellGreenDialog, 'connected', { props: { lot }, db: beans() })
    await typeInto('[data-test="sell-price"]', '7')
    await click($('[data-test="sell-submit"]'))
    expect($('[data-test="sell-error"]').textContent.trim()).toBe('server_error')
    expect(($('[data-test="sell-submit"]') as HTMLButtonElement).disabled).toBe(false)
  })

  it.each([
    // mode, lot id, what the dialog shows instead of its form
    ['connected', null, 'sell-not-synced'],
    ['auth', 41, 'market-connect-prompt'],
    ['offline', 41, 'market-connect-prompt'],
    ['offline', null, 'market-connect-prompt'],
  ] as const)('%s, a lot with cloud id %s: only %s', async (mode, id, shown) => {
    const lot = lotRow(id, { bean_id: 3, weight_balance: 5000 })
    await mount(SellGreenDialog, mode, { props: { lot }, db: beans() })
    expect(shows(`[data-test="${shown}"]`)).toBe(true)
    expect(shows('[data-test="sell-weight"]')).toBe(false)
    expect(shows('[data-test="sell-submit"]')).toBe(false)
    expect(posts()).toEqual([])
  })
})

describe('the connection prompts', () => {
  it('Sell on the inventory screen opens the dialog, whose Reconnect opens the cloud preferences and closes it', async () => {
    const db = beans()
    db.addRow('dry_inventory', { id: 41, data: { bean_id: 3, weight_balance: 5000 } })
    await mount(InventoryView, 'offline', { db })
    const asked = vi.fn()
    window.addEventListener('brovika:open-cloud-prefs', asked)
    try {
      await click($('[data-test="inventory-sell"]'))
      expect(shows('[data-test="lot-dialog"]')).toBe(false)
      expect($('[data-test="market-connect-prompt"]').textContent).toContain(
        "You're in offline mode. Reconnect to Kalvetra to list this lot.",
      )
      await click($('[data-test="market-connect"]'))
      expect(asked).toHaveBeenCalledTimes(1)
      expect(shows('.v-overlay--active [data-test="sell-dialog"]')).toBe(false)
    } finally {
      window.removeEventListener('brovika:open-cloud-prefs', asked)
    }
  })
})

describe('InMarketSection', () => {
  it('reads the reply’s own listings and shows each listing’s available weight by its rule', async () => {
    const own: OwnListing[] = [
      { id: 1, bean_name: 'Kochere', weight_available_grams: 5000, weight_sold_grams: 9000 },
      {
        id: 2,
        bean_snapshot: { name: 'Huila' },
        weight_listed_grams: 10000,
        weight_sold_grams: 4000,
        price_per_kg: 7.5,
        available_from: '2026-05-01',
      },
      { id: 3, weight_listed_grams: 1000, weight_sold_grams: 3000 },
    ]
    answer(MY_LISTINGS, { listings: own, data: [{ id: 9, bean_name: 'Not mine' }] })
    await mount(InMarketSection, 'connected')
    expect(rows('in-market-row').map(cells)).toEqual([
      ['Kochere', '5.0 kg', '—/kg', 'Available now', '9.0 kg', 'Withdraw'],
      ['Huila', '6.0 kg', '7.50/kg', '2026-05-01', '4.0 kg', 'Withdraw'],
      ['—', '0.0 kg', '—/kg', 'Available now', '3.0 kg', 'Withdraw'],
    ])
    expect($('[data-test="in-market-count"]').textContent.trim()).toBe('3')
  })

  it('withdrawing the only listing hides the section without a refetch; a double click withdraws once', async () => {
    answer(MY_LISTINGS, { listings: [{ id: 7, bean_name: 'Kochere' }] })
    const held = tenant.hold('POST', /withdraw/)
    await mount(InMarketSection, 'connected')
    const withdraw = $('[data-test="in-market-withdraw"]')
    withdraw.click()
    withdraw.click()
    await held.arrived
    await flushPromises()
    expect((withdraw as HTMLButtonElement).disabled).toBe(true)
    held.release()
    await flushPromises()
    expect(posts().map((r) => r.path)).toEqual(['/api/bridge/marketplace/withdraw/7'])
    expect(shows('[data-test="in-market"]')).toBe(false)
    expect(gets(MY_LISTINGS)).toHaveLength(1)
  })

  it('sends a listing id as one path segment', async () => {
    answer(MY_LISTINGS, { listings: [{ id: '7/../team', bean_name: 'Kochere' }] })
    await mount(InMarketSection, 'connected')
    await click($('[data-test="in-market-withdraw"]'))
    expect(posts().map((r) => r.path)).toEqual(['/api/bridge/marketplace/withdraw/7%2F..%2Fteam'])
  })

  it('a failing withdrawal keeps the listing and shows the banner', async () => {
    answer(MY_LISTINGS, { listings: [{ id: 7, bean_name: 'Kochere' }] })
    tenant.on('POST', /withdraw/, { status: 500, text: 'down' })
    await mount(InMarketSection, 'connected')
    await click($('[data-test="in-market-withdraw"]'))
    expect(rows('in-market-row')).toHaveLength(1)
    expect($('[data-test="in-market-error"]').textContent.trim()).toBe(
      "Couldn't load your listings. Try again.",
    )
  })
})

describe('the market lists', () => {
  it.each([
    // name, component, mode, path fetched when shown (or none), strip shown
    ['the in-market section', InMarketSection, 'connected', MY_LISTINGS, null],
    ['the in-market section', InMarketSection, 'offline', null, 'in-market-offline'],
    ['the marketplace', BuyGreenView, 'connected', LISTINGS, null],
    ['the marketplace', BuyGreenView, 'offline', LISTINGS, 'buy-green-not-paired'],
  ] as const)('%s in %s mode fetches %s and shows %s', async (_, component, mode, path, strip) => {
    answer(MY_LISTINGS, { listings: [] })
    answer(LISTINGS, { listings: [] })
    await mount(component, mode)
    const fetched = tenant.requests.map((r) => r.path).filter((p) => p.includes('marketplace'))
    expect(fetched).toEqual(path ? [path] : [])
    if (strip) expect(shows(`[data-test="${strip}"]`)).toBe(true)
  })

  it.each([
    ['the in-market section', InMarketSection, MY_LISTINGS],
    ['the marketplace', BuyGreenView, LISTINGS],
  ] as const)(
    '%s refetches on a market notice and on reconnect, and unregisters both when removed',
    async (_, component, path) => {
      const { wrapper } = await mount(component, 'connected')
      const notices = realtime.tables.get('kalvetra_market_coffee')
      expect(notices?.size).toBe(1)
      expect(realtime.reconnects.size).toBe(1)
      for (const notice of notices ?? []) notice('kalvetra_market_coffee')
      for (const reconnect of realtime.reconnects) reconnect()
      await flushPromises()
      expect(gets(path)).toHaveLength(3)

      wrapper.unmount()
      expect(notices?.size).toBe(0)
      expect(realtime.reconnects.size).toBe(0)
    },
  )
})

const listing = (
  id: number,
  coffee: MarketListing['bean_snapshot'],
  more: Partial<MarketListing> = {},
): MarketListing => ({ id, bean_snapshot: coffee, ...more })

describe('BuyGreenView', () => {
  it('shows a listing’s available weight net of its sold weight, and its order refuses more', async () => {
    answer(LISTINGS, {
      listings: [
        listing(
          5,
          { name: 'Sidama', country: 'Ethiopia', process: 'Natural', sca_score: 87.25 },
          { price_per_kg: 9.4, weight_available_grams: 5000, weight_sold_grams: 1000 },
        ),
      ],
    })
    await mount(BuyGreenView, 'connected')
    expect(rows('buy-green-row').map(cells)).toEqual([
      ['Sidama', 'Ethiopia', 'Natural', '87.3', '4 kg', '9.40/kg', 'Procure'],
    ])
    await click($('[data-test="buy-green-row"]'))
    expect($('[data-test="procure-origin"]').textContent.trim()).toBe(
      'Ethiopia · Natural · SCA 87.3',
    )
    expect($('[data-test="procure-available"]').textContent.trim()).toBe('4 kg')

    const submit = () => $('[data-test="procure-submit"]') as HTMLButtonElement
    await typeInto('[data-test="procure-weight"]', '4.5')
    expect(submit().disabled).toBe(true)
    expect(document.body.textContent).toContain('Only 4 kg available in this lot.')
    await typeInto('[data-test="procure-weight"]', '4')
    expect($('[data-test="procure-total"]').textContent).toContain('37.60')
    await click(submit())
    expect(posts().map((r) => [r.path, r.body])).toEqual([
      ['/api/bridge/marketplace/order', { listing_id: 5, weight_kg: 4, notes: null }],
    ])
    expect(shows('[data-test="procure-success"]')).toBe(true)
  })

  it.each([
    // mode, listings, empty text
    ['connected', [listing(1, { name: 'Sidama' })], 'No matches for these filters'],
    [
      'connected',
      [],
      'No listings match your filters right now. Check back later or widen the search in Kalvetra.',
    ],
    [
      'offline',
      [],
      'Connect Brovika to a Kalvetra account to see live listings on the marketplace.',
    ],
  ] as const)('%s with %j and nothing passing says: %s', async (mode, listings, text) => {
    answer(LISTINGS, { listings })
    await mount(BuyGreenView, mode)
    await typeInto('[data-test="buy-green-search"]', 'zzz')
    expect($('[data-test="buy-green-empty"]').textContent.trim()).toBe(text)
  })
})

describe('the marketplace filters', () => {
  const market = [
    listing(
      1,
      { name: 'Sidama', country: 'Ethiopia', process: 'Natural', producer: 'Bensa Co-op' },
      {
        shipping_from_country: 'Germany',
      },
    ),
    listing(2, { name: 'Cerrado', country: 'Brasilien', process: 'Pulped natural' }),
    listing(3, { name: 'Tarrazú', country: 'Äthiopien', process: '—' }),
    listing(4, null),
  ]

  it.each([
    // filters, ids passing
    [{ search: '  BENSA ' }, [1]],
    [{ search: 'germany' }, [1]],
    [{ search: 'natural' }, [1, 2]],
    [{ origin: 'Brasilien' }, [2]],
    [{ process: 'Natural', search: 'cerrado' }, []],
    [{ shipFrom: 'Germany' }, [1]],
    [{}, [1, 2, 3, 4]],
  ])('%j passes %j', (chosen, ids) => {
    const filters = { search: '', origin: '', process: '', shipFrom: '', ...chosen }
    expect(filterMarket(market, filters).map((l) => l.id)).toEqual(ids)
  })

  it('offers distinct values without the dash, in the locale’s order', () => {
    const german = new Intl.Collator('de-DE')
    expect(marketFilterOptions(market, 'origin', german)).toEqual([
      'Äthiopien',
      'Brasilien',
      'Ethiopia',
    ])
    expect(marketFilterOptions(market, 'process', german)).toEqual(['Natural', 'Pulped natural'])
  })
})
