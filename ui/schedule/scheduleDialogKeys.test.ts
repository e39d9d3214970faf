// Enter in the schedule's row and edit dialogs does what the focused control says: the weight
// field weighs out, a button is clicked, the date field opens its calendar.
import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { defineComponent, h, onMounted, ref } from 'vue'
import type { Component } from 'vue'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import ScheduleEditDialog from './ScheduleEditDialog.vue'
import ScheduleRowDialog from './ScheduleRowDialog.vue'
import type { ScheduleItem } from './useSchedule'

const PLANNED: ScheduleItem = {
  num: 42,
  green: 'Kenya Kiambu',
  weight: '12.0 kg',
  date: '2026-05-14',
  time: '08:00',
  status: 'planned',
  weightState: 'pending',
}
const ROASTED: ScheduleItem = { ...PLANNED, status: 'roasted', actualGreenKg: 12 }

type Emitted = [string, unknown[]][]

// The dialog under a parent that owns its v-model and opens it once mounted, as the schedule
// screen does.
async function openDialog(dialog: Component, schedule: ScheduleItem) {
  const emitted: Emitted = []
  const Parent = defineComponent(() => {
    const open = ref(false)
    onMounted(() => (open.value = true))
    const record =
      (name: string) =>
      (...args: unknown[]) =>
        emitted.push([name, args])
    return () =>
      h(dialog, {
        modelValue: open.value,
        schedule,
        'onUpdate:modelValue': (value: boolean) => {
          open.value = value
          emitted.push(['close', []])
        },
        onWeighed: record('weighed'),
        onWeighInRoasted: record('weighInRoasted'),
        onPrint: record('print'),
        onEdit: record('edit'),
        onSave: record('save'),
      })
  })
  await mountWithPage(Parent, { mirror: { 'connection.mode': 'offline' } })
  await flushPromises()
  return emitted
}

function input(test: string): HTMLInputElement | HTMLTextAreaElement {
  return $(`[data-test=${test}] input, [data-test=${test}] textarea`) as HTMLInputElement
}

async function type(test: string, text: string): Promise<void> {
  const field = input(test)
  field.value = text
  field.dispatchEvent(new Event('input'))
  await flushPromises()
}

// Enter as the browser delivers it: the keydown, then, on a button nobody handled it for, a click.
async function pressEnter(target: HTMLElement, init: KeyboardEventInit = {}): Promise<void> {
  target.focus()
  const event = new KeyboardEvent('keydown', {
    key: 'Enter',
    bubbles: true,
    cancelable: true,
    ...init,
  })
  const unhandled = target.dispatchEvent(event)
  if (unhandled && target instanceof HTMLButtonElement) target.click()
  await flushPromises()
}

const names = (emitted: Emitted) => emitted.map(([name]) => name)

afterEach(() => {
  unmountAll()
})

describe('row dialog: Enter', () => {
  it.each([
    {
      on: 'the Actual field of a planning batch',
      row: PLANNED,
      target: () => input('actual-kg'),
      events: ['weighed', 'close'],
    },
    {
      on: 'Print Job Card',
      row: PLANNED,
      target: () => buttonNamed('Print Job Card'),
      events: ['print', 'close'],
    },
    {
      on: 'Mark Weighed',
      row: PLANNED,
      target: () => buttonNamed('Mark Weighed'),
      events: ['weighed', 'close'],
    },
    {
      on: 'the Out field of a roasted batch',
      row: ROASTED,
      target: () => input('roasted-kg'),
      typed: ['roasted-kg', '10.2'],
      events: ['weighInRoasted', 'close'],
    },
    {
      on: 'Print Batch Card',
      row: ROASTED,
      target: () => buttonNamed('Print Batch Card'),
      typed: ['roasted-kg', '10.2'],
      events: ['print', 'close'],
    },
    {
      on: 'an Agtron field',
      row: ROASTED,
      target: () => input('agtron-whole'),
      typed: ['roasted-kg', '10.2'],
      events: [],
    },
  ])('on $on does that and nothing else', async (c) => {
    const emitted = await openDialog(ScheduleRowDialog, c.row)
    if (c.typed) await type(c.typed[0], c.typed[1])
    await pressEnter(c.target())
    expect(names(emitted)).toEqual(c.events)
  })

  it('weighs out the typed weight once, however often Enter comes, and never with Shift', async () => {
    const emitted = await openDialog(ScheduleRowDialog, PLANNED)
    await type('actual-kg', '12.3')
    await pressEnter(input('actual-kg'), { shiftKey: true })
    expect(emitted).toEqual([])
    await pressEnter(input('actual-kg'))
    await pressEnter(input('actual-kg'))
    expect(emitted.filter(([name]) => name === 'weighed')).toEqual([['weighed', [PLANNED, 12.3]]])
  })
})

describe('edit dialog: Enter', () => {
  it('on the date field opens its calendar and saves nothing', async () => {
    const emitted = await openDialog(ScheduleEditDialog, PLANNED)
    expect(document.querySelector('.v-date-picker')).toBeNull()
    await pressEnter($('[data-test=schedule-edit-dialog] .date-field input'))
    expect(document.querySelector('.v-date-picker')).not.toBeNull()
    expect(emitted).toEqual([])
  })

  it.each([
    { on: 'the time field', target: () => input('edit-time'), events: ['save'] },
    { on: 'the notes', target: () => input('edit-notes'), events: ['save'] },
    { on: 'Save', target: () => buttonNamed('Save'), events: ['save'] },
    { on: 'Cancel', target: () => buttonNamed('Cancel'), events: ['close'] },
  ])('on $on does what that control says', async (c) => {
    const emitted = await openDialog(ScheduleEditDialog, PLANNED)
    await pressEnter(c.target())
    expect(names(emitted)).toEqual(c.events)
  })

  it('Shift+Enter in the notes is a new line, not a save', async () => {
    const emitted = await openDialog(ScheduleEditDialog, PLANNED)
    await pressEnter(input('edit-notes'), { shiftKey: true })
    expect(emitted).toEqual([])
  })
})
