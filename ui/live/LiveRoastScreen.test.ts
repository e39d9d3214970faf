import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick } from 'vue'
import { VApp } from 'vuetify/components'
import type { LocalScheduleRow, RoastListRow } from '../bridge'
import { i18n } from '../i18n/i18n'
import { createAppVuetify } from '../plugins/vuetify'
import { screenDialogs } from '../app/screenDialogs'
import { useSchedule } from '../schedule/useSchedule'
import { useSettings } from '../settings/useSettings'
import { useAppMode } from '../shared/useAppMode'
import { useNavigation } from '../shared/useNavigation'
import { nativeError } from '../testing/fakeShell'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import LiveRoastScreen from './LiveRoastScreen.vue'
import { useRoastSession } from './useRoastSession'
import type { RoastContext } from './useRoastSession'
import { useUiSimulator } from './useUiSimulator'

// The cockpit stands in as two buttons for the events this screen answers.
vi.mock('./RoastView_Classic.vue', async () => {
  const { h } = await import('vue')
  return {
    default: {
      emits: ['cancel', 'reweigh', 'openPreferences', 'openHelp'],
      setup(_: unknown, { emit }: { emit: (event: string) => void }) {
        return () =>
          h('div', { 'data-test': 'cockpit' }, [
            h(
              'button',
              {
                onClick: () => {
                  emit('cancel')
                },
              },
              'cockpit cancel',
            ),
            h(
              'button',
              {
                onClick: () => {
                  emit('reweigh')
                },
              },
              'cockpit reweigh',
            ),
          ])
      },
    },
  }
})

// The screen fills the window's main area, so it needs the app's layout around it.
const Host = defineComponent(() => () => h(VApp, () => h(LiveRoastScreen)))

function localRow(localNum: number, roastStatus = 'planned'): LocalScheduleRow {
  return {
    local_uuid: `uuid${localNum}`,
    local_num: localNum,
    id: null,
    brovika_event_uuid: null,
    dry_inventory_id: 0,
    bean_name_snapshot: 'Ethiopia Guji',
    green_weight_kg: 10,
    scheduled_date: '2026-05-13',
    scheduled_time: '09:00',
    roaster_id: null,
    assigned_user_id: null,
    roast_profile_id: null,
    roaster_name_snapshot: 'Probat',
    operator_name_snapshot: null,
    roast_profile_name_snapshot: 'Light',
    batch_number: 'B-7',
    sync_status: 'pending',
    weight_state: 'weighed_out',
    actual_green_kg: 10,
    roast_status: roastStatus,
    actual_roasted_kg: null,
  } as LocalScheduleRow
}

const BATCH: RoastContext = {
  scheduleLocalUuid: '-1002',
  beanName: 'Ethiopia Guji',
  profileName: 'Light',
  machineName: 'Probat',
  targetGreenKg: 10,
  batchNumber: 'B-7',
}

/** A stored roast of the Light profile of that coffee, dropped on the given day. */
function archived(day: string, lossPct: number, greenKg = 10): Partial<RoastListRow> {
  return {
    localUuid: `roast-${day}`,
    beanName: 'Ethiopia Guji',
    profileName: 'Light',
    greenWeightKg: greenKg,
    roastedWeightKg: greenKg * (1 - lossPct / 100),
    weightLossPct: lossPct,
    startedAt: `${day}T08:00:00`,
    createdAt: 1,
  }
}

interface Options {
  context?: RoastContext | null
  mirror?: Record<string, string>
  archive?: Partial<RoastListRow>[]
  /** Rejections of roasts_insert before it stores. */
  failInserts?: number
}

/**
 * The screen over a charged roast of `context` (batch -1002 by default), with that one local
 * batch in the schedule; the journal starts empty after the charge.
 */
async function openScreen(options: Options = {}) {
  const rows = [localRow(-1002)]
  const journal: string[] = []
  const inserted: Record<string, unknown>[] = []
  let failInserts = options.failInserts ?? 0
  const setStatus = (status: string, num: unknown, how = '') => {
    journal.push(`${status} ${String(num)}${how}`)
    const row = rows.find((r) => r.local_num === num)
    if (row) row.roast_status = status
    return null
  }
  const mark = (status: string) => (args: Record<string, unknown>) =>
    setStatus(status, args.scheduleLocalNum)
  const page = await mountWithPage(Host, {
    mirror: { 'units.weight': 'metric', ...options.mirror },
    shell: {
      commands: {
        schedules_list_unsynced: () => rows.map((r) => ({ ...r })),
        schedules_find_cloud_id_by_local_uuid: () => null,
        schedules_mark_active_local: mark('active'),
        schedules_mark_planned_local: mark('planned'),
        schedules_mark_roasted_local: mark('roasted'),
        inventory_outbox_enqueue_generic: ({ eventType }) => {
          journal.push(`queue ${String(eventType)}`)
          return { brovika_event_uuid: 'e1' }
        },
        // The save marks the local batch itself, in the same transaction.
        roasts_insert: ({ payloadJson, scheduleLocalNum, scheduleStatus }) => {
          if (failInserts-- > 0) return nativeError('database is locked')
          inserted.push(JSON.parse(payloadJson as string) as Record<string, unknown>)
          journal.push('roasts_insert')
          if (typeof scheduleStatus === 'string')
            setStatus(scheduleStatus, scheduleLocalNum, ' with the roast')
          return null
        },
        roasts_list: () => options.archive ?? [],
      },
    },
  })
  // The page loads the settings before it mounts; the roast record waits for them.
  await useSettings().loadAll()
  const session = useRoastSession()
  useAppMode().setLiveState('active')
  if (options.context !== null) session.startFor(options.context ?? BATCH)
  session.recordEvent('charge')
  await flushPromises()
  journal.length = 0
  const row = () => useSchedule().schedule.value.find((r) => r.num === -1002)
  return { ...page, journal, inserted, row, session }
}

/** What reached the schedule: the marks, without the outbox. */
function marks(journal: string[]): string[] {
  return journal.filter((j) => !j.startsWith('queue') && j !== 'roasts_insert')
}

async function drop(): Promise<void> {
  useRoastSession().recordEvent('drop')
  await flushPromises()
}

function dialog(): HTMLElement | null {
  return document.querySelector('.v-overlay--active [data-test=drop-dialog-card]')
}

function field(name: string): HTMLInputElement {
  const input = $(`[data-test=drop-${name}]`).querySelector('input, textarea')
  if (!input) throw new Error(`no field ${name}`)
  return input as HTMLInputElement
}

async function type(name: string, value: string): Promise<void> {
  const input = field(name)
  input.value = value
  input.dispatchEvent(new Event('input'))
  await nextTick()
}

function shown(name: string): string {
  return (document.querySelector(`[data-test=drop-${name}]`)?.textContent ?? '')
    .replace(/\s+/g, ' ')
    .trim()
}

function saveButton(): HTMLButtonElement {
  return $('[data-test=drop-save]') as HTMLButtonElement
}

async function click(button: HTMLButtonElement): Promise<void> {
  button.click()
  await flushPromises()
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
})

afterEach(() => {
  unmountAll()
  vi.restoreAllMocks()
})

describe('the batch follows the session', () => {
  it('charged, restarted, charged, dropped: active, planned, active, roasted, stored locally', async () => {
    const page = await openScreen()
    // The charge in openScreen already marked it.
    expect(page.row()?.status).toBe('active')
    page.session.restart()
    await flushPromises()
    expect(page.row()?.status).toBe('planned')
    page.session.recordEvent('charge')
    await flushPromises()
    expect(page.row()?.status).toBe('active')
    await drop()
    expect(page.row()?.status).toBe('roasted')
    expect(marks(page.journal)).toEqual(['planned -1002', 'active -1002', 'roasted -1002'])
    expect(dialog()).not.toBeNull()
  })

  it.each([
    { name: 'a cloud batch', context: { ...BATCH, scheduleLocalUuid: null, scheduleId: 41 } },
    { name: 'no batch', context: null },
  ])('for $name no command is called, and DROP still opens the dialog', async (c) => {
    const page = await openScreen({ context: c.context })
    await drop()
    expect(marks(page.journal)).toEqual([])
    expect(dialog()).not.toBeNull()
  })

  it('a failing command is a warning and the screen goes on', async () => {
    const page = await openScreen()
    const invoke = page.shell?.invoke
    invoke?.mockImplementationOnce(() => nativeError('locked'))
    await drop()
    expect(vi.mocked(console.warn).mock.calls.map(([w]) => String(w))).toContain(
      '[live] schedules_mark_roasted_local failed',
    )
    expect(dialog()).not.toBeNull()
  })
})

describe('cancel and reweigh from the cockpit', () => {
  it('cancel puts the batch back, ends the roast and goes to the schedule', async () => {
    const page = await openScreen()
    await click(buttonNamed('cockpit cancel'))
    expect(marks(page.journal)).toEqual(['planned -1002'])
    expect(page.row()?.status).toBe('planned')
    expect(page.session.status.value).toBe('idle')
    expect(page.session.context.value).toBeNull()
    expect(useAppMode().liveState.value).toBe('idle')
    expect(useNavigation().active.value).toBe('schedule')
  })

  it('reweigh opens the dialog only once the roast is dropped, with a fresh form', async () => {
    const page = await openScreen()
    await click(buttonNamed('cockpit reweigh'))
    expect(dialog()).toBeNull()
    await drop()
    await type('roasted', '8.2')
    ;(page.wrapper.findComponent(LiveRoastScreen).vm as unknown as { dropOpen: boolean }).dropOpen =
      false
    await flushPromises()
    expect(dialog()).toBeNull()
    await click(buttonNamed('cockpit reweigh'))
    expect(dialog()).not.toBeNull()
    expect(field('roasted').value).toBe('')
  })
})

describe('the DROP dialog', () => {
  it('opens again when the screen comes back to a dropped roast, stopping the simulator', async () => {
    const page = await openScreen()
    useUiSimulator().start()
    await drop()
    expect(useUiSimulator().isStopped.value).toBe(true)
    page.wrapper.unmount()
    await flushPromises()
    expect(dialog()).toBeNull()
    const again = mount(Host, {
      attachTo: document.body,
      global: { plugins: [i18n, createAppVuetify(), screenDialogs] },
    })
    await flushPromises()
    expect(dialog()).not.toBeNull()
    expect(shown('title')).toBe('Weigh out the roast · B-7')
    again.unmount()
  })

  it.each([
    { roasted: '8.46', loss: '15.4% roast loss', says: '', canSave: true },
    { roasted: '10', loss: '0.0% roast loss', says: '', canSave: true },
    { roasted: '', loss: '', says: '', canSave: false },
    // a loss only lies from 0 to 100 %: every other weight says why beside the field
    { roasted: '0', loss: '', says: 'The roasted weight must be above 0', canSave: false },
    { roasted: '-3', loss: '', says: 'The roasted weight must be above 0', canSave: false },
    {
      roasted: '24.88',
      loss: '',
      says: 'The roasted weight cannot exceed the green weight in (10)',
      canSave: false,
    },
    { roasted: '8,46', loss: '', says: 'Not a number: write it like 12.5', canSave: false },
    { roasted: '8x5', loss: '', says: 'Not a number: write it like 12.5', canSave: false },
  ])('green 10 kg, roasted "$roasted": "$loss", "$says", save $canSave', async (c) => {
    await openScreen()
    await drop()
    expect(shown('green')).toBe('10.00 kg')
    await type('roasted', c.roasted)
    expect(shown('loss')).toBe(c.loss)
    const field = $('[data-test=drop-roasted]').closest('.v-input') as HTMLElement
    expect(field.querySelector('.v-messages')?.textContent.trim() ?? '').toBe(c.says)
    expect((field.querySelector('input') as HTMLInputElement).value).toBe(c.roasted)
    expect(saveButton().disabled).toBe(!c.canSave)
  })

  it('shows no loss and no green weight for a batch of unknown weight', async () => {
    await openScreen({ context: { ...BATCH, targetGreenKg: null } })
    await drop()
    expect(shown('green')).toBe('—')
    await type('roasted', '8')
    expect(shown('loss')).toBe('')
    expect(saveButton().disabled).toBe(false)
  })

  it.each([
    { green: '10', roasted: '8.46', loss: '15.4% roast loss', error: '', save: true, skip: true },
    { green: '', roasted: '8.46', loss: '', error: '', save: true, skip: true },
    { green: '10', roasted: '', loss: '', error: '', save: false, skip: true },
    ...['0', '-2'].map((green) => ({
      green,
      roasted: '8.46',
      loss: '',
      error: 'Enter a weight above 0',
      save: false,
      skip: false,
    })),
    {
      green: '9,5',
      roasted: '8.46',
      loss: '',
      error: 'Not a number: write it like 12.5',
      save: false,
      skip: false,
    },
  ])(
    'no batch, green "$green" and roasted "$roasted": "$loss", save $save, skip $skip',
    async (c) => {
      await openScreen({ context: null })
      await drop()
      expect(document.querySelector('[data-test=drop-green]')).toBeNull()
      await type('green-input', c.green)
      await type('roasted', c.roasted)
      expect(shown('loss')).toBe(c.loss)
      expect(shown('green-input')).toContain('Green in')
      if (c.error) expect(shown('green-input')).toContain(c.error)
      else expect(shown('green-input')).not.toContain('above 0')
      expect(saveButton().disabled).toBe(!c.save)
      expect(($('[data-test=drop-skip]') as HTMLButtonElement).disabled).toBe(!c.skip)
    },
  )

  it.each([
    { unit: 'metric', green: '9.5', roasted: '8', stored: 9.5, loss: 15.8, skip: false },
    { unit: 'imperial', green: '22.05', roasted: '17.64', stored: 10.0017, loss: 20, skip: false },
    { unit: 'metric', green: '9.5', roasted: '8', stored: 9.5, loss: null, skip: true },
  ])(
    'no batch, $unit, skip $skip: the green weight typed reaches the record as $stored kg',
    async (c) => {
      const page = await openScreen({ context: null, mirror: { 'units.weight': c.unit } })
      await drop()
      await type('green-input', c.green)
      await type('roasted', c.roasted)
      await click(c.skip ? buttonNamed('Skip for now') : saveButton())
      expect(page.inserted[0].green_weight_kg).toBeCloseTo(c.stored, 4)
      expect(page.inserted[0].weight_loss_pct).toBe(c.loss)
      expect(dialog()).toBeNull()
    },
  )

  it('no batch and no green weight typed stores the roast as before, without one', async () => {
    const page = await openScreen({ context: null })
    await drop()
    await type('roasted', '8')
    await click(saveButton())
    expect(page.inserted[0]).toMatchObject({
      green_weight_kg: null,
      roasted_weight_kg: 8,
      weight_loss_pct: null,
    })
  })

  it.each([
    { unit: 'metric', green: '10.00 kg', prefill: '8.50' },
    { unit: 'imperial', green: '22.05 lb', prefill: '18.74' },
  ])('prefills from the newest like roast, in the $unit unit', async (c) => {
    await openScreen({
      mirror: { 'units.weight': c.unit },
      archive: [
        archived('2026-05-01', 12),
        archived('2026-05-10', 15),
        archived('2026-05-11', 20, 12),
      ],
    })
    await drop()
    expect(shown('green')).toBe(c.green)
    expect(field('roasted').value).toBe(c.prefill)
    expect($('[data-test=drop-roasted]').textContent).toContain(c.unit === 'imperial' ? 'lb' : 'kg')
  })

  it.each([
    { whole: '0', ground: '120', stored: [0, 120] },
    { whole: '65', ground: '', stored: [65, null] },
    { whole: ' 7 ', ground: '+8', stored: [7, 8] },
  ])('Agtron $whole and $ground are stored as $stored', async (c) => {
    const page = await openScreen()
    await drop()
    await type('roasted', '8.46')
    await type('agtron-whole', c.whole)
    await type('agtron-ground', c.ground)
    await click(saveButton())
    expect([page.inserted[0].agtron_whole, page.inserted[0].agtron_ground]).toEqual(c.stored)
  })

  // A reading that cannot be right says why and keeps the batch open: skipping would lose it.
  it.each([
    { field: 'agtron-whole', typed: '121', says: 'Must be at most 120' },
    { field: 'agtron-ground', typed: '65.7', says: 'Enter a whole number' },
    { field: 'agtron-ground', typed: '-3', says: 'Must be at least 0' },
    { field: 'agtron-whole', typed: '85abc', says: 'Not a number: write it like 12.5' },
  ])('Agtron "$typed" says "$says" and saves nothing', async (c) => {
    const page = await openScreen()
    await drop()
    await type('roasted', '8.46')
    await type(c.field, c.typed)
    expect(shown(c.field)).toContain(c.says)
    const skip = $('[data-test=drop-skip]') as HTMLButtonElement
    expect([saveButton().disabled, skip.disabled]).toEqual([true, true])
    await click(saveButton())
    await click(skip)
    expect(page.inserted).toEqual([])
    expect(dialog()).not.toBeNull()
  })

  it('"Save & finish" stores the weight and notes, completes the batch and ends the roast', async () => {
    const page = await openScreen()
    await drop()
    await type('roasted', '8.46')
    await type('notes', '  sweet, a touch long  ')
    await click(saveButton())
    expect(page.inserted[0]).toMatchObject({ roasted_weight_kg: 8.46, green_weight_kg: 10 })
    expect((page.inserted[0].meta as { notes: string }).notes).toBe('sweet, a touch long')
    expect(page.journal).toEqual([
      'roasted -1002',
      'roasts_insert',
      'completed -1002 with the roast',
    ])
    expect(page.row()?.status).toBe('done')
    expect(dialog()).toBeNull()
    expect(page.session.status.value).toBe('idle')
    expect(useAppMode().liveState.value).toBe('idle')
  })

  it('"Skip for now" stores no weight and leaves the batch roasted, not done', async () => {
    const page = await openScreen()
    await drop()
    await type('roasted', '8.46')
    await type('notes', '   ')
    await click(buttonNamed('Skip for now'))
    expect(page.inserted[0]).toMatchObject({ roasted_weight_kg: null, weight_loss_pct: null })
    expect((page.inserted[0].meta as { notes: unknown }).notes).toBeNull()
    expect(marks(page.journal)).toEqual(['roasted -1002', 'roasted -1002 with the roast'])
    expect(page.row()?.status).toBe('roasted')
    expect(useAppMode().liveState.value).toBe('idle')
  })

  it('in pounds, 17.64 lb reaches the record as 8.0014 kg and the loss is the same either way', async () => {
    const page = await openScreen({ mirror: { 'units.weight': 'imperial' } })
    await drop()
    await type('roasted', '17.64')
    expect(shown('loss')).toBe('20.0% roast loss')
    await click(saveButton())
    expect(page.inserted[0].roasted_weight_kg).toBeCloseTo(8.0014, 4)
    expect(page.inserted[0].green_weight_kg).toBe(10)
    expect(page.inserted[0].weight_loss_pct).toBe(20)
  })

  it('a failed save keeps the roast, the dialog and its input; another try stores it', async () => {
    const page = await openScreen({ failInserts: 1 })
    await drop()
    page.journal.length = 0
    await type('roasted', '8.46')
    await type('notes', 'sweet')
    await click(saveButton())
    expect(shown('error')).toBe(
      'The roast was not saved: database is locked. It is kept; try again.',
    )
    expect(dialog()).not.toBeNull()
    expect([field('roasted').value, field('notes').value]).toEqual(['8.46', 'sweet'])
    expect(saveButton().disabled).toBe(false)
    expect(page.session.status.value).toBe('completed')
    expect(page.session.context.value).not.toBeNull()
    expect(useAppMode().liveState.value).toBe('active')
    expect(page.journal).toEqual([])
    expect(page.row()?.status).toBe('roasted')

    await click(saveButton())
    expect(page.inserted).toHaveLength(1)
    expect(page.inserted[0].roasted_weight_kg).toBe(8.46)
    expect(page.row()?.status).toBe('done')
    expect(dialog()).toBeNull()
    expect(useAppMode().liveState.value).toBe('idle')
  })
})
