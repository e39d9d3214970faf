import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { effectScope, ref } from 'vue'
import type { LocalScheduleRow, RoastListRow, RoastPageQuery } from '../bridge'
import { reloadLocalSchedules, useSchedule } from '../schedule/useSchedule'
import type { ScheduleItem } from '../schedule/useSchedule'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { pagedRoasts } from '../testing/roastPages'
import { resetStores } from '../testing/storeResets'
import { filterRoastEntries, startFilters } from './roastRows'
import type { RoastFilters } from './roastRows'
import { archiveEntry, batchEntry, entriesNewestFirst, roastEntries } from './useRoasts'
import type { RoastEntry } from './useRoasts'
import { archiveQuery, askAhead, mergedChoices, mergeWindow, useRoastsPage } from './useRoastsPage'

// Local times below are read in this zone.
process.env.TZ = 'UTC'

afterEach(() => {
  vi.restoreAllMocks()
  removeFakeShell()
  resetStores()
})

const noFilters: RoastFilters = {
  search: '',
  coffee: null,
  operator: null,
  machine: null,
  profile: null,
}

function roast(localUuid: string, startedAt: string | null, change: Partial<RoastListRow> = {}) {
  return {
    localUuid,
    brovikaEventUuid: null,
    roastScheduleId: null,
    beanName: 'Brazil',
    profileName: null,
    machineName: null,
    operatorName: null,
    batchNumber: null,
    totalSeconds: null,
    greenWeightKg: null,
    roastedWeightKg: null,
    weightLossPct: null,
    startedAt,
    droppedAt: null,
    createdAt: 1,
    ...change,
  } satisfies RoastListRow
}

function batch(num: number, date: string, time: string, green = 'Kenya'): ScheduleItem {
  return { num, green, weight: '10 kg', date, time, status: 'done', weightState: 'weighed_out' }
}

const idOf = (e: RoastEntry) => e.roast?.localUuid ?? e.batch?.num

describe('a page of the archive with the schedule-only batches merged in', () => {
  // Ten roasts a day apart, newest first as the archive answers; odd ones are Kenyas.
  const archive = Array.from({ length: 10 }, (_, i) =>
    roast(`r${i}`, `2025-05-${String(10 - i).padStart(2, '0')}T08:00:00Z`, {
      beanName: i % 2 ? 'Kenya' : 'Brazil',
      batchNumber: `B-${i}`,
    }),
  )
  const before = [batch(1, '2025-06-01', '09:00'), batch(2, '', '—')]
  const inside = [batch(3, '2025-05-05', '09:00'), batch(4, '2025-05-05', '07:00', 'Brazil')]
  const sameMinute = [batch(5, '2025-05-07', '08:00')]
  const after = [batch(6, '2025-04-01', '08:00', 'Brazil'), batch(7, '2025-04-02', '—')]
  const all = [...before, ...inside, ...sameMinute, ...after]
  const SIZE = 3

  it.each<[string, ScheduleItem[], Partial<RoastFilters>]>([
    ['no batches', [], {}],
    ['batches before the first page, one undated', before, {}],
    ['batches inside a later page', inside, {}],
    ['a batch at the very minute of a roast comes after it', sameMinute, {}],
    ['batches after the last roast, one without time', after, {}],
    ['batches everywhere', all, {}],
    ['a search that some roasts and batches match', all, { search: ' KENYA ' }],
    ['a choice and a search together', all, { coffee: 'Kenya', search: 'b-' }],
    ['a choice that roasts and batches match', all, { coffee: 'Brazil' }],
    ['a choice nothing matches', all, { coffee: 'Sumatra' }],
  ])('%s: every page as the whole list has it', (_, batches, change) => {
    const filters = { ...noFilters, ...change }
    const whole = filterRoastEntries(roastEntries(archive, batches), filters)
    // What the database answers, and the batches as the screen holds them.
    const stored = filterRoastEntries(archive.map(archiveEntry), filters)
    const merged = filterRoastEntries(batches.map(batchEntry).sort(entriesNewestFirst), filters)
    expect(stored.length + merged.length).toBe(whole.length)
    for (let start = 0; start <= whole.length; start += SIZE) {
      const q = archiveQuery(filters, start, SIZE, merged.length)
      const offset = q.offset ?? 0
      const rows = stored.slice(offset, offset + (q.limit ?? 50))
      const page = mergeWindow(rows, offset, stored.length, merged, start, SIZE)
      expect(page.map(idOf), `from ${start}`).toEqual(whole.slice(start, start + SIZE).map(idOf))
    }
  })

  it('asks for the rows around the page that the batches may push into it, filters trimmed', () => {
    const filters = { ...noFilters, search: ' eth ', coffee: 'Kenya' }
    expect(archiveQuery(filters, 100, 50, 3)).toEqual({
      offset: 97,
      limit: 56,
      search: 'eth',
      coffee: 'Kenya',
    })
    expect(archiveQuery(noFilters, 0, 50, 2)).toEqual({ offset: 0, limit: 52 })
    expect(archiveQuery(noFilters, 50, 50, 0)).toEqual({ offset: 50, limit: 50 })
  })

  it.each([
    ['de', ['Äthiopien', 'Brazil', 'Kenya', 'Zambia']],
    ['sv', ['Brazil', 'Kenya', 'Zambia', 'Äthiopien']],
  ])(
    "the filters offer the archive's and the batches' names once each, in %s order",
    (lang, coffee) => {
      const names = {
        coffee: ['Zambia', 'Kenya', 'Äthiopien'],
        operator: ['Ana'],
        machine: [],
        profile: [],
      }
      // The batches name no operator, machine or profile: their dashes are no choice.
      const batches = [batch(1, '2025-06-01', '09:00', 'Brazil'), batch(2, '2025-06-01', '10:00')]
      expect(mergedChoices(names, batches.map(batchEntry), lang)).toEqual({
        coffee,
        operator: ['Ana'],
        machine: [],
        profile: [],
      })
    },
  )
})

function localRow(local_num: number, roast_status: string, scheduled_date: string) {
  return {
    local_uuid: `u${local_num}`,
    local_num,
    id: null,
    brovika_event_uuid: null,
    dry_inventory_id: 1,
    bean_name_snapshot: 'Kenya',
    green_weight_kg: 10,
    scheduled_date,
    scheduled_time: '09:00',
    roaster_id: null,
    assigned_user_id: null,
    roast_profile_id: null,
    roaster_name_snapshot: null,
    operator_name_snapshot: null,
    roast_profile_name_snapshot: null,
    batch_number: `L${-local_num}`,
    sync_status: 'pending_push',
    weight_state: 'weighed_out',
    actual_green_kg: null,
    roast_status,
    actual_roasted_kg: null,
    created_at: 1,
  } satisfies LocalScheduleRow
}

describe('useRoastsPage', () => {
  function start(commands: Record<string, (args: Record<string, unknown>) => unknown>) {
    const shell = installFakeShell({
      commands: {
        roasts_list_choices: () => ({ coffee: [], operator: [], machine: [], profile: [] }),
        cuppings_list: () => [],
        ...commands,
      },
    })
    resetStores()
    const filters = ref({ ...noFilters })
    const scope = effectScope()
    const page = scope.run(() => useRoastsPage(filters))
    if (!page) throw new Error('no page')
    return { shell, filters, page, scope }
  }
  const shownIds = (page: ReturnType<typeof useRoastsPage>) => page.pager.pageItems.value.map(idOf)

  it('merges the finished batches without a stored roast into the page where they fall', async () => {
    // 60 roasts, one a day from 1 March; batch -1001 has one of them, -1002 none, -1003 is planned.
    const archive = Array.from({ length: 60 }, (_, i) =>
      roast(`r${i}`, new Date(Date.UTC(2025, 2, 60 - i, 8)).toISOString(), {
        roastScheduleId: i === 5 ? -1001 : null,
      }),
    )
    const { shell, page, scope } = start({
      roasts_list: pagedRoasts(() => archive),
      schedules_list_unsynced: () => [
        localRow(-1001, 'completed', '2025-04-24'),
        // between r48 (12 March) and r49 (11 March): the 50th row, the last of page 1
        localRow(-1002, 'roasted', '2025-03-11'),
        localRow(-1003, 'planned', '2025-04-30'),
      ],
    })
    await page.reload()
    await flushPromises()
    const asked = shell
      .callsOf('roasts_list')
      .map((args) => (args as { page: RoastPageQuery }).page)
      .filter((page) => page.schedules)
    expect(asked).toHaveLength(1)
    expect(asked[0]).toEqual({
      schedules: [-1001, -1002],
      offset: 0,
      limit: 1000,
      orderBy: 'createdAt',
    })
    expect(page.pager.total.value).toBe(61)
    expect(shownIds(page).slice(47)).toEqual(['r47', 'r48', -1002])
    page.pager.next()
    await flushPromises()
    expect(shownIds(page).slice(0, 2)).toEqual(['r49', 'r50'])
    expect(page.pager.pageItems.value).toHaveLength(11)
    scope.stop()
  })

  it('shows the archive while the schedule is still refreshing, and merges the batches it brings', async () => {
    let unsynced: LocalScheduleRow[] = []
    const { page, scope } = start({
      roasts_list: pagedRoasts(() => [
        roast('r1', '2025-03-03T08:00:00.000Z'),
        roast('r2', '2025-03-01T08:00:00.000Z'),
      ]),
      schedules_list_unsynced: () => unsynced,
    })
    await flushPromises()
    // A cloud that has not answered yet; what it brings is a batch roasted on 2 March.
    let answer!: () => void
    vi.spyOn(useSchedule(), 'refresh').mockImplementation(() =>
      new Promise<void>((resolve) => (answer = resolve)).then(reloadLocalSchedules),
    )
    const reloaded = page.reload()
    await flushPromises()
    expect(shownIds(page)).toEqual(['r1', 'r2'])
    unsynced = [localRow(-1004, 'roasted', '2025-03-02')]
    answer()
    await reloaded
    await flushPromises()
    expect(shownIds(page)).toEqual(['r1', -1004, 'r2'])
    expect(page.pager.total.value).toBe(3)
    scope.stop()
  })

  it('shows the first page asked ahead as it is made, then asks again behind it; an empty one is not kept', async () => {
    let archive: RoastListRow[] = []
    installFakeShell({
      commands: {
        roasts_list: pagedRoasts(() => archive),
        roasts_list_choices: () => ({ coffee: ['Brazil'], operator: [], machine: [], profile: [] }),
        schedules_list_unsynced: () => [],
        cuppings_list: () => [],
      },
    })
    resetStores()
    const visit = () => {
      const scope = effectScope()
      const page = scope.run(() => useRoastsPage(ref(startFilters())))
      if (!page) throw new Error('no page')
      return { page, scope }
    }
    await askAhead()
    const empty = visit()
    // "no roasts yet" would be drawn over the roasts stored since
    expect(empty.page.shown.value).toBe(false)
    empty.scope.stop()

    archive = [roast('r1', '2025-03-03T08:00:00.000Z'), roast('r2', '2025-03-01T08:00:00.000Z')]
    await askAhead()
    // stored after the page was asked ahead
    archive = [roast('r0', '2025-03-04T08:00:00.000Z'), ...archive]
    const { page, scope } = visit()
    expect(shownIds(page)).toEqual(['r1', 'r2'])
    expect(page.choices.value.archive.coffee).toEqual(['Brazil'])
    await page.reload()
    await flushPromises()
    expect(shownIds(page)).toEqual(['r0', 'r1', 'r2'])
    scope.stop()
  })

  it('drops an answer that comes back after the filters changed', async () => {
    const answers: ((rows: RoastListRow[]) => void)[] = []
    const { filters, page, scope } = start({
      roasts_list: () =>
        new Promise((resolve) => {
          answers.push((rows) => {
            resolve({ rows, total: rows.length })
          })
        }),
      schedules_list_unsynced: () => [],
    })
    void page.reload()
    await flushPromises()
    filters.value = { ...filters.value, search: 'guji' }
    await flushPromises()
    expect(answers).toHaveLength(2)
    answers[1]([roast('guji', null)])
    answers[0]([roast('stale', null), roast('older', null)])
    await flushPromises()
    expect(shownIds(page)).toEqual(['guji'])
    expect(page.pager.total.value).toBe(1)
    expect(page.loading.value).toBe(false)
    scope.stop()
  })
})
