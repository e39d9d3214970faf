import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { CoffeeProfileRow, RoastListRow } from '../bridge'
import { setLocale } from '../i18n/i18n'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import ScheduleRoastDialog from './ScheduleRoastDialog.vue'

function profile(
  name: string,
  change: Partial<CoffeeProfileRow> = {},
): Pick<CoffeeProfileRow, 'local_uuid' | 'id' | 'name' | 'is_active' | 'curve_points'> {
  return { local_uuid: `p-${name}`, id: null, name, is_active: true, curve_points: null, ...change }
}

// Captured roasts a day apart, the last one newest.
function roasts(count: number): RoastListRow[] {
  return Array.from({ length: count }, (_, i) => ({
    localUuid: `r-${i + 1}`,
    brovikaEventUuid: null,
    roastScheduleId: null,
    beanName: 'Kenya',
    profileName: null,
    machineName: null,
    operatorName: null,
    batchNumber: `B-${i + 1}`,
    totalSeconds: 600,
    greenWeightKg: 12,
    roastedWeightKg: 10,
    weightLossPct: 16.7,
    startedAt: new Date(Date.UTC(2026, 0, 1 + i, 9)).toISOString(),
    droppedAt: null,
    createdAt: i,
  }))
}

// One local lot of 30 kg on an offline page, so a batch is made locally with its outbox payload.
async function openDialog(profiles: ReturnType<typeof profile>[], archive: RoastListRow[] = []) {
  const stored = { 'connection.mode': 'offline' }
  const empty = () => []
  const created: { input: Record<string, unknown>; outboxPayload: string }[] = []
  const page = await mountWithPage(ScheduleRoastDialog, {
    mirror: stored,
    props: { modelValue: true },
    shell: {
      settings: stored,
      commands: {
        inventory_beans_list: () => [
          {
            local_uuid: 'bean-1',
            id: null,
            data: JSON.stringify({ name: 'Kenya Kiambu' }),
            sync_status: 'pending_push',
            created_at: 1,
            updated_at: 1,
            deleted_at: null,
          },
        ],
        inventory_dry_inventory_list: () => [
          {
            local_uuid: 'lot-1',
            id: null,
            data: JSON.stringify({ weight_balance: 30_000, brovika_local_bean_uuid: 'bean-1' }),
            sync_status: 'pending_push',
            created_at: 1,
            updated_at: 1,
            deleted_at: null,
          },
        ],
        inventory_warehouse_locations_list: empty,
        inventory_suppliers_list: empty,
        inventory_outbox_pending: empty,
        schedules_list_unsynced: empty,
        roasts_list: () => archive.map((r) => ({ ...r })),
        schedule_target_set: () => null,
        coffee_profiles_list: () => profiles.map((p) => ({ ...p })),
        schedules_create_local: (args) => {
          created.push(args as (typeof created)[number])
          return { schedule: { local_num: -1001 }, event_uuid: 'e1' }
        },
      },
    },
  })
  return { ...page, created }
}

type Page = Awaited<ReturnType<typeof mountWithPage>>['wrapper']

function select(wrapper: Page, test: string) {
  const found = wrapper
    .findAllComponents({ name: 'VSelect' })
    .find((s) => s.attributes('data-test') === test)
  if (!found) throw new Error(`no select ${test}`)
  return found
}

function items(wrapper: Page, test: string): { value: unknown; title: string }[] {
  return select(wrapper, test).props('items') as { value: unknown; title: string }[]
}

async function fillOneBatch(wrapper: Page) {
  await vi.waitFor(() => {
    expect(items(wrapper, 'lot-picker')).toHaveLength(1)
  })
  await select(wrapper, 'lot-picker').setValue(items(wrapper, 'lot-picker')[0].value)
  const weight = $('[data-test=lot-weight] input') as HTMLInputElement
  weight.value = '12'
  weight.dispatchEvent(new Event('input'))
  await flushPromises()
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

afterEach(() => {
  unmountAll()
  vi.restoreAllMocks()
})

describe('schedule-roast dialog: coffee profile', () => {
  it('offers the active profiles by name, and says so when there is none', async () => {
    const cases = [
      {
        profiles: [
          profile('Washed light'),
          profile('Archived', { is_active: false }),
          profile('Espresso'),
        ],
        offered: ['Espresso', 'Washed light'],
      },
      { profiles: [profile('Archived', { is_active: false })], offered: [] },
    ]
    for (const c of cases) {
      const { wrapper } = await openDialog(c.profiles)
      await vi.waitFor(() => {
        expect(items(wrapper, 'profile-picker').map((i) => i.title)).toEqual(c.offered)
      })
      expect(select(wrapper, 'profile-picker').props('noDataText')).toBe('No saved profiles yet')
      unmountAll()
    }
  })

  it('reads the profiles again on each opening, so one saved meanwhile is offered', async () => {
    const list = [profile('Espresso')]
    const { wrapper } = await openDialog(list)
    await vi.waitFor(() => {
      expect(items(wrapper, 'profile-picker')).toHaveLength(1)
    })
    await wrapper.setProps({ modelValue: false })
    list.push(profile('Filter'))
    await wrapper.setProps({ modelValue: true })
    await vi.waitFor(() => {
      expect(items(wrapper, 'profile-picker').map((i) => i.title)).toEqual(['Espresso', 'Filter'])
    })
  })

  it('gives the batch the profile cloud id (null until synced) and name, in row and payload', async () => {
    const cases = [
      { pick: 'Espresso', id: 7, name: 'Espresso' },
      { pick: 'Filter', id: null, name: 'Filter' },
      { pick: null, id: null, name: null },
    ]
    for (const c of cases) {
      const { wrapper, created } = await openDialog([
        profile('Espresso', { id: 7 }),
        profile('Filter'),
      ])
      await fillOneBatch(wrapper)
      if (c.pick) await select(wrapper, 'profile-picker').setValue(`p-${c.pick}`)
      buttonNamed('Schedule').click()
      await vi.waitFor(() => {
        expect(created).toHaveLength(1)
      })
      const { input, outboxPayload } = created[0]
      const payload = JSON.parse(outboxPayload) as Record<string, unknown>
      expect([input.roast_profile_id, input.roast_profile_name_snapshot]).toEqual([c.id, c.name])
      expect([payload.roast_profile_id, payload.roast_profile_name_snapshot]).toEqual([
        c.id,
        c.name,
      ])
      unmountAll()
    }
  })

  it('forgets the chosen profile and target curve when closed', async () => {
    const { wrapper } = await openDialog([profile('Espresso')], roasts(1))
    await vi.waitFor(() => {
      expect(items(wrapper, 'profile-picker')).toHaveLength(1)
      expect(items(wrapper, 'target-picker')).toHaveLength(1)
    })
    await select(wrapper, 'profile-picker').setValue('p-Espresso')
    await select(wrapper, 'target-picker').setValue('r-1')
    await wrapper.setProps({ modelValue: false })
    await wrapper.setProps({ modelValue: true })
    expect(select(wrapper, 'profile-picker').props('modelValue')).toBeNull()
    expect(select(wrapper, 'target-picker').props('modelValue')).toBeNull()
  })
})

describe('schedule-roast dialog: target curve', () => {
  it('offers the 50 newest captured roasts by name, and says so when there is none', async () => {
    const cases = [
      { archive: roasts(55), count: 50, first: 'B-55 · ', last: 'B-6 · ' },
      { archive: [], count: 0, first: undefined, last: undefined },
    ]
    for (const c of cases) {
      const { wrapper } = await openDialog([], c.archive)
      await vi.waitFor(() => {
        expect(items(wrapper, 'target-picker')).toHaveLength(c.count)
      })
      const titles = items(wrapper, 'target-picker').map((i) => i.title)
      expect([
        titles[0]?.slice(0, c.first?.length),
        titles.at(-1)?.slice(0, c.last?.length),
      ]).toEqual([c.first, c.last])
      const picker = select(wrapper, 'target-picker')
      expect([picker.props('placeholder'), picker.props('noDataText')]).toEqual([
        "Use the profile's curve",
        'No past roasts yet',
      ])
      unmountAll()
    }
  })

  it('stores a chosen roast for the batch made, and nothing without one', async () => {
    const cases = [{ pick: 'r-2' }, { pick: null }]
    for (const c of cases) {
      const { wrapper, shell } = await openDialog([], roasts(2))
      await fillOneBatch(wrapper)
      await vi.waitFor(() => {
        expect(items(wrapper, 'target-picker')).toHaveLength(2)
      })
      const name = items(wrapper, 'target-picker').find((i) => i.value === c.pick)?.title ?? ''
      if (c.pick) await select(wrapper, 'target-picker').setValue(c.pick)
      buttonNamed('Schedule').click()
      await vi.waitFor(() => {
        expect(shell?.callsOf('schedules_create_local')).toHaveLength(1)
      })
      await flushPromises()
      const stored = c.pick
        ? [
            {
              scheduleId: null,
              scheduleLocalNum: -1001,
              targetJson: JSON.stringify({ kind: 'roast', localUuid: c.pick, name }),
            },
          ]
        : []
      expect(shell?.callsOf('schedule_target_set')).toEqual(stored)
      unmountAll()
    }
  })
})

describe('schedule-roast dialog: weight and count as typed', () => {
  afterEach(async () => {
    await setLocale('en-GB')
  })

  // The one lot holds 30 kg: two batches of 12 kg at most.
  it.each([
    { locale: 'en-GB', weight: '12,5', count: '1', says: 'Not a number: write it like 12.5' },
    { locale: 'en-GB', weight: '1o', count: '1', says: 'Not a number: write it like 12.5' },
    { locale: 'en-GB', weight: '0', count: '1', says: 'Must be above 0' },
    {
      locale: 'de-DE',
      weight: '12.5.',
      count: '1',
      says: 'Keine gültige Zahl – bitte so schreiben: 12,5',
    },
    { locale: 'en-GB', weight: '12', count: '2.5', says: 'Enter a whole number' },
    { locale: 'en-GB', weight: '12', count: '0', says: 'Must be at least 1' },
    { locale: 'en-GB', weight: '12', count: '3', says: 'Must be at most 2' },
    { locale: 'en-GB', weight: '12', count: '☕', says: 'Not a number: write it like 12.5' },
  ])('$locale: $weight kg × "$count" says "$says" and schedules nothing', async (c) => {
    const { wrapper, created } = await openDialog([])
    await setLocale(c.locale as 'en-GB' | 'de-DE')
    await fillOneBatch(wrapper)
    await typeInto('count', c.count)
    await typeInto('lot-weight', c.weight)
    expect(document.querySelector('[data-test=schedule-roast-dialog]')?.textContent).toContain(
      c.says,
    )
    expect(($('[data-test=lot-weight] input') as HTMLInputElement).value).toBe(c.weight)
    const schedule = $('[data-test=schedule-submit]') as HTMLButtonElement
    expect(schedule.disabled).toBe(true)
    schedule.click()
    await flushPromises()
    expect(created).toEqual([])
  })

  it.each([
    { locale: 'en-GB', weight: '12.5', kg: 12.5 },
    { locale: 'de-DE', weight: '12,5', kg: 12.5 },
    { locale: 'de-DE', weight: '12.5', kg: 12.5 },
  ])('$locale: "$weight" schedules a batch of $kg kg', async (c) => {
    const { wrapper, created } = await openDialog([])
    await setLocale(c.locale as 'en-GB' | 'de-DE')
    await fillOneBatch(wrapper)
    await typeInto('lot-weight', c.weight)
    ;($('[data-test=schedule-submit]') as HTMLButtonElement).click()
    await vi.waitFor(() => {
      expect(created).toHaveLength(1)
    })
    expect(created[0].input.green_weight_kg).toBe(c.kg)
  })
})

describe('schedule-roast dialog: weights in German', () => {
  afterEach(async () => {
    await setLocale('en-GB')
  })

  it('the lot, the total and the batches are written with a decimal comma', async () => {
    const { wrapper } = await openDialog([])
    await setLocale('de-DE')
    await fillOneBatch(wrapper)
    const text = () => $('[data-test=schedule-roast-dialog]').textContent
    expect(text()).toContain('30,00 kg verfügbar')
    expect($('[data-test=total]').textContent).toContain('12,00 kg')
    await typeInto('count', '2')
    expect($('[data-test=batch-summary]').textContent).toContain('24,0 kg')
    expect($('[data-test=batch-summary]').textContent).toContain('6,0 kg')
  })
})

async function typeInto(test: string, text: string) {
  const input = $(`[data-test=${test}] input`) as HTMLInputElement
  input.value = text
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}
