import { afterEach, describe, expect, it, vi } from 'vitest'
import type { CuppingRow, RoastListRow } from '../bridge'
import { latestCupping, scoresBySchedule } from '../cuppings/useCuppings'
import type { ScheduleItem } from '../schedule/useSchedule'
import { removeFakeShell } from '../testing/fakeShell'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import { displayDate, filterRoastRows, toRoastTableRow } from './roastRows'
import type { RoastTableRow } from './roastRows'
import RoastsView from './RoastsView.vue'
import { buildRoastList, toRoastListItem } from './useRoasts'

// Local times below are read in this zone.
process.env.TZ = 'UTC'

function roast(change: Partial<RoastListRow> = {}): RoastListRow {
  return {
    localUuid: 'r1',
    brovikaEventUuid: 'e1',
    roastScheduleId: null,
    beanName: 'Ethiopia Guji',
    profileName: null,
    machineName: 'Drum 12',
    operatorName: null,
    batchNumber: null,
    totalSeconds: 545,
    greenWeightKg: 12,
    roastedWeightKg: 10.2,
    weightLossPct: 15,
    startedAt: '2025-05-03T08:15:00.000Z',
    droppedAt: null,
    createdAt: 1_733_000_123_456,
    ...change,
  }
}

function cupping(change: Partial<CuppingRow>): CuppingRow {
  return {
    deleted_at: null,
    roast_schedule_id: 57,
    total_score: 80,
    cupping_date: '2025-05-04',
    updated_at: 1,
    ...change,
  } as CuppingRow
}

function done(num: number, change: Partial<ScheduleItem> = {}): ScheduleItem {
  return {
    num,
    green: 'Kenya',
    weight: '10 kg',
    date: '2025-05-01',
    time: '09:00',
    status: 'done',
    weightState: 'weighed_out',
    ...change,
  }
}

describe('toRoastListItem', () => {
  it.each([
    ['no schedule: the creation time, negated mod 10^9', {}, -123_456],
    ['a cloud or resolved schedule id', { roastScheduleId: 57 }, 57],
    ['a local schedule number', { roastScheduleId: -1003 }, -1003],
  ])('number: %s', (_, change, num) => {
    expect(toRoastListItem(roast(change)).num).toBe(num)
  })

  it.each([
    ['a valid time, local', '2025-05-03T08:15:00.000Z', '2025-05-03', '08:15', '2025-05-03T08:15'],
    ['none sorts after every dated row', null, '—', '', '—T99:99'],
    [
      'not a date, long: its pieces',
      '2025-13-45 25:61 junk',
      '2025-13-45',
      '25:61',
      '2025-13-45T25:61',
    ],
    ['not a date, short', 'soon', 'soon', '', 'soonT99:99'],
  ])('date and time: %s', (_, startedAt, date, time, sortKey) => {
    const item = toRoastListItem(roast({ startedAt }))
    expect([item.date, item.time, item.sortKey]).toEqual([date, time, sortKey])
  })

  it('texts of weights and time, absent names stay absent', () => {
    const item = toRoastListItem(roast({ totalSeconds: 0, greenWeightKg: null }))
    expect(item.weight).toBe('—')
    expect(item.actualTime).toBe('—')
    expect('profile' in item).toBe(false)
    expect(toRoastListItem(roast()).actualTime).toBe('9:05')
  })
})

describe('buildRoastList', () => {
  it('keeps two roasts of one schedule, drops the schedule row they cover, scores by id', () => {
    const list = buildRoastList(
      [
        roast({ localUuid: 'a', roastScheduleId: 57, startedAt: '2025-05-03T08:00:00Z' }),
        roast({ localUuid: 'b', roastScheduleId: 57, startedAt: '2025-05-03T09:00:00Z' }),
        roast({ localUuid: 'c', startedAt: null }),
      ],
      [
        done(57),
        done(58, { actualGreenKg: 10, actualRoastedKg: 8.45 }),
        done(-1001, { status: 'planned' }),
        done(-1002, { status: 'roasted', date: '', time: '—' }),
      ],
      new Map([
        [57, 84.5],
        [58, 81],
        [-1002, 70],
      ]),
    )
    expect(list.map((i) => [i.localUuid, i.num, i.score])).toEqual([
      // a schedule row without date sorts as 9999-99-99
      [null, -1002, null],
      ['b', 57, 84.5],
      ['a', 57, 84.5],
      [null, 58, 81],
      ['c', -123_456, null],
    ])
    expect(list[3].lossPct).toBe(15.5)
    expect(list[3].durationSeconds).toBeNull()
  })
})

describe('the latest-cupping rule', () => {
  const rows = [
    cupping({ total_score: 80, updated_at: 5 }),
    cupping({ total_score: 82, updated_at: 9 }),
    cupping({ total_score: 90, updated_at: 1, deleted_at: 3 }),
    cupping({ total_score: 70, roast_schedule_id: 58 }),
  ]
  it.each([
    ['same day: the greater updated_at', rows, 82],
    ['an equal key: the later row', [...rows, cupping({ total_score: 83, updated_at: 9 })], 83],
    [
      'no date: "T…" beats every date',
      [...rows, cupping({ total_score: 60, cupping_date: null })],
      60,
    ],
    [
      'the score skips unscored rows',
      [...rows, cupping({ total_score: null, updated_at: 99 })],
      82,
    ],
  ])('%s', (_, list, score) => {
    expect(scoresBySchedule(list).get(57)).toBe(score)
  })

  it('the form takes the latest even without a score', () => {
    const list = [...rows, cupping({ total_score: null, updated_at: 99 })]
    expect(latestCupping(list, 57)?.updated_at).toBe(99)
    expect(latestCupping(list, 57, true)?.total_score).toBe(82)
    expect(latestCupping(list, 1)).toBeNull()
  })
})

describe('table rows and filters', () => {
  it.each([
    ['2025-05-03', '08:15', 'May 3 2025 08:15'],
    ['2025-05-03', '—', 'May 3 2025'],
    ['—', '', '—'],
    ['2025-13', '', '2025-13'],
  ])('date %s %s', (date, time, text) => {
    expect(displayDate(date, time, 'en-GB')).toBe(text)
  })

  const rows: RoastTableRow[] = [
    { coffee: 'Ethiopia Guji', batch: '—', operator: 'Ana' },
    { coffee: 'Kenya', batch: 'ETH-12', operator: 'Ana' },
    { coffee: 'Kenya', batch: 'K-1', operator: 'Seth' },
  ].map((r, i) =>
    toRoastTableRow(
      {
        ...toRoastListItem(roast({ localUuid: String(i), beanName: r.coffee })),
        batchNumber: r.batch,
        operator: r.operator,
      },
      'en-GB',
    ),
  )
  it.each([
    ['search looks at batch and coffee, any case', { search: ' eth ' }, ['0', '1']],
    ['a choice must match exactly', { coffee: 'Kenya', operator: 'Ana' }, ['1']],
    ['nothing set passes all', {}, ['0', '1', '2']],
  ])('%s', (_, change, uuids) => {
    const filters = { search: '', coffee: null, operator: null, machine: null, profile: null }
    expect(filterRoastRows(rows, { ...filters, ...change }).map((r) => r.localUuid)).toEqual(uuids)
  })
})

describe('RoastsView', () => {
  afterEach(() => {
    unmountAll()
    removeFakeShell()
    vi.restoreAllMocks()
  })

  it('pages 52 roasts, a filter returns to page 1, and tells an empty archive from no match', async () => {
    const list = Array.from({ length: 52 }, (_, i) =>
      roast({
        localUuid: `r${i}`,
        beanName: i === 0 ? 'Kenya' : 'Brazil',
        startedAt: `2025-05-03T08:${String(i).padStart(2, '0')}:00Z`,
      }),
    )
    const { wrapper } = await mountWithPage(RoastsView, {
      shell: {
        commands: {
          roasts_list: () => list,
          cuppings_list: () => [],
          schedules_list_unsynced: () => [],
        },
      },
    })
    const rows = () => wrapper.findAll('[data-test="roasts-row"]')
    expect(rows()).toHaveLength(50)
    const range = () => wrapper.find('[data-testid="pager-range"]')
    expect(range().text()).toBe('1–50 of 52')
    await wrapper.find('[data-testid="pager-next"]').trigger('click')
    expect(rows()).toHaveLength(2)
    await wrapper.find('[data-test="roasts-search"] input').setValue('brazil')
    expect(range().text()).toBe('1–50 of 51')
    await wrapper.find('[data-test="roasts-search"] input').setValue('kenya')
    expect(rows()).toHaveLength(1)
    expect(range().exists()).toBe(false)
    await wrapper.find('[data-test="roasts-search"] input').setValue('nothing')
    expect(wrapper.find('[data-test="roasts-empty"]').text()).toBe('No matches for these filters')
  })

  it('an empty archive says how roasts get there; a failing list is logged', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined)
    const { wrapper } = await mountWithPage(RoastsView, {
      shell: {
        commands: {
          roasts_list: () => {
            throw new Error('no such table: roasts')
          },
          cuppings_list: () => [],
          schedules_list_unsynced: () => [],
        },
      },
    })
    expect(wrapper.find('[data-test="roasts-empty"]').text()).toBe(
      'No completed roasts yet. Start a roast from the Schedule.',
    )
    expect(warn).toHaveBeenCalledWith('[useRoasts] roasts_list failed', expect.anything())
  })
})
