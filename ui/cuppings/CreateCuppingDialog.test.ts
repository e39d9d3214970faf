import { flushPromises } from '@vue/test-utils'
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import type { CuppingRow, RoastListRow } from '../bridge'
import { useRoasts } from '../roasts/useRoasts'
import RoastsView from '../roasts/RoastsView.vue'
// Loaded here, so that the screen's first opening of it has nothing to wait for.
import '../roasts/RoastDetailDialog.vue'
import { setLocale } from '../i18n/i18n'
import { nativeError } from '../testing/fakeShell'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import { pagedRoasts } from '../testing/roastPages'
import CreateCuppingDialog from './CreateCuppingDialog.vue'

const zone = process.env.TZ
beforeAll(() => {
  process.env.TZ = 'UTC'
})
afterAll(() => {
  process.env.TZ = zone
})
// The form's day is today's: a fixed today, in the local calendar of the zone a case sets.
const TODAY = Date.parse('2026-03-06T10:00:00Z')
beforeEach(() => {
  vi.useFakeTimers({ now: TODAY, toFake: ['Date'] })
})
afterEach(() => {
  vi.useRealTimers()
  unmountAll()
})

function cupping(change: Partial<CuppingRow>): CuppingRow {
  return {
    local_uuid: 'c1',
    id: 1,
    brovika_event_uuid: null,
    roast_schedule_id: 812,
    schedule_local_uuid: null,
    bean_id: null,
    cupper_user_id: null,
    coffee_name_snapshot: 'Kiambu AA',
    cupper_name_snapshot: null,
    roast_label_snapshot: null,
    cupping_date: '2026-03-04',
    brew_method: null,
    fragrance_aroma: 8,
    flavor: 8,
    aftertaste: 8,
    acidity: 8,
    body: 8,
    balance: 8,
    uniformity: 10,
    clean_cup: 10,
    sweetness: 10,
    overall: 8,
    total_score: 86,
    defect_taints: 0,
    defect_faults: 0,
    notes: null,
    flavor_descriptors: null,
    sync_status: 'synced',
    created_at: 1,
    updated_at: 1,
    deleted_at: null,
    ...change,
  }
}

function roast(change: Partial<RoastListRow>): RoastListRow {
  return {
    localUuid: 'r1',
    brovikaEventUuid: null,
    roastScheduleId: null,
    beanName: null,
    profileName: null,
    machineName: null,
    operatorName: null,
    batchNumber: null,
    totalSeconds: 600,
    greenWeightKg: 12,
    roastedWeightKg: 10.2,
    weightLossPct: 15,
    startedAt: '2026-03-04T09:00:00Z',
    droppedAt: null,
    createdAt: 1_733_000_123_456,
    ...change,
  }
}

interface Setup {
  props?: Record<string, unknown>
  cuppings?: CuppingRow[]
  roasts?: RoastListRow[]
  createFails?: () => boolean
}

// Mounted closed and opened once the store holds its list, as the screens do.
async function openForm({ props = {}, cuppings = [], roasts = [], createFails }: Setup = {}) {
  const page = await mountWithPage(CreateCuppingDialog, {
    shell: {
      commands: {
        cuppings_list: () => cuppings,
        roasts_list: () => roasts,
        schedules_list_unsynced: () => [],
        inventory_outbox_pending: () => [],
        cuppings_create_local: () =>
          createFails?.()
            ? nativeError('inserting local cupping')
            : { local_uuid: 'new', brovika_event_uuid: 'ev' },
      },
    },
    props: { modelValue: false, ...props },
  })
  await useRoasts().refresh()
  await page.wrapper.setProps({ modelValue: true })
  await flushPromises()
  const shell = page.shell
  if (!shell) throw new Error('no shell')
  return { ...page, shell }
}

const total = () => document.querySelector('[data-test="cupping-form-total"]')?.textContent.trim()
const saveButton = () => $('[data-test="cupping-form-save"]') as HTMLButtonElement
const field = (name: string) => $(`[data-test="cupping-form-${name}"]`)
const inputOf = (name: string) =>
  field(name).querySelector('input, textarea') as HTMLInputElement | HTMLTextAreaElement

async function typeInto(name: string, value: string) {
  const input = inputOf(name)
  input.value = value
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

async function save(shell: Awaited<ReturnType<typeof openForm>>['shell']) {
  saveButton().click()
  await flushPromises()
  const call = shell.callsOf('cuppings_create_local').at(-1) as
    { input: Record<string, unknown> } | undefined
  if (!call) throw new Error('nothing was saved')
  return call.input
}

function scoreTexts(): string[] {
  return [...document.querySelectorAll('[data-test="cupping-score-value"]')].map((e) =>
    e.textContent.trim(),
  )
}

const TIED_812 = {
  defaultRoastId: 812,
  defaultRoastLabel: 'B-2026-014',
  defaultCoffeeName: 'Kiambu AA',
  defaultRoastBatch: 'B-2026-014',
  defaultRoastOperator: 'Ada Brenner',
  defaultRoastMachine: '—',
  defaultRoastDate: 'Mar 4 2026 09:00',
}

describe('CreateCuppingDialog: where it starts', () => {
  it('without a roast: the picker, the form total and no roasts to offer yet', async () => {
    await openForm()
    expect(total()).toBe('82.50')
    expect(scoreTexts()).toEqual([
      '7.50',
      '7.50',
      '7.50',
      '7.50',
      '7.50',
      '7.50',
      '10.00',
      '10.00',
      '10.00',
      '7.50',
    ])
    expect(field('no-roasts').textContent).toContain(
      'No completed roasts yet. Finish a roast in Live Roast first.',
    )
    expect(document.querySelector('[data-test="cupping-form-context"]')).toBeNull()
  })

  it('roast 812 starts from its latest cupping; what that lacks keeps its start value', async () => {
    const { shell } = await openForm({
      props: TIED_812,
      cuppings: [
        cupping({
          local_uuid: 'newer',
          cupping_date: '2026-03-05',
          acidity: null,
          notes: null,
          fragrance_aroma: 8.25,
          defect_taints: null,
          defect_faults: 1,
          brew_method: 'v60',
        }),
        cupping({ local_uuid: 'older', cupping_date: '2026-03-04', acidity: 9, notes: 'old' }),
        cupping({ local_uuid: 'other', roast_schedule_id: 813, cupping_date: '2026-03-09' }),
      ],
    })
    expect(document.querySelector('[data-test="cupping-form-picker"]')).toBeNull()
    expect(field('roast-name').textContent.trim()).toBe('Kiambu AA')
    expect(
      [...document.querySelectorAll('[data-test="cupping-form-context"]')].map((c) =>
        c.textContent.trim(),
      ),
    ).toEqual(['Batch: B-2026-014', 'Date: Mar 4 2026 09:00', 'Operator: Ada Brenner'])
    expect(scoreTexts().slice(0, 4)).toEqual(['8.25', '8.00', '8.00', '7.50'])
    // 8.25 + 4 × 8 + 7.5 + 30 + 8 − 4
    expect(total()).toBe('81.75')
    const input = await save(shell)
    expect(input).toMatchObject({
      roast_schedule_id: 812,
      coffee_name_snapshot: 'Kiambu AA',
      roast_label_snapshot: 'B-2026-014',
      cupping_date: '2026-03-06',
      brew_method: 'v60',
      acidity: 7.5,
      defect_taints: 0,
      defect_faults: 1,
      notes: '',
      total_score: 81.75,
    })
  })

  it.each([
    [
      'a local batch (-1001): tied, no id, no earlier cupping copied',
      { ...TIED_812, defaultRoastId: -1001 },
      false,
      {
        roast_schedule_id: null,
        coffee_name_snapshot: 'Kiambu AA',
        roast_label_snapshot: 'B-2026-014',
      },
    ],
    [
      'roast 0: the picker, with the snapshots of the roast given',
      {
        defaultRoastId: 0,
        defaultRoastLabel: 'Huila',
        defaultCoffeeName: null,
        defaultRoastBatch: '—',
      },
      true,
      { roast_schedule_id: null, coffee_name_snapshot: 'Huila', roast_label_snapshot: 'Huila' },
    ],
  ])('%s', async (_, props, picker, stored) => {
    const { shell } = await openForm({
      props,
      cuppings: [cupping({ roast_schedule_id: -1001, cupping_date: '2026-03-05', overall: 9 })],
      roasts: [roast({ beanName: 'Huila' })],
    })
    expect(document.querySelector('[data-test="cupping-form-picker"]') !== null).toBe(picker)
    expect(total()).toBe('82.50')
    const input = await save(shell)
    expect(input).toMatchObject({ ...stored, overall: 7.5, schedule_local_uuid: null })
  })
})

describe("CreateCuppingDialog: names in the page's language", () => {
  afterAll(() => setLocale('en-GB'))

  // The attributes, brew methods and a roast without coffee are named in the page's language;
  // the saved members and values keep their own keys.
  it.each([
    [
      'en-GB',
      ['Fragrance / Aroma', 'Flavour', 'Aftertaste'],
      'Overall',
      ['Cupping bowl', 'V60', 'Aeropress', 'Espresso', 'French press'],
      'Roast · #-123456',
    ],
    [
      'de-DE',
      ['Duft / Aroma', 'Geschmack', 'Nachgeschmack'],
      'Gesamteindruck',
      ['Cupping-Schale', 'V60', 'Aeropress', 'Espresso', 'French Press'],
      'Röstung · #-123456',
    ],
    [
      'ja-JP',
      ['フレグランス / アロマ', 'フレーバー', 'アフターテイスト'],
      '総合評価',
      ['カッピングボウル', 'V60', 'エアロプレス', 'エスプレッソ', 'フレンチプレス'],
      '焙煎 · #-123456',
    ],
  ] as const)('%s', async (locale, first, last, brews, unnamed) => {
    const { wrapper, shell } = await openForm({ roasts: [roast({})] })
    await setLocale(locale)
    await flushPromises()
    const rows = [...document.querySelectorAll('[data-test^="cupping-score-"]')].filter(
      (row) => row.getAttribute('data-test') !== 'cupping-score-value',
    )
    const names = rows.map((row) => row.querySelector('span')?.textContent.trim())
    expect(names.slice(0, 3)).toEqual(first)
    expect(names.at(-1)).toBe(last)
    expect(rows[0].querySelector('[role="slider"]')?.getAttribute('aria-label')).toBe(first[0])

    const [picker, brew] = wrapper.findAllComponents({ name: 'VSelect' })
    const titles = (select: typeof brew) =>
      (select.props('items') as { title: string }[]).map((item) => item.title)
    expect(titles(picker)).toEqual([`${unnamed} · 2026-03-04`])
    expect(titles(brew)).toEqual(brews)
    await brew.setValue('french_press')
    const input = await save(shell)
    expect(Object.keys(input)).toEqual(expect.arrayContaining(['fragrance_aroma', 'clean_cup']))
    expect(input.brew_method).toBe('french_press')
  })
})

describe('CreateCuppingDialog: the roast picker', () => {
  it('titles the newest 100 roasts; a roast without cloud schedule is stored without id', async () => {
    const roasts = [
      roast({
        localUuid: 'cloud',
        roastScheduleId: 812,
        beanName: 'Kiambu AA',
        batchNumber: 'B-14',
        operatorName: 'Ada',
        startedAt: '2026-03-05T09:00:00Z',
      }),
      roast({ localUuid: 'local', roastScheduleId: -1001, beanName: 'Huila' }),
      roast({ localUuid: 'bare', startedAt: '2026-03-03T09:00:00Z' }),
      ...Array.from({ length: 100 }, (_, i) =>
        roast({ localUuid: `old${i}`, startedAt: '2020-01-01T00:00:00Z', createdAt: i }),
      ),
    ]
    const { wrapper, shell } = await openForm({ roasts })
    const picker = wrapper.findAllComponents({ name: 'VSelect' })[0]
    const items = picker.props('items') as { title: string; value: number }[]
    expect(items).toHaveLength(100)
    expect(items.slice(0, 3).map((i) => i.title)).toEqual([
      'Kiambu AA · B-14 · 2026-03-05 · Ada',
      'Huila · #-1001 · 2026-03-04',
      'Roast · #-123456 · 2026-03-03',
    ])

    const stored = []
    for (const value of [812, -1001, -123456]) {
      await picker.setValue(value)
      stored.push(await save(shell))
    }
    expect(
      stored.map((i) => [i.roast_schedule_id, i.coffee_name_snapshot, i.roast_label_snapshot]),
    ).toEqual([
      [812, 'Kiambu AA', 'B-14'],
      [null, 'Huila', 'Huila'],
      [null, null, null],
    ])
    expect(stored.every((i) => i.schedule_local_uuid === null)).toBe(true)
  })
})

describe('CreateCuppingDialog: defects and saving', () => {
  it.each([
    ['2 taints take 4 points', '2', '78.50', null, 78.5, 2],
    ['an emptied field counts and saves 0', '', '82.50', null, 82.5, 0],
    ['a negative count is refused', '-1', '84.50', 'Whole cups, 0 or more', null, null],
    ['a fraction of a cup is refused', '1.5', '79.50', 'Whole cups, 0 or more', null, null],
  ])('%s', async (_, typed, shown, invalid, stored, taints) => {
    const { shell } = await openForm()
    await typeInto('taints', typed)
    expect(total()).toBe(shown)
    expect(field('taints').querySelector('.v-messages')?.textContent.trim() || null).toBe(invalid)
    expect(saveButton().disabled).toBe(invalid !== null)
    if (stored === null) {
      saveButton().click()
      await flushPromises()
      expect(shell.callsOf('cuppings_create_local')).toEqual([])
      return
    }
    const input = await save(shell)
    expect([input.total_score, input.defect_taints, input.defect_faults]).toEqual([
      stored,
      taints,
      0,
    ])
  })

  it('a failed save keeps every value and shows why; reopening starts afresh', async () => {
    let fail = true
    const { shell, wrapper } = await openForm({ props: TIED_812, createFails: () => fail })
    await typeInto('taints', '1')
    await typeInto('notes', 'Jasmine, bergamot')
    for (let i = 0; i < 2; i++) {
      $('[data-test="cupping-score-acidity"] .v-slider-thumb').dispatchEvent(
        new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }),
      )
      await flushPromises()
    }
    expect(total()).toBe('81.00')

    await save(shell)
    expect(field('error').textContent).toContain('inserting local cupping')
    expect(wrapper.emitted('created')).toBeUndefined()
    expect(wrapper.emitted('update:modelValue')).toBeUndefined()
    expect([inputOf('taints').value, inputOf('notes').value, total()]).toEqual([
      '1',
      'Jasmine, bergamot',
      '81.00',
    ])
    expect(scoreTexts()[3]).toBe('8.00')
    expect(saveButton().disabled).toBe(false)

    await wrapper.setProps({ modelValue: false })
    await wrapper.setProps({ modelValue: true })
    await flushPromises()
    expect(document.querySelector('[data-test="cupping-form-error"]')).toBeNull()
    expect([inputOf('taints').value, inputOf('notes').value, total()]).toEqual(['0', '', '82.50'])

    fail = false
    const input = await save(shell)
    expect(input.notes).toBe('')
    expect(wrapper.emitted('created')).toEqual([[]])
    expect(wrapper.emitted('update:modelValue')).toEqual([[false]])
  })

  it.each([
    ['23:30 in UTC−5', 'Etc/GMT+5', '2026-03-06T04:30:00Z', '2026-03-05'],
    ['00:30 in UTC+2', 'Etc/GMT-2', '2026-03-05T22:30:00Z', '2026-03-06'],
  ])('at %s the form is dated by the local calendar', async (_, timeZone, now, day) => {
    process.env.TZ = timeZone
    try {
      vi.setSystemTime(Date.parse(now))
      const { shell } = await openForm()
      expect((await save(shell)).cupping_date).toBe(day)
    } finally {
      process.env.TZ = 'UTC'
    }
  })
})

describe('RoastsView: Add Cupping', () => {
  it('opens the form tied to the row with its context, and reloads the roasts once saved', async () => {
    const archive = [
      roast({
        roastScheduleId: 812,
        beanName: 'Kiambu AA',
        batchNumber: 'B-14',
        operatorName: 'Ada',
        machineName: 'Drum 12',
      }),
    ]
    let saved: CuppingRow[] = []
    const { shell } = await mountWithPage(RoastsView, {
      shell: {
        commands: {
          roasts_list: pagedRoasts(() => archive),
          roasts_list_choices: () => ({ coffee: [], operator: [], machine: [], profile: [] }),
          roasts_get: () => null,
          coffee_profiles_list: () => [],
          cuppings_list: () => saved,
          schedules_list_unsynced: () => [],
          inventory_outbox_pending: () => [],
          cuppings_create_local: () => {
            saved = [cupping({ roast_schedule_id: 812, total_score: 80.5, id: null })]
            return { local_uuid: 'new', brovika_event_uuid: 'ev' }
          },
        },
      },
    })
    if (!shell) throw new Error('no shell')
    $('[data-test="roasts-row"]').click()
    // The detail dialog loads with its first opening.
    const addCupping = await vi.waitFor(() => buttonNamed('Add Cupping'))
    addCupping.click()
    await flushPromises()
    expect(
      [...document.querySelectorAll('[data-test="cupping-form-context"]')].map((c) =>
        c.textContent.trim(),
      ),
    ).toEqual(['Batch: B-14', 'Date: Mar 4 2026 09:00', 'Operator: Ada', 'Machine: Drum 12'])
    const lists = shell.callsOf('roasts_list').length
    await typeInto('taints', '1')
    const input = await save(shell)
    expect(input).toMatchObject({
      roast_schedule_id: 812,
      coffee_name_snapshot: 'Kiambu AA',
      roast_label_snapshot: 'B-14',
    })
    expect(shell.callsOf('roasts_list').length).toBe(lists + 1)
    expect($('[data-test="roasts-row"]').textContent).toContain('80.50')
  })
})
