import { flushPromises } from '@vue/test-utils'
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import { setLocale } from '../i18n/i18n'
import { createFakeInventory } from '../testing/fakeInventory'
import type { FakeInventory } from '../testing/fakeInventory'
import InventoryView from './InventoryView.vue'
import { filterOptions, kgToGrams } from './inventoryRows'
import type { InventoryScreenRow } from './inventoryRows'
import { mirrorGreenLots } from './useGreenLots'

afterEach(() => {
  unmountAll()
  vi.useRealTimers()
})

// A small mirror: one synced bean with a supplier, one local bean, two locations.
function seeded(): FakeInventory {
  const db = createFakeInventory()
  db.addRow('suppliers', { id: 7, data: { name: 'Acme', company_name: 'Acme Green Ltd' } })
  db.addRow('beans', {
    id: 11,
    data: { name: 'Yirgacheffe', country: 'Ethiopia', process: 'Washed', supplier_contact_id: 7 },
  })
  db.addRow('beans', {
    local_uuid: 'bean-local',
    data: { name: 'Huila', country: 'Colombia', process: 'Natural' },
  })
  db.addRow('warehouse_locations', { id: 3, data: { name: 'Bay A', is_active: true } })
  db.addRow('warehouse_locations', { id: 4, data: { name: 'Bay B', is_active: true } })
  return db
}

function lot(db: FakeInventory, id: number | null, data: Record<string, unknown>, uuid?: string) {
  return db.addRow('dry_inventory', { id, local_uuid: uuid, data })
}

async function mountView(db: FakeInventory) {
  return mountWithPage(InventoryView, { shell: { commands: db.commands } })
}

const cells = (row: Element) => [...row.querySelectorAll('td')].map((td) => td.textContent.trim())
const tableRows = () => [...document.querySelectorAll('[data-test="inventory-row"]')]

async function typeInto(selector: string, value: string) {
  const input = $(selector).querySelector('input, textarea') as HTMLInputElement
  input.value = value
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

async function click(element: HTMLElement) {
  element.click()
  await flushPromises()
}

describe('InventoryView rows', () => {
  it('hides empty lots, puts local-only lots first with Discard, and leaves an unknown bean id unnamed', async () => {
    const db = seeded()
    lot(db, 21, { bean_id: 11, weight_balance: 0, warehouse_location_id: 3 })
    lot(db, 22, { bean_id: 11, weight_balance: 4000, warehouse_location_id: 3, lot_number: 'L-2' })
    // A cloud bean id nobody knows decides alone, although the local uuid names a bean.
    const stray = lot(db, 23, {
      bean_id: 999,
      brovika_local_bean_uuid: 'bean-local',
      weight_balance: 1500,
    })
    lot(db, null, { brovika_local_bean_uuid: 'bean-local', weight_balance: 2000 }, 'lot-local')
    await mountView(db)

    expect(tableRows().map(cells)).toEqual([
      ['Huila', 'Colombia', 'Natural', '—', '—', 'Sell', '—', '2.0 kg', 'Pending sync', 'Discard'],
      ['—', '—', '—', '—', '—', 'Sell', '—', '1.5 kg', 'Synced', ''],
      [
        'Yirgacheffe',
        'Ethiopia',
        'Washed',
        'Acme Green Ltd',
        'L-2',
        'Sell',
        'Bay A',
        '4.0 kg',
        'Synced',
        '',
      ],
    ])
    // The roast planner's lots fall back to the local uuid: the same lot is named there.
    const parse = (rows: typeof db.tables.beans) =>
      rows.map((r) => ({ ...r, data: JSON.parse(r.data) as Record<string, unknown> }))
    const planned = mirrorGreenLots(parse(db.tables.beans), [], parse([stray]))
    expect(planned.map((l) => l.bean_name)).toEqual(['Huila'])
  })

  it.each([
    ['en-GB', ['9.0 kg', '12.5 kg']],
    ['de-DE', ['9,0 kg', '12,5 kg']],
  ])('in %s shows the weights on hand as the language writes them', async (locale, shown) => {
    const db = seeded()
    lot(db, 21, { bean_id: 11, weight_balance: 12_500 })
    lot(db, 22, { bean_id: 11, weight_balance: 9000 })
    await mountView(db)
    try {
      await setLocale(locale as 'en-GB' | 'de-DE')
      await flushPromises()
      const onHand = [...document.querySelectorAll('[data-test="inventory-on-hand"]')]
      expect(onHand.map((cell) => cell.textContent.trim())).toEqual(shown)
    } finally {
      await setLocale('en-GB')
    }
  })

  it('finds a process typed in lower case, counts the rows and clears the filters', async () => {
    const db = seeded()
    lot(db, 22, { bean_id: 11, weight_balance: 4000 })
    lot(db, null, { brovika_local_bean_uuid: 'bean-local', weight_balance: 2000 })
    await mountView(db)

    await typeInto('[data-test="inventory-search"]', 'washed')
    expect(tableRows().map((r) => cells(r)[0])).toEqual(['Yirgacheffe'])
    expect($('[data-test="inventory-count"]').textContent.trim()).toBe('1')

    await typeInto('[data-test="inventory-search"]', 'nothing like it')
    expect(tableRows()).toHaveLength(0)
    expect($('[data-test="inventory-empty"]').textContent.trim()).toBe(
      'No matches for these filters',
    )
    await click($('[data-test="inventory-clear"]'))
    expect(tableRows()).toHaveLength(2)
  })

  it('goes back to the first page when a filter changes', async () => {
    const db = seeded()
    for (let i = 0; i < 60; i++) lot(db, 100 + i, { bean_id: 11, weight_balance: 1000 + i })
    await mountView(db)
    await click($('[data-testid="pager-next"]'))
    expect($('[data-testid="pager-page"]').textContent.trim()).toBe('2 / 2')

    await typeInto('[data-test="inventory-search"]', 'yirga')
    expect($('[data-testid="pager-page"]').textContent.trim()).toBe('1 / 2')
  })

  it('offline and with no stock shows the offline block and no table', async () => {
    const db = seeded()
    lot(db, 22, { bean_id: 11, weight_balance: 0 })
    await mountView(db)
    expect($('[data-test="inventory-offline"]').textContent).toContain('Working offline')
    expect(document.querySelector('[data-test="inventory-table"]')).toBeNull()
    expect(document.querySelector('[data-test="inventory-empty"]')).toBeNull()
  })

  it('discards a local-only lot from its Discard cell without opening the lot', async () => {
    const db = seeded()
    lot(db, null, { brovika_local_bean_uuid: 'bean-local', weight_balance: 2000 }, 'lot-local')
    await mountView(db)
    await click($('[data-test="inventory-discard"]'))
    expect(document.querySelector('.v-overlay--active [data-test="lot-dialog"]')).toBeNull()
    await click($('[data-test="discard-confirm"]'))
    expect(db.tables.dry_inventory).toHaveLength(0)
    expect(tableRows()).toHaveLength(0)
  })

  it('discarding a lot the cloud saved since the last reload queues its deletion there', async () => {
    const db = seeded()
    const row = lot(db, null, { brovika_local_bean_uuid: 'bean-local', weight_balance: 2000 })
    await mountView(db)
    row.id = 42
    await click($('[data-test="inventory-discard"]'))
    await click($('[data-test="discard-confirm"]'))
    expect(db.queued().map((q) => q[0])).toEqual(['lot.delete'])
    expect(db.find('dry_inventory', row.local_uuid)?.deleted_at).not.toBeNull()
    expect(tableRows()).toHaveLength(0)
  })
})

async function openReceive(db: FakeInventory) {
  const page = await mountView(db)
  await click($('[data-test="inventory-receive"]'))
  return page
}

type Page = Awaited<ReturnType<typeof mountWithPage>>

async function chooseBean(wrapper: Page['wrapper'], value: number) {
  await wrapper.findAllComponents({ name: 'VAutocomplete' })[0].setValue(value)
  await flushPromises()
}

describe('ReceiveGreensDialog', () => {
  it.each([
    [12.5, '12.5', 12500],
    [2.01, '2.01', 2010],
  ])(
    'receives %s kg as %s kg → %d g in both weights and the queued event',
    async (_, typed, grams) => {
      const db = seeded()
      const { wrapper } = await openReceive(db)
      await chooseBean(wrapper, 11)
      await typeInto('[data-test="receive-weight"]', typed)
      await click($('[data-test="receive-submit"]'))

      const stored = JSON.parse(db.tables.dry_inventory[0].data) as Record<string, unknown>
      expect(stored).toMatchObject({ bean_id: 11, total_weight: grams, weight_balance: grams })
      expect(JSON.parse(db.outbox[0].payload)).toMatchObject({ weight_grams: grams })
      expect(document.querySelector('.v-overlay--active [data-test="receive-dialog"]')).toBeNull()
    },
  )

  it('with no warehouse location the picker is disabled and the lot has none', async () => {
    const db = createFakeInventory()
    db.addRow('beans', { local_uuid: 'bean-local', data: { name: 'Huila', country: 'Colombia' } })
    const { wrapper } = await openReceive(db)
    expect($('[data-test="receive-location"]').querySelector('input')?.disabled).toBe(true)
    expect($('[data-test="receive-locations-note"]').textContent).toContain('managed in Kalvetra')
    const option = wrapper.findAllComponents({ name: 'VAutocomplete' })[0].props('items') as {
      value: number
      subtitle: string
    }[]
    expect(option[0].subtitle).toBe('Colombia · pending sync')
    await chooseBean(wrapper, option[0].value)
    await typeInto('[data-test="receive-weight"]', '1')
    await click($('[data-test="receive-submit"]'))
    const stored = JSON.parse(db.tables.dry_inventory[0].data) as Record<string, unknown>
    expect(stored).toMatchObject({
      bean_id: null,
      brovika_local_bean_uuid: 'bean-local',
      warehouse_location_id: null,
    })
  })

  it('a failing receipt shows its text and keeps the form', async () => {
    const db = seeded()
    db.failing.set('inventory_receive_local', 'database is locked')
    const { wrapper } = await openReceive(db)
    await chooseBean(wrapper, 11)
    await typeInto('[data-test="receive-weight"]', '3')
    await click($('[data-test="receive-submit"]'))
    expect($('[data-test="receive-error"]').textContent).toContain('database is locked')
    expect(($('[data-test="receive-weight"] input') as HTMLInputElement).value).toBe('3')
    expect(($('[data-test="receive-submit"]') as HTMLButtonElement).disabled).toBe(false)
  })

  describe('in UTC+2 at half past midnight', () => {
    const zone = process.env.TZ
    beforeAll(() => {
      process.env.TZ = 'Etc/GMT-2'
    })
    afterAll(() => {
      process.env.TZ = zone
    })

    it('dates the receipt by the local calendar', async () => {
      vi.useFakeTimers({ toFake: ['Date'] })
      vi.setSystemTime(new Date('2026-05-13T22:30:00Z'))
      const db = seeded()
      const { wrapper } = await openReceive(db)
      await chooseBean(wrapper, 11)
      await typeInto('[data-test="receive-weight"]', '1')
      await click($('[data-test="receive-submit"]'))
      const stored = JSON.parse(db.tables.dry_inventory[0].data) as Record<string, unknown>
      expect(stored.received_date).toBe('2026-05-14')
    })
  })
})

async function openLot(db: FakeInventory) {
  const page = await mountView(db)
  await click(tableRows()[0] as HTMLElement)
  return page
}

describe('InventoryLotDialog', () => {
  it.each([
    ['10.001', true, 10001],
    ['10.0011', false, null],
  ])('writing off %s kg of 10 kg: allowed %s', async (typed, allowed, grams) => {
    const db = seeded()
    lot(db, 22, { bean_id: 11, weight_balance: 10000 }, 'lot-22')
    await openLot(db)
    await click($('[data-test="lot-writeoff-open"]'))
    await typeInto('[data-test="writeoff-kg"]', typed)
    const submit = $('[data-test="writeoff-submit"]') as HTMLButtonElement
    expect(submit.disabled).toBe(!allowed)
    expect(document.body.textContent.includes("You can't write off more")).toBe(!allowed)
    if (!allowed) return
    await click(submit)
    expect(JSON.parse(db.outbox[0].payload)).toEqual({ weight_grams: grams, reason: null })
    expect(document.querySelector('.v-overlay--active [data-test="writeoff-dialog"]')).toBeNull()
  })

  it.each([
    [
      'a write-off',
      'inventory_lot_writeoff_local',
      async () => {
        await click($('[data-test="lot-writeoff-open"]'))
        await typeInto('[data-test="writeoff-kg"]', '1')
        await click($('[data-test="writeoff-submit"]'))
      },
      '[data-test="writeoff-error"]',
    ],
    [
      'a save',
      'inventory_lot_update_local',
      async () => {
        await typeInto('[data-test="lot-number"]', 'L-9')
        await click($('[data-test="lot-save"]'))
      },
      '[data-test="lot-error"]',
    ],
    [
      'a delete',
      'inventory_lot_delete_local',
      async () => {
        await click($('[data-test="lot-delete-open"]'))
        await click($('[data-test="lot-delete-confirm"]'))
      },
      '[data-test="lot-delete-error"]',
    ],
  ])('%s that fails shows its text and the dialog stays', async (_, command, act, box) => {
    const db = seeded()
    lot(db, 22, { bean_id: 11, weight_balance: 10000 }, 'lot-22')
    db.failing.set(command, 'disk full')
    await openLot(db)
    await act()
    expect($(box).textContent).toContain('disk full')
    expect(document.querySelector('.v-overlay--active [data-test="lot-dialog"]')).not.toBeNull()
  })

  it('saves only a change, sending cleared texts as null', async () => {
    const db = seeded()
    lot(db, 22, { bean_id: 11, weight_balance: 4000, lot_number: 'L-1', notes: 'dry' }, 'lot-22')
    await openLot(db)
    expect($('[data-test="lot-title"]').textContent).toBe('Yirgacheffe · Lot L-1')
    const save = $('[data-test="lot-save"]') as HTMLButtonElement
    expect(save.disabled).toBe(true)
    await typeInto('[data-test="lot-number"]', 'L-2')
    await typeInto('[data-test="lot-notes"]', '')
    await click(save)
    expect(JSON.parse(db.outbox[0].payload)).toEqual({
      lot_number: 'L-2',
      warehouse_location_id: null,
      notes: null,
    })
    expect(save.disabled).toBe(true)
  })

  it('opens from the keyboard', async () => {
    const db = seeded()
    lot(db, 22, { bean_id: 11, weight_balance: 4000 }, 'lot-abcdef12')
    await mountView(db)
    tableRows()[0].dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }))
    await flushPromises()
    expect($('[data-test="lot-title"]').textContent).toBe('Yirgacheffe · Lot lot-ab')
    buttonNamed('Delete lot')
  })
})

describe('kgToGrams', () => {
  it.each([
    [2.01, 2010],
    [12.5, 12500],
    [0.1 + 0.2, 300],
    [1.0005, 1000.5],
    [10.0011, 10001.1],
  ])('%s kg → %s g', (kg, grams) => {
    expect(kgToGrams(kg)).toBe(grams)
  })
})

describe('filter options', () => {
  it('are distinct, without "—", in the interface locale order', () => {
    const rows = ['Zambia', 'Äthiopien', '—', 'Brasilien', 'Zambia'].map((country) => ({
      country,
    })) as unknown as InventoryScreenRow[]
    expect(filterOptions(rows, 'country', new Intl.Collator('de-DE'))).toEqual([
      'Äthiopien',
      'Brasilien',
      'Zambia',
    ])
  })
})
