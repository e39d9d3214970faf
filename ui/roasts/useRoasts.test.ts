import { flushPromises } from '@vue/test-utils'
import { afterAll, afterEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick, ref } from 'vue'
import type { CuppingRow, RoastListRow } from '../bridge'
import { latestCupping, scoresBySchedule } from '../cuppings/useCuppings'
import { setLocale } from '../i18n/i18n'
import type { LocaleCode } from '../i18n/locales'
import type { ScheduleItem } from '../schedule/useSchedule'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import { pagedRoasts } from '../testing/roastPages'
import { resetStores } from '../testing/storeResets'
import { scoreText } from '../cuppings/cuppingRows'
import { profileValues } from './profileFromRoast'
import { CHOICE_COLUMNS, displayDate, filterRoastEntries, toRoastTableRow } from './roastRows'
import type { RoastFilters } from './roastRows'
import RoastsView from './RoastsView.vue'
import {
  buildRoastList,
  roastEntries,
  roastListItem,
  toRoastListItem,
  useRoasts,
} from './useRoasts'
import type { RoastEntry } from './useRoasts'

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

  describe('numbers in the page language', () => {
    afterAll(() => setLocale('en-GB'))

    // in, out, loss, score; a schedule's own weight text keeps its count of decimals
    it.each<[LocaleCode, string[], string]>([
      ['de-DE', ['12,5 kg', '10,6 kg', '15,2 %', '86,25'], '9,50 kg'],
      ['en-GB', ['12.5 kg', '10.6 kg', '15.2%', '86.25'], '9.50 kg'],
      ['fr-FR', ['12,5 kg', '10,6 kg', '15,2 %', '86,25'], '9,50 kg'],
    ])('%s', async (locale, expected, scheduleIn) => {
      await setLocale(locale)
      const item = toRoastListItem(
        roast({ greenWeightKg: 12.5, roastedWeightKg: 10.6, weightLossPct: 15.2 }),
      )
      const row = toRoastTableRow({ ...item, score: 86.25 }, locale)
      const shown = [row.weightIn, row.weightOut, row.loss, scoreText(row.score)]
      expect(shown.map((text) => text.replace(/[\u00a0\u202f]/g, ' '))).toEqual(expected)
      expect(
        toRoastTableRow(
          roastListItem(roastEntries([], [done(3, { weight: '9.50 kg' })])[0], new Map()),
          locale,
        ).weightIn,
      ).toBe(scheduleIn)
      // A profile saved from the row takes the numbers, not the language's text of them.
      expect(profileValues(null, row)).toMatchObject({
        default_green_weight: 12.5,
        target_loss_percent: 15.2,
      })
    })
  })
})

describe('sorting and filtering the unformatted entries', () => {
  // The order of every row formatted first and sorted with the collator alone.
  const collator = new Intl.Collator()
  function formattedOrder(archive: RoastListRow[], batches: ScheduleItem[]) {
    return buildRoastList(archive, [], new Map())
      .concat(buildRoastList([], batches, new Map()))
      .sort((a, b) => collator.compare(b.sortKey, a.sortKey))
      .map((i) => i.localUuid ?? i.num)
  }
  const at = (startedAt: string | null, i: number) =>
    roast({ localUuid: `r${i}`, startedAt, createdAt: i })
  it.each<[string, (string | null)[], ScheduleItem[]]>([
    [
      'plain times, minutes apart and equal',
      ['2025-05-03T08:15:00Z', '2025-05-03T09:15:00Z', '2025-05-03T08:15:30Z'],
      [],
    ],
    [
      'undated and unreadable among dated',
      [null, '2025-05-03T08:15:00Z', 'soon', '2025-13-45 25:61 junk', null],
      [],
    ],
    [
      'batches only the schedule knows, with and without date or time',
      ['2025-05-01T09:00:00Z', '2025-04-30T23:00:00Z'],
      [
        done(58),
        done(59, { date: '', time: '—' }),
        done(60, { time: '—' }),
        done(61, { date: '2025-05-02' }),
      ],
    ],
    ['a batch at the very minute of a roast', ['2025-05-01T09:00:00Z'], [done(62)]],
  ])('%s: the order of the formatted rows', (_, times, batches) => {
    const archive = times.map(at)
    expect(roastEntries(archive, batches).map((e) => e.roast?.localUuid ?? e.batch?.num)).toEqual(
      formattedOrder(archive, batches),
    )
  })

  const entries = roastEntries(
    [
      roast({ localUuid: '0', beanName: 'Ethiopia Guji', operatorName: 'Ana' }),
      roast({ localUuid: '1', beanName: 'Kenya', batchNumber: 'ETH-12', operatorName: 'Ana' }),
      roast({ localUuid: '2', beanName: 'Kenya', batchNumber: 'K-1', operatorName: 'Seth' }),
      roast({ localUuid: '3', beanName: '', machineName: null }),
    ],
    [done(70, { green: 'Kenya', batchNumber: 'S-70', operator: 'Seth', machine: 'Drum 12' })],
  )
  const shownRows = (list: readonly RoastEntry[]) =>
    list.map((e) => toRoastTableRow(roastListItem(e, new Map()), 'en-GB'))
  const noFilters = { search: '', coffee: null, operator: null, machine: null, profile: null }
  it.each<[string, Partial<RoastFilters>]>([
    ['search looks at batch and coffee, any case', { search: ' eth ' }],
    ['a choice must match exactly', { coffee: 'Kenya', operator: 'Ana' }],
    ['a batch of the schedule alone', { operator: 'Seth', machine: 'Drum 12' }],
    ['the dash of a missing value is searched as shown', { search: '—' }],
  ])('%s: the rows the formatted texts pass', (_, change) => {
    const filters = { ...noFilters, ...change }
    const passing = shownRows(filterRoastEntries(entries, filters))
    const expected = shownRows(entries).filter(
      (row) =>
        CHOICE_COLUMNS.every((c) => !filters[c] || row[c] === filters[c]) &&
        `${row.batch} ${row.coffee}`.toLowerCase().includes(filters.search.trim().toLowerCase()),
    )
    expect(passing).toEqual(expected)
    expect(passing.length).toBeGreaterThan(0)
  })

  it('nothing set passes the list itself', () => {
    expect(filterRoastEntries(entries, noFilters)).toBe(entries)
  })
})

const noChoices = { coffee: [], operator: [], machine: [], profile: [] }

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
          roasts_list: pagedRoasts(() => list),
          roasts_list_choices: () => noChoices,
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
    await flushPromises()
    expect(rows()).toHaveLength(2)
    await wrapper.find('[data-test="roasts-search"] input').setValue('brazil')
    await flushPromises()
    expect(range().text()).toBe('1–50 of 51')
    await wrapper.find('[data-test="roasts-search"] input').setValue('kenya')
    await flushPromises()
    expect(rows()).toHaveLength(1)
    expect(range().exists()).toBe(false)
    await wrapper.find('[data-test="roasts-search"] input').setValue('nothing')
    await flushPromises()
    expect(wrapper.find('[data-test="roasts-empty"]').text()).toBe('No matches for these filters')
  })

  it('a return visit draws the kept rows before asking, then shows what changed meanwhile', async () => {
    let list = [roast({ localUuid: 'a', beanName: 'Kenya' })]
    const show = ref(true)
    const Host = defineComponent(() => () => (show.value ? h(RoastsView) : null))
    const { shell } = await mountWithPage(Host, {
      shell: {
        commands: {
          roasts_list: pagedRoasts(() => list),
          roasts_list_choices: () => noChoices,
          cuppings_list: () => [],
          schedules_list_unsynced: () => [],
        },
      },
    })
    const coffees = () =>
      [...document.querySelectorAll('[data-test="roasts-row"]')].map(
        (tr) => tr.querySelectorAll('td')[2].textContent,
      )
    const asked = () => shell?.callsOf('roasts_list').length
    expect(coffees()).toEqual(['Kenya'])
    show.value = false
    await flushPromises()
    const before = asked()
    list = [
      roast({ localUuid: 'b', beanName: 'Huila', startedAt: '2025-06-01T08:00:00Z' }),
      ...list,
    ]
    show.value = true
    await nextTick()
    expect([coffees(), asked()]).toEqual([['Kenya'], before])
    await vi.waitFor(() => {
      expect(coffees()).toEqual(['Huila', 'Kenya'])
    })
  })

  it('the whole list: a refresh that brings the same rows keeps it and all made from it', async () => {
    installFakeShell({
      commands: {
        roasts_list: () => [roast({ localUuid: 'a' }), roast({ localUuid: 'b' })],
        cuppings_list: () => [],
        schedules_list_unsynced: () => [],
      },
    })
    resetStores()
    const { entries, refresh } = useRoasts()
    await refresh()
    const kept = entries.value
    expect(kept).toHaveLength(2)
    await refresh()
    expect(entries.value).toBe(kept)
  })

  it('an empty archive says how roasts get there; a failing list is logged', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined)
    const { wrapper } = await mountWithPage(RoastsView, {
      shell: {
        commands: {
          roasts_list: () => {
            throw new Error('no such table: roasts')
          },
          roasts_list_choices: () => noChoices,
          cuppings_list: () => [],
          schedules_list_unsynced: () => [],
        },
      },
    })
    expect(wrapper.find('[data-test="roasts-empty"]').text()).toBe(
      'No completed roasts yet. Start a roast from the Schedule.',
    )
    expect(warn).toHaveBeenCalledWith('[useRoastsPage] roasts_list failed', expect.anything())
  })
})
