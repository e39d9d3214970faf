import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { createFakeInventory } from '../testing/fakeInventory'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import AddSupplierDialog from './AddSupplierDialog.vue'

afterEach(() => {
  unmountAll()
})

async function typeInto(selector: string, value: string) {
  const input = $(selector).querySelector('input') as HTMLInputElement
  input.value = value
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

describe('AddSupplierDialog', () => {
  it.each([
    ['', { name: 'Ana Ruiz', company_name: 'Ana Ruiz' }],
    ['  Finca Sur  ', { name: 'Ana Ruiz', company_name: 'Finca Sur' }],
  ])('company "%s" stores %o and sends the new local uuid', async (company, stored) => {
    const db = createFakeInventory()
    const { wrapper } = await mountWithPage(AddSupplierDialog, {
      shell: { commands: db.commands },
      props: { modelValue: true },
    })
    await typeInto('[data-test="supplier-name"]', '  Ana Ruiz ')
    await typeInto('[data-test="supplier-company"]', company)
    $('[data-test="supplier-submit"]').click()
    await flushPromises()

    const row = db.tables.suppliers[0]
    expect(JSON.parse(row.data)).toMatchObject({ ...stored, office_email: null, city: null })
    expect(wrapper.emitted('created')).toEqual([[row.local_uuid]])
    expect(wrapper.emitted('update:modelValue')).toEqual([[false]])
  })

  it('a blank name cannot be saved; a failing save shows its text and stays open', async () => {
    const db = createFakeInventory()
    db.failing.set('inventory_suppliers_create_local', 'database is locked')
    const { wrapper } = await mountWithPage(AddSupplierDialog, {
      shell: { commands: db.commands },
      props: { modelValue: true },
    })
    const submit = $('[data-test="supplier-submit"]') as HTMLButtonElement
    await typeInto('[data-test="supplier-name"]', '   ')
    expect(submit.disabled).toBe(true)
    await typeInto('[data-test="supplier-name"]', 'Ana')
    submit.click()
    await flushPromises()
    expect($('[data-test="supplier-error"]').textContent).toContain('database is locked')
    expect(wrapper.emitted('created')).toBeUndefined()
  })
})
