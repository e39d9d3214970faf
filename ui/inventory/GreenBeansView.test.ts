import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { setLocale } from '../i18n/i18n'
import { createFakeInventory } from '../testing/fakeInventory'
import type { FakeInventory } from '../testing/fakeInventory'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import GreenBeansView from './GreenBeansView.vue'
import { localIdHash } from './useGreenLots'
import { useInventory } from './useInventory'

afterEach(() => {
  unmountAll()
})

async function mountView(db: FakeInventory) {
  return mountWithPage(GreenBeansView, { shell: { commands: db.commands } })
}

const cells = (row: Element) => [...row.querySelectorAll('td')].map((td) => td.textContent.trim())
const tableRows = () => [...document.querySelectorAll('[data-test="beans-row"]')]
const open = (test: string) => document.querySelector(`.v-overlay--active [data-test="${test}"]`)

async function click(element: Element) {
  ;(element as HTMLElement).click()
  await flushPromises()
}

async function typeInto(selector: string, value: string) {
  const input = $(selector).querySelector('input, textarea') as HTMLInputElement
  input.value = value
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

type Page = Awaited<ReturnType<typeof mountWithPage>>
interface Option {
  title: string
  subtitle: string
  value: number
}
function supplierPicker(wrapper: Page['wrapper']) {
  const pickers = wrapper.findAllComponents({ name: 'VAutocomplete' })
  const picker = pickers[pickers.length - 1]
  return {
    value: picker.props('modelValue') as unknown,
    options: picker.props('items') as Option[],
  }
}

describe('GreenBeansView rows', () => {
  it('sums each coffee over its own lots only, by cloud id or by local uuid', async () => {
    const db = createFakeInventory()
    db.addRow('suppliers', { id: 7, data: { name: 'Ana', company_name: 'Acme Green' } })
    db.addRow('suppliers', { local_uuid: 'sup-local', data: { name: 'Bo Lind' } })
    db.addRow('beans', {
      id: 11,
      data: { name: 'Yirgacheffe', country: 'Ethiopia', process: 'Washed', supplier_contact_id: 7 },
    })
    db.addRow('beans', {
      local_uuid: 'bean-local',
      // The cloud id names no listed supplier: the local uuid is asked next.
      data: { name: 'Huila', supplier_contact_id: 99, brovika_local_supplier_uuid: 'sup-local' },
    })
    db.addRow('beans', { id: 12, data: { name: 'Archived', archived_at: '2026-01-01' } })
    db.addRow('beans', { id: 13, data: { name: 'Cerrado', variety: 'Bourbon' } })
    const lot = (data: Record<string, unknown>) => db.addRow('dry_inventory', { data })
    lot({ bean_id: 11, weight_balance: 0 })
    lot({ bean_id: 11, weight_balance: 4250 })
    // The only lot of the local coffee, still unsynced.
    lot({ bean_id: null, brovika_local_bean_uuid: 'bean-local', weight_balance: 1500 })
    // A number that names no coffee decides alone; the local uuid beside it is not asked.
    lot({ bean_id: 999, brovika_local_bean_uuid: 'bean-local', weight_balance: 9000 })
    lot({ bean_id: 13, weight_balance: 'lots' })
    await mountView(db)

    expect(tableRows().map(cells)).toEqual([
      ['Cerrado', '—', '—', 'Bourbon', '—', '1', '—'],
      ['Huila', '—', '—', '—', 'Bo Lind', '1', '1.5 kg'],
      ['Yirgacheffe', 'Ethiopia', 'Washed', '—', 'Acme Green', '2', '4.3 kg'],
    ])
  })

  it('filters by free text in any case, by selection, and says why nothing shows', async () => {
    const db = createFakeInventory()
    const bean = (name: string, country: string, process: string) =>
      db.addRow('beans', { id: db.tables.beans.length + 1, data: { name, country, process } })
    bean('Sidamo', 'Ethiopia', 'Natural')
    bean('Huila', 'Colombia', 'Washed')
    bean('Nariño', 'Colombia', 'Honey')
    const { wrapper } = await mountView(db)

    await typeInto('[data-test="beans-search"]', '  WASHED ')
    expect(tableRows().map((r) => cells(r)[0])).toEqual(['Huila'])
    await typeInto('[data-test="beans-search"]', '')
    await wrapper.findAllComponents({ name: 'FilterChoice' })[0].setValue('Colombia')
    expect(tableRows().map((r) => cells(r)[0])).toEqual(['Huila', 'Nariño'])
    expect($('[data-test="beans-count"]').textContent.trim()).toBe('2')
    await typeInto('[data-test="beans-search"]', 'sidamo')
    expect($('[data-test="beans-empty"]').textContent.trim()).toBe('No matches for these filters')
    await click($('[data-test="beans-clear"]'))
    expect(tableRows()).toHaveLength(3)
  })

  it('with no coffee at all says how to start', async () => {
    await mountView(createFakeInventory())
    expect($('[data-test="beans-empty"]').textContent.trim()).toBe(
      'No bean varieties yet. Add one to get started.',
    )
  })

  it('sorts the rows and offers the countries in the interface language order', async () => {
    const db = createFakeInventory()
    for (const country of ['Zambia', 'Äthiopien', 'Brasilien', 'Zambia'])
      db.addRow('beans', { data: { name: country, country } })
    const { wrapper } = await mountView(db)
    await setLocale('de-DE')
    await flushPromises()
    const countries = wrapper
      .findAllComponents({ name: 'FilterChoice' })[0]
      .props('items') as string[]
    expect(countries).toEqual(['Äthiopien', 'Brasilien', 'Zambia'])
    expect(tableRows().map((r) => cells(r)[0])).toEqual([
      'Äthiopien',
      'Brasilien',
      'Zambia',
      'Zambia',
    ])
  })
})

describe('BeanDetailDialog', () => {
  it.each([
    [{ altitude_min: 1200 }, '1200 m'],
    [{ altitude_min: 1200, altitude_max: 1800 }, '1200–1800 m'],
    [{ altitude_min: 0, altitude_max: 1800 }, '1800 m'],
    [{}, '—'],
  ])('altitude %o shows "%s"', async (altitude, shown) => {
    const db = createFakeInventory()
    db.addRow('beans', { id: 11, data: { name: 'Huila', country: 'Colombia', ...altitude } })
    await mountView(db)
    await click(tableRows()[0])
    expect($('[data-test="bean-detail-altitude"]').textContent.trim()).toBe(shown)
  })

  // 12 kg before 9.5 kg: a sort of the texts would put "9,50" first.
  it.each([
    ['en-GB', ['12.00 kg', '9.50 kg', '2.50 kg'], '85.25', '24.0 kg'],
    ['de-DE', ['12,00 kg', '9,50 kg', '2,50 kg'], '85,25', '24,0 kg'],
  ])(
    'in %s lists every lot of the coffee, either link, largest first',
    async (locale, weights, score, total) => {
      const db = createFakeInventory()
      db.addRow('warehouse_locations', { id: 3, data: { name: 'Bay A', is_active: true } })
      db.addRow('beans', {
        id: 11,
        local_uuid: 'bean-11',
        data: { name: 'Huila', sca_score: 85.25 },
      })
      const lot = (data: Record<string, unknown>) => db.addRow('dry_inventory', { data })
      lot({ bean_id: 11, weight_balance: 0, lot_number: 'L-empty' })
      lot({ bean_id: 11, weight_balance: 9500 })
      lot({
        bean_id: 11,
        weight_balance: 2500,
        warehouse_location_id: '3',
        received_date: '2026-03-02',
      })
      lot({ bean_id: null, brovika_local_bean_uuid: 'bean-11', weight_balance: 12_000 })
      await mountView(db)
      try {
        await setLocale(locale as 'en-GB' | 'de-DE')
        await flushPromises()
        expect($('[data-test="beans-on-hand"]').textContent.trim()).toBe(total)
        await click(tableRows()[0])
        expect([...document.querySelectorAll('[data-test="bean-lot"]')].map(cells)).toEqual([
          ['—', '—', weights[0], '—'],
          ['—', '—', weights[1], '—'],
          ['—', 'Bay A', weights[2], '2026-03-02'],
          ['L-empty', '—', '—', '—'],
        ])
        expect($('[data-test="bean-detail-cuppingScore"]').textContent.trim()).toBe(score)
      } finally {
        await setLocale('en-GB')
      }
    },
  )

  it('saves an emptied producer as null and returns to view mode; a failure stays in edit', async () => {
    const db = createFakeInventory()
    db.addRow('beans', {
      id: 11,
      local_uuid: 'bean-11',
      data: { name: 'Huila', country: 'Colombia', producer: 'Finca Sur', altitude_min: 1500 },
    })
    await mountView(db)
    await click(tableRows()[0])
    await click($('[data-test="bean-edit"]'))
    await typeInto('[data-test="bean-producer"]', '  ')
    db.failing.set('inventory_beans_update_local', 'disk full')
    await click($('[data-test="bean-save"]'))
    expect($('[data-test="bean-error"]').textContent).toContain('disk full')

    db.failing.delete('inventory_beans_update_local')
    await click($('[data-test="bean-save"]'))
    const stored = JSON.parse(db.tables.beans[0].data) as Record<string, unknown>
    expect(stored).toMatchObject({ name: 'Huila', producer: null, altitude_min: 1500 })
    expect(JSON.parse(db.outbox[0].payload)).toMatchObject({ bean_id: 11, producer: null })
    expect($('[data-test="bean-detail-producer"]').textContent.trim()).toBe('—')
  })
})

describe('the bean form refuses numbers that cannot be right', () => {
  async function editHuila() {
    const db = createFakeInventory()
    db.addRow('beans', {
      id: 11,
      local_uuid: 'bean-11',
      data: { name: 'Huila', country: 'Colombia' },
    })
    await mountView(db)
    await click(tableRows()[0])
    await click($('[data-test="bean-edit"]'))
    return db
  }
  const says = (test: string) =>
    $(`[data-test="${test}"]`).querySelector('.v-messages')?.textContent.trim() ?? ''

  it.each([
    { test: 'bean-sca', typed: '150', message: 'Must be at most 100' },
    { test: 'bean-sca', typed: '-1', message: 'Must be at least 0' },
    { test: 'bean-sca', typed: '12,5', message: 'Not a number: write it like 12.5' },
    { test: 'bean-sca', typed: '8☕', message: 'Not a number: write it like 12.5' },
    {
      test: 'bean-harvest-year',
      typed: '20x5',
      message: 'Enter the year as four digits, like 2025',
    },
    { test: 'bean-harvest-year', typed: '25', message: 'Enter the year as four digits, like 2025' },
    { test: 'bean-altitude-max', typed: '-10', message: 'Must be at least 0' },
  ])('$test "$typed": "$message", kept in the field, nothing saved', async (c) => {
    const db = await editHuila()
    await typeInto(`[data-test="${c.test}"]`, c.typed)
    expect(says(c.test)).toBe(c.message)
    expect(($(`[data-test="${c.test}"]`).querySelector('input') as HTMLInputElement).value).toBe(
      c.typed,
    )
    const save = $('[data-test="bean-save"]') as HTMLButtonElement
    expect(save.disabled).toBe(true)
    await click(save)
    expect(db.outbox).toEqual([])
    expect(JSON.parse(db.tables.beans[0].data)).toEqual({ name: 'Huila', country: 'Colombia' })
  })

  it('marks both altitude fields when the minimum is above the maximum and says so once', async () => {
    const db = await editHuila()
    await typeInto('[data-test="bean-altitude-min"]', '2500')
    await typeInto('[data-test="bean-altitude-max"]', '1200')
    expect(says('bean-altitude-max')).toBe('The minimum (2500) is above the maximum (1200)')
    expect($('[data-test="bean-altitude-min"]').classList).toContain('v-input--error')
    expect(($('[data-test="bean-save"]') as HTMLButtonElement).disabled).toBe(true)
    await typeInto('[data-test="bean-altitude-max"]', '2600')
    await click($('[data-test="bean-save"]'))
    expect(JSON.parse(db.tables.beans[0].data)).toMatchObject({
      altitude_min: 2500,
      altitude_max: 2600,
    })
  })

  it('in German reads "85,25" as 85.25 and shows it back with a comma', async () => {
    const db = await editHuila()
    await setLocale('de-DE')
    await flushPromises()
    await typeInto('[data-test="bean-sca"]', '85,25')
    expect(says('bean-sca')).toBe('')
    await click($('[data-test="bean-save"]'))
    expect(JSON.parse(db.tables.beans[0].data)).toMatchObject({ sca_score: 85.25 })
    await click($('[data-test="bean-edit"]'))
    expect(($('[data-test="bean-sca"] input') as HTMLInputElement).value).toBe('85,25')
  })
})

describe('a supplier made from a bean dialog', () => {
  it('is chosen at once, marked pending until it syncs, linked by local uuid, then by cloud id', async () => {
    const db = createFakeInventory()
    db.addRow('beans', { id: 11, local_uuid: 'bean-11', data: { name: 'Huila', country: 'CO' } })
    const { wrapper } = await mountView(db)
    await click(tableRows()[0])
    await click($('[data-test="bean-edit"]'))
    await click($('[data-test="bean-new-supplier"]'))
    await typeInto('[data-test="supplier-name"]', 'Bo Lind')
    await click($('[data-test="supplier-submit"]'))
    const supplier = db.tables.suppliers[0]

    const chosen = supplierPicker(wrapper)
    expect(chosen.value).toBe(localIdHash(supplier.local_uuid))
    expect(chosen.options).toMatchObject([{ title: 'Bo Lind', subtitle: 'pending sync' }])
    await click($('[data-test="bean-save"]'))
    expect(JSON.parse(db.tables.beans[0].data)).toMatchObject({
      supplier_contact_id: null,
      brovika_local_supplier_uuid: supplier.local_uuid,
    })
    expect($('[data-test="bean-detail-supplier"]').textContent.trim()).toBe('Bo Lind')

    supplier.id = 40
    await useInventory().refreshLocal()
    await click($('[data-test="bean-edit"]'))
    // The coffee still names it by local uuid: the picker finds it by its cloud id now.
    const synced = supplierPicker(wrapper)
    expect(synced.options).toMatchObject([{ title: 'Bo Lind', subtitle: '', value: 40 }])
    expect(synced.value).toBe(40)
    await click($('[data-test="bean-save"]'))
    expect(JSON.parse(db.tables.beans[0].data)).toMatchObject({
      supplier_contact_id: 40,
      brovika_local_supplier_uuid: null,
    })
  })

  it('in the add dialog carries the fixed marker; the coffee code is stored trimmed in capitals', async () => {
    const db = createFakeInventory()
    const { wrapper } = await mountView(db)
    await click($('[data-test="beans-add"]'))
    await typeInto('[data-test="bean-name"]', ' Sidamo ')
    await typeInto('[data-test="bean-code"]', ' egsh ')
    await typeInto('[data-test="bean-country"]', 'Ethiopia')
    await click($('[data-test="bean-new-supplier"]'))
    await typeInto('[data-test="supplier-name"]', 'Bo Lind')
    await typeInto('[data-test="supplier-company"]', 'Lind Imports')
    await click($('[data-test="supplier-submit"]'))
    expect(supplierPicker(wrapper).options).toMatchObject([
      { title: 'Lind Imports', subtitle: '(pending sync)' },
    ])
    await click($('[data-test="add-bean-submit"]'))

    const stored = JSON.parse(db.tables.beans[0].data) as Record<string, unknown>
    expect(stored).toMatchObject({
      name: 'Sidamo',
      country: 'Ethiopia',
      supplier_contact_id: null,
      brovika_local_supplier_uuid: db.tables.suppliers[0].local_uuid,
      batch_prefix: 'EGSH',
    })
    // No process chosen: the coffee holds none, the event says null.
    expect('process' in stored).toBe(false)
    const event = db.outbox.find((e) => e.event_type === 'bean.upsert')
    expect(JSON.parse(event?.payload ?? '{}')).toMatchObject({
      process: null,
      batch_prefix: 'EGSH',
    })
    expect(open('add-bean-dialog')).toBeNull()
    expect(tableRows().map((r) => cells(r)[0])).toEqual(['Sidamo'])
  })
})
