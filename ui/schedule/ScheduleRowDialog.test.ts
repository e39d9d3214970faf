// The row dialog's weights: a weigh-out that cannot be meant is asked about with both numbers, a
// roasted weight that gives no loss from 0 to 100 % is refused beside its field.
import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { defineComponent, h, onMounted, ref } from 'vue'
import { setLocale } from '../i18n/i18n'
import type { LocaleCode } from '../i18n/locales'
import { createFakeInventory } from '../testing/fakeInventory'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import ScheduleRowDialog from './ScheduleRowDialog.vue'
import type { ScheduleItem } from './useSchedule'

// A batch of 10 kg made here from a lot that holds 60 kg: 50 kg left once the batch has taken its
// own 10 kg, which is still the batch's to weigh out.
const LOT_ID = 31
const PLANNED: ScheduleItem = {
  num: -1001,
  green: 'Kenya Kiambu',
  weight: '10.0 kg',
  date: '2026-05-14',
  time: '08:00',
  status: 'planned',
  weightState: 'pending',
  dry_inventory_id: LOT_ID,
}
const ROASTED: ScheduleItem = { ...PLANNED, status: 'roasted', actualGreenKg: 12 }

type Emitted = [string, unknown[]][]

async function openDialog(schedule: ScheduleItem) {
  const db = createFakeInventory()
  db.addRow('dry_inventory', { id: LOT_ID, data: { weight_balance: 50_000 } })
  const emitted: Emitted = []
  const Parent = defineComponent(() => {
    const open = ref(false)
    onMounted(() => (open.value = true))
    const record =
      (name: string) =>
      (...args: unknown[]) =>
        emitted.push([name, args])
    return () =>
      h(ScheduleRowDialog, {
        modelValue: open.value,
        schedule,
        'onUpdate:modelValue': (value: boolean) => (open.value = value),
        onWeighed: record('weighed'),
        onWeighInRoasted: record('weighInRoasted'),
      })
  })
  await mountWithPage(Parent, {
    shell: { commands: db.commands },
    mirror: { 'connection.mode': 'offline' },
  })
  await flushPromises()
  return emitted
}

async function type(test: string, text: string): Promise<void> {
  const input = $(`[data-test=${test}] input`) as HTMLInputElement
  input.value = text
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

async function click(button: HTMLButtonElement): Promise<void> {
  button.click()
  await flushPromises()
}

const messages = (test: string) =>
  $(`[data-test=${test}]`).closest('.v-input')?.querySelector('.v-messages')?.textContent.trim() ??
  ''
const confirmDialog = () => document.querySelector('[data-test=confirm-dialog]')

afterEach(() => {
  unmountAll()
})

describe('weighing out', () => {
  it.each([
    {
      typed: '999',
      says: '999 kg is more than the lot holds (60 kg)',
    },
    {
      typed: '30',
      says: '30 kg is more than 25% off the target of 10 kg',
    },
  ])('$typed kg for a 10 kg batch from 60 kg is asked about first', async (c) => {
    const emitted = await openDialog(PLANNED)
    await type('actual-kg', c.typed)
    expect(messages('actual-kg')).toBe(c.says)

    await click(buttonNamed('Mark Weighed'))
    expect(confirmDialog()?.textContent).toContain(c.says)
    expect(confirmDialog()?.textContent).toContain(
      `Mark the batch weighed out at ${c.typed} kg anyway?`,
    )
    // a second activation while it asks changes nothing
    await click(buttonNamed('Mark Weighed'))
    await click(buttonNamed('Correct it'))
    expect(emitted).toEqual([])

    await click(buttonNamed('Mark Weighed'))
    await click(buttonNamed('Confirm'))
    expect(emitted).toEqual([['weighed', [PLANNED, Number(c.typed)]]])
  })

  it('keeps a weight within a quarter of the target without asking', async () => {
    const emitted = await openDialog(PLANNED)
    await type('actual-kg', '12.5')
    await click(buttonNamed('Mark Weighed'))
    expect(confirmDialog()).toBeNull()
    expect(emitted).toEqual([['weighed', [PLANNED, 12.5]]])
  })

  it.each([
    { typed: '12,5', says: 'Not a number: write it like 12.5' },
    { typed: '0', says: 'Must be above 0' },
    { typed: '-3', says: 'Must be above 0' },
  ])('refuses "$typed" beside the field and keeps it shown', async (c) => {
    const emitted = await openDialog(PLANNED)
    await type('actual-kg', c.typed)
    expect(messages('actual-kg')).toBe(c.says)
    expect(($('[data-test=actual-kg] input') as HTMLInputElement).value).toBe(c.typed)
    expect(buttonNamed('Mark Weighed').disabled).toBe(true)
    await click(buttonNamed('Mark Weighed'))
    expect(emitted).toEqual([])
  })
})

describe('weighing in', () => {
  it.each([
    { field: 'roasted-kg', typed: '10.2', says: '15.0% roast loss', canFinish: true },
    {
      field: 'roasted-kg',
      typed: '12.1',
      says: 'Roasted weight cannot exceed the green weight in.',
      canFinish: false,
    },
    {
      field: 'roasted-kg',
      typed: '-3',
      says: 'The roasted weight must be above 0',
      canFinish: false,
    },
    {
      field: 'roasted-kg',
      typed: '0',
      says: 'The roasted weight must be above 0',
      canFinish: false,
    },
    {
      field: 'roasted-kg',
      typed: '10x2',
      says: 'Not a number: write it like 12.5',
      canFinish: false,
    },
    // with 10.2 kg out: the colour readings are whole points from 0 to 120
    { field: 'agtron-whole', typed: '121', says: 'Must be at most 120', canFinish: false },
    { field: 'agtron-ground', typed: '65.7', says: 'Enter a whole number', canFinish: false },
    { field: 'agtron-ground', typed: '-3', says: 'Must be at least 0', canFinish: false },
    {
      field: 'agtron-whole',
      typed: 'abc',
      says: 'Not a number: write it like 12.5',
      canFinish: false,
    },
  ])('$field "$typed" from 12 kg in: "$says"', async (c) => {
    const emitted = await openDialog(ROASTED)
    if (c.field !== 'roasted-kg') await type('roasted-kg', '10.2')
    await type(c.field, c.typed)
    expect(messages(c.field)).toBe(c.says)
    expect(buttonNamed('Save & finish').disabled).toBe(!c.canFinish)
    await click(buttonNamed('Save & finish'))
    expect(emitted.map(([name]) => name)).toEqual(c.canFinish ? ['weighInRoasted'] : [])
  })

  it.each([
    { whole: '0', ground: '120', sent: { agtronWhole: 0, agtronGround: 120 } },
    { whole: ' 65 ', ground: '', sent: { agtronWhole: 65, agtronGround: null } },
  ])('sends Agtron "$whole" and "$ground" as $sent', async (c) => {
    const emitted = await openDialog(ROASTED)
    await type('roasted-kg', '10.2')
    await type('agtron-whole', c.whole)
    await type('agtron-ground', c.ground)
    await click(buttonNamed('Save & finish'))
    expect(emitted).toEqual([['weighInRoasted', [ROASTED, 10.2, c.sent]]])
  })
})

describe('German weights', () => {
  afterEach(async () => {
    await setLocale('en-GB')
  })

  it('weigh-out: the weights and the deviation use a decimal comma', async () => {
    const emitted = await openDialog(PLANNED)
    await setLocale('de-DE')
    await flushPromises()
    const dialog = () => $('[data-test=schedule-row-dialog]').textContent
    expect(dialog()).toContain('10,0 kg')
    await type('actual-kg', '12,5')
    expect(messages('actual-kg')).toBe('Abweichung +2,50 kg')
    await click(buttonNamed('Als gewogen markieren'))
    expect(emitted).toEqual([['weighed', [PLANNED, 12.5]]])
  })

  it('weigh-in: green in and the loss', async () => {
    await openDialog(ROASTED)
    await setLocale('de-DE')
    await flushPromises()
    expect($('[data-test=schedule-row-dialog]').textContent).toContain('12,00 kg')
    await type('roasted-kg', '10,2')
    expect(messages('roasted-kg').replace(/\u00a0/g, ' ')).toBe('15,0 % Röstverlust')
  })
})

describe('the day', () => {
  afterEach(async () => {
    await setLocale('en-GB')
  })

  it.each<{ locale: LocaleCode; reads: string }>([
    { locale: 'en-GB', reads: '16 December 2026 · 08:00' },
    { locale: 'en-US', reads: 'December 16, 2026 · 08:00' },
    { locale: 'de-DE', reads: '16. Dezember 2026 · 08:00' },
    { locale: 'ja-JP', reads: '2026年12月16日 · 08:00' },
  ])('reads "$reads" in $locale', async (c) => {
    await openDialog({ ...PLANNED, date: '2026-12-16' })
    await setLocale(c.locale)
    await flushPromises()
    expect($('[data-test=schedule-row-dialog] .v-card-subtitle').textContent.trim()).toBe(c.reads)
  })
})
