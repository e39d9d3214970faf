import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { screenDialogs } from '../app/screenDialogs'
import { i18n } from '../i18n/i18n'
import { createAppVuetify } from '../plugins/vuetify'
import { createFakeInventory } from '../testing/fakeInventory'
import type { FakeInventory } from '../testing/fakeInventory'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import GreenBeansView from './GreenBeansView.vue'
import { keptFilterOptions, keptInventoryRows } from './inventoryRows'
import InventoryView from './InventoryView.vue'
import { mirror, refreshLocal } from './mirror'

afterEach(() => {
  unmountAll()
})

const LISTS = [
  'inventory_beans_list',
  'inventory_suppliers_list',
  'inventory_warehouse_locations_list',
  'inventory_dry_inventory_list',
] as const

function plant(): FakeInventory {
  const db = createFakeInventory()
  db.addRow('beans', { id: 1, data: { name: 'Yirgacheffe', country: 'Ethiopia' } })
  db.addRow('beans', { id: 2, data: { name: 'Huila', country: 'Colombia' } })
  for (let i = 0; i < 12; i++)
    db.addRow('dry_inventory', {
      id: 100 + i,
      data: { bean_id: 1 + (i % 2), lot_number: `L-${i}`, weight_balance: 1000 + i },
    })
  return db
}

const NONE: never[] = []

const shownRows = (test: string) =>
  [...document.querySelectorAll(`[data-test=${test}-row]`)].map((row) => row.textContent)

describe('the inventory screens keep their rows across visits', () => {
  it.each([
    ['inventory', InventoryView],
    ['beans', GreenBeansView],
  ] as const)(
    '%s: a return visit draws the kept rows before any list is read again',
    async (test, view) => {
      const db = plant()
      const { wrapper } = await mountWithPage(view, { shell: { commands: db.commands } })
      const first = shownRows(test)
      expect(first.length).toBeGreaterThan(0)
      wrapper.unmount()

      // the lists now never answer: whatever the second visit draws was kept
      const asked: string[] = []
      for (const name of LISTS)
        db.commands[name] = () => {
          asked.push(name)
          return new Promise(() => {})
        }
      const again = mount(view, {
        attachTo: document.body,
        global: { plugins: [i18n, createAppVuetify(), screenDialogs] },
      })
      await flushPromises()
      expect(shownRows(test)).toEqual(first)
      // the visit still refreshes in the background
      expect(asked).toContain('inventory_dry_inventory_list')
      again.unmount()
    },
  )

  it('a reload keeps the arrays it finds unchanged and replaces a changed row alone', async () => {
    const db = plant()
    await mountWithPage(InventoryView, { shell: { commands: db.commands } })
    const lots = mirror.lots.value
    const beans = mirror.beans.value
    const rows = keptInventoryRows(beans, NONE, NONE, lots, 'en')

    await refreshLocal()
    expect(mirror.lots.value).toBe(lots)
    expect(keptInventoryRows(mirror.beans.value, NONE, NONE, mirror.lots.value, 'en')).toBe(rows)

    const changed = db.tables.dry_inventory[5]
    changed.data = JSON.stringify({ ...JSON.parse(changed.data), weight_balance: 9_999_000 })
    changed.updated_at += 1
    await refreshLocal()
    await flushPromises()
    const next = mirror.lots.value
    expect(next).not.toBe(lots)
    expect(next.filter((row, i) => row !== lots[i]).map((row) => row.local_uuid)).toEqual([
      changed.local_uuid,
    ])
    expect(next.find((row) => row.local_uuid === changed.local_uuid)).toMatchObject({
      data: { weight_balance: 9_999_000 },
    })
    expect(mirror.beans.value).toBe(beans)
    // the screen shows the change: the heaviest lot is the only one of 9,999 kg
    expect(shownRows('inventory').filter((text) => text.includes('9999.0 kg'))).toHaveLength(1)
  })

  it('the filter choices are built once per change of the rows or the language', async () => {
    const db = plant()
    await mountWithPage(InventoryView, { shell: { commands: db.commands } })
    const rows = keptInventoryRows(mirror.beans.value, NONE, NONE, mirror.lots.value, 'en')
    const choices = keptFilterOptions(rows, 'en')
    expect(choices.country).toEqual(['Colombia', 'Ethiopia'])
    expect(keptFilterOptions(rows, 'en')).toBe(choices)
    expect(keptFilterOptions(rows, 'de')).not.toBe(choices)

    db.addRow('beans', { id: 3, data: { name: 'Nyeri', country: 'Kenya' } })
    db.addRow('dry_inventory', { id: 900, data: { bean_id: 3, weight_balance: 5000 } })
    await refreshLocal()
    const after = keptInventoryRows(mirror.beans.value, NONE, NONE, mirror.lots.value, 'en')
    expect(keptFilterOptions(after, 'en').country).toEqual(['Colombia', 'Ethiopia', 'Kenya'])
  })
})
