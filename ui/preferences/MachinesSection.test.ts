import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import 'vuetify/components'
import type { Machine } from '../schedule/useMachines'
import { removeFakeShell } from '../testing/fakeShell'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import MachinesSection from './MachinesSection.vue'

const LB = 0.45359237

function storedMachine(extra: Partial<Machine>): Machine {
  return {
    uuid: 'm-1',
    name: 'Probat',
    make: 'Probat',
    model: 'P12',
    capacity_kg: null,
    optimal_capacity_kg: null,
    fuel_type: 'gas',
    drum_speed_rpm: null,
    min_batch_size_kg: null,
    max_batch_size_kg: null,
    avg_roast_duration_minutes: null,
    warmup_time_minutes: null,
    cooldown_minutes: null,
    is_active: true,
    notes: null,
    archived_at: null,
    created_at: 1,
    updated_at: 1,
    ...extra,
  }
}

async function open(weight: 'metric' | 'imperial', machines: Machine[] = []) {
  const settings = { 'units.weight': weight, machines: JSON.stringify(machines) }
  const page = await mountWithPage(MachinesSection, { mirror: settings, shell: { settings } })
  const stored = () => JSON.parse(page.shell?.settings.get('machines') ?? '[]') as Machine[]
  return { ...page, stored }
}

function input(test: string): HTMLInputElement {
  return $(`[data-test=${test}] input, [data-test=${test}] textarea`) as HTMLInputElement
}

async function type(test: string, text: string): Promise<void> {
  const field = input(test)
  field.value = text
  field.dispatchEvent(new Event('input'))
  await flushPromises()
}

async function click(element: HTMLElement): Promise<void> {
  element.click()
  await flushPromises()
}

function listed(): string[] {
  return [...document.querySelectorAll('[data-test=machine-list] .v-list-item')].map((row) =>
    [row.querySelector('.v-list-item-title'), row.querySelector('.v-list-item-subtitle')]
      .map((line) => line?.textContent.trim() ?? '')
      .join(' | '),
  )
}

afterEach(() => {
  unmountAll()
  removeFakeShell()
})

describe('the machine form', () => {
  it('in pounds, a capacity of 13 is stored in kilograms and listed in kilograms', async () => {
    const page = await open('imperial')
    expect($('[data-test=machine-empty]').textContent).toContain('No machines yet')
    await click($('[data-test=machine-add]'))
    expect(document.activeElement).toBe(input('machine-name'))
    await type('machine-name', '  Loring  ')
    await type('machine-capacity_kg', '13')
    await click($('[data-test=machine-save]'))

    expect(page.stored()).toEqual([
      expect.objectContaining({
        name: 'Loring',
        capacity_kg: 13 * LB,
        make: null,
        model: null,
        fuel_type: null,
        drum_speed_rpm: null,
        notes: null,
        is_active: true,
      }),
    ])
    expect(listed()).toEqual(['Loring | · 5.8967 kg'])
  })

  it.each([
    ['a weight left as shown keeps its kilograms', null, 6],
    ['a changed weight converts', '14', 14 * LB],
  ])('opened in pounds, %s', async (_, typed, kilograms) => {
    const page = await open('imperial', [storedMachine({ capacity_kg: 6, min_batch_size_kg: 2 })])
    await click($('[data-machine=m-1]'))
    expect(input('machine-capacity_kg').value).toBe('13.23')
    expect(input('machine-min_batch_size_kg').value).toBe('4.41')
    if (typed) await type('machine-capacity_kg', typed)
    await click($('[data-test=machine-save]'))
    expect(page.stored()[0]).toMatchObject({
      capacity_kg: kilograms,
      min_batch_size_kg: 2,
      fuel_type: 'gas',
    })
  })

  it.each([
    ['metric', 'Capacity (kg)', 'e.g. 5 on a 6 kg roaster'],
    ['imperial', 'Capacity (lb)', 'e.g. 11 on a 13 lb roaster'],
  ] as const)('in %s the labels say %s and the example fits', async (weight, label, example) => {
    await open(weight)
    await click($('[data-test=machine-add]'))
    expect($('[data-test=machine-capacity_kg]').textContent).toContain(label)
    expect(input('machine-optimal_capacity_kg').placeholder).toBe(example)
  })

  it('a blank name cannot be saved', async () => {
    const page = await open('metric')
    await click($('[data-test=machine-add]'))
    const save = $('[data-test=machine-save]') as HTMLButtonElement
    expect(save.disabled).toBe(true)
    await type('machine-name', '   ')
    expect(save.disabled).toBe(true)
    await type('machine-name', 'x')
    expect(save.disabled).toBe(false)
    expect(page.stored()).toEqual([])
  })

  it.each([
    { field: 'drum_speed_rpm', typed: '-5', says: 'Must be above 0' },
    { field: 'drum_speed_rpm', typed: '900', says: 'Must be at most 200' },
    { field: 'optimal_capacity_kg', typed: '1000000000', says: 'Must be at most 1000' },
    { field: 'capacity_kg', typed: '0', says: 'Must be above 0' },
    { field: 'capacity_kg', typed: '12,5', says: 'Not a number: write it like 12.5' },
    { field: 'cooldown_minutes', typed: '-1', says: 'Must be at least 0' },
    {
      field: 'min_batch_size_kg',
      typed: '20',
      says: 'The minimum (20) is above the maximum (3)',
      on: 'max_batch_size_kg',
    },
  ])('$field "$typed" is refused beside the field and not saved', async (c) => {
    const page = await open('metric')
    await click($('[data-test=machine-add]'))
    await type('machine-name', 'Loring')
    await type('machine-max_batch_size_kg', '3')
    await type(`machine-${c.field}`, c.typed)
    const field = $(`[data-test=machine-${c.on ?? c.field}]`)
    expect(field.querySelector('.v-messages')?.textContent.trim()).toBe(c.says)
    expect($(`[data-test=machine-${c.field}]`).classList).toContain('v-input--error')
    expect(input(`machine-${c.field}`).value).toBe(c.typed)
    const save = $('[data-test=machine-save]') as HTMLButtonElement
    expect(save.disabled).toBe(true)
    // Enter submits the form: it must not get past the greyed button
    $('[data-test=machine-form]').dispatchEvent(new Event('submit', { cancelable: true }))
    await flushPromises()
    expect(page.stored()).toEqual([])
  })

  it('in pounds the upper weight limit is in pounds', async () => {
    const page = await open('imperial')
    await click($('[data-test=machine-add]'))
    await type('machine-name', 'Loring')
    await type('machine-capacity_kg', '2000')
    await click($('[data-test=machine-save]'))
    expect(page.stored()[0].capacity_kg).toBeCloseTo(2000 * LB)
  })

  it('fields, fuel and the switch become members; "Back" saves nothing', async () => {
    const page = await open('metric', [storedMachine({})])
    await click($('[data-machine=m-1]'))
    await type('machine-name', 'Changed')
    await click($('[data-test=machine-back]'))
    expect(page.stored()[0].name).toBe('Probat')

    await click($('[data-machine=m-1]'))
    await type('machine-make', ' ')
    await type('machine-avg_roast_duration_minutes', '12.5')
    await type('machine-notes', ' by the window ')
    await click($('[data-test=machine-fuel] [data-value=induction]'))
    await click(input('machine-active'))
    await click($('[data-test=machine-save]'))
    expect(page.stored()[0]).toMatchObject({
      make: null,
      model: 'P12',
      avg_roast_duration_minutes: 12.5,
      notes: 'by the window',
      fuel_type: 'induction',
      is_active: false,
    })
  })

  it('archives from the form and restores from the list without opening it', async () => {
    const page = await open('metric', [storedMachine({})])
    await click($('[data-machine=m-1]'))
    await click($('[data-test=machine-archive]'))
    expect(document.querySelector('[data-test=machine-form]')).toBeNull()
    expect(page.stored()[0].archived_at).toEqual(expect.any(Number))
    expect($('[data-test=machine-archived]').textContent).toContain('Probat')

    await click(buttonNamed('Restore'))
    expect(document.querySelector('[data-test=machine-form]')).toBeNull()
    expect(page.stored()[0].archived_at).toBeNull()
    expect(listed()).toEqual(['Probat | Probat · P12'])
  })
})
