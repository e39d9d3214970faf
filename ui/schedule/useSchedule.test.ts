import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { LocalScheduleRow } from '../bridge'
import { loadConnectionState } from '../cloud/connectionState'
import { useConnection } from '../cloud'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import {
  fromCloudRow,
  fromLocalRow,
  LIFECYCLE_ICONS,
  reloadLocalSchedules,
  SCHEDULE_CACHE,
  scheduleLifecycle,
  useSchedule,
} from './useSchedule'
import type { ScheduleItem } from './useSchedule'

const scheduleHandlers = vi.hoisted(() => [] as (() => void)[])
vi.mock('../cloud/useRealtime', () => ({
  useRealtime: () => ({
    onScheduleChanged(callback: () => void) {
      scheduleHandlers.push(callback)
      return () => undefined
    },
    onTableChanged: () => () => undefined,
    onReconnect: () => () => undefined,
  }),
}))

const HOST = 'acme.kalvetra.com'
const CONNECTED = { 'connection.mode': 'connected', 'connection.host': HOST }
const OFFLINE = { 'connection.mode': 'offline', 'connection.host': HOST }

function localRow(change: Partial<LocalScheduleRow> = {}): LocalScheduleRow {
  return {
    local_uuid: 'c1f0e8e2-7d0b-4b8e-9a55-0a8c7e5d1001',
    local_num: -1001,
    id: null,
    brovika_event_uuid: 'e1',
    dry_inventory_id: -97,
    bean_name_snapshot: 'Kenya Kiambu',
    green_weight_kg: 12,
    scheduled_date: '2026-05-14',
    scheduled_time: '08:00',
    roaster_id: null,
    assigned_user_id: null,
    roast_profile_id: null,
    roaster_name_snapshot: 'Drum 12',
    operator_name_snapshot: null,
    roast_profile_name_snapshot: null,
    batch_number: '260514-01',
    sync_status: 'pending_push',
    weight_state: 'pending',
    actual_green_kg: null,
    roast_status: 'planned',
    actual_roasted_kg: null,
    created_at: 1,
    ...change,
  }
}

function cloudItem(num: number, change: Partial<ScheduleItem> = {}): ScheduleItem {
  return {
    num,
    green: 'Cloud coffee',
    weight: '10 kg',
    date: '2026-05-14',
    time: '09:00',
    status: 'planned',
    weightState: 'pending',
    ...change,
  }
}

interface PageOptions {
  settings?: Record<string, string>
  local?: () => unknown
  cloud?: () => Response
}

// A fresh page: the settings as stored, the token in protected storage, the local rows and the
// cloud's schedule list as given.
async function openPage({ settings = {}, local = () => [], cloud }: PageOptions = {}) {
  localStorage.clear()
  scheduleHandlers.length = 0
  for (const [key, value] of Object.entries(settings)) localStorage.setItem('brovika.' + key, value)
  const shell = installFakeShell({
    settings,
    secrets: { 'cloud.token': 'kalvetra_t0k3n' },
    commands: { schedules_list_unsynced: local },
  })
  const fetch = vi.fn<typeof globalThis.fetch>(() =>
    Promise.resolve(cloud ? cloud() : Response.json({ data: [] })),
  )
  vi.stubGlobal('fetch', fetch)
  resetStores()
  await useSettings().loadAll()
  await loadConnectionState()
  const store = useSchedule()
  await vi.waitFor(() => {
    expect(shell.callsOf('schedules_list_unsynced').length).toBeGreaterThan(0)
  })
  await settle(store)
  return { shell, fetch, store }
}

async function settle(store: ReturnType<typeof useSchedule>) {
  await vi.waitFor(() => {
    expect(store.isLoading.value).toBe(false)
  })
  await new Promise((resolve) => setTimeout(resolve, 0))
}

function cacheText(host: string, rows: ScheduleItem[], fetchedAt = 1_700_000_000_000): string {
  return JSON.stringify({ host, fetched_at: fetchedAt, rows })
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('row mappings', () => {
  it.each<[string, Partial<LocalScheduleRow>, Partial<ScheduleItem>]>([
    ['a whole weight gets one decimal', {}, { weight: '12.0 kg', status: 'planned' }],
    ['completed is done', { roast_status: 'completed' }, { status: 'done' }],
    ['roasted', { roast_status: 'roasted' }, { status: 'roasted' }],
    ['active', { roast_status: 'active' }, { status: 'active' }],
    ['cancelled', { roast_status: 'cancelled' }, { status: 'cancelled' }],
    ['an unknown status is planned', { roast_status: 'queued' }, { status: 'planned' }],
    [
      'missing name and time show a dash',
      { bean_name_snapshot: null, scheduled_time: null, green_weight_kg: 0.25 },
      { green: '—', time: '—', weight: '0.3 kg' },
    ],
    [
      'weighed out with its weights',
      { weight_state: 'weighed_out', actual_green_kg: 12.05, actual_roasted_kg: 10.2 },
      { weightState: 'weighed_out', actualGreenKg: 12.05, actualRoastedKg: 10.2 },
    ],
  ])('local row: %s', (_, change, expected) => {
    expect(fromLocalRow(localRow(change))).toMatchObject(expected)
  })

  it('a local row keeps its number, snapshots and lot, and leaves null members out', () => {
    expect(fromLocalRow(localRow())).toEqual({
      num: -1001,
      green: 'Kenya Kiambu',
      weight: '12.0 kg',
      date: '2026-05-14',
      time: '08:00',
      status: 'planned',
      weightState: 'pending',
      machine: 'Drum 12',
      batchNumber: '260514-01',
      dry_inventory_id: -97,
    })
  })

  it.each<[string, Record<string, unknown>, Partial<ScheduleItem>]>([
    [
      'as sent',
      {
        id: 4711,
        green: 'Ethiopia',
        weight: '500 g',
        date: '2026-05-14',
        time: '10:15',
        status: 'roasted',
        weight_state: 'weighed_out',
        actual_green_kg: 0.5,
        actual_roasted_kg: 0.42,
        actual_time: '11:42',
        profile: 'Light',
        machine: 'Drum 12',
        operator: 'Ana',
        batch_number: 'B-7',
      },
      {
        num: 4711,
        weight: '500 g',
        status: 'roasted',
        weightState: 'weighed_out',
        actualTime: '11:42',
        batchNumber: 'B-7',
      },
    ],
    ['no date or time', { id: 1, date: null, time: null }, { date: '', time: '—' }],
    ['an unknown status is planned', { id: 1, status: 'archived' }, { status: 'planned' }],
    [
      'a weight state other than weighed out',
      { id: 1, weight_state: 'x' },
      { weightState: 'pending' },
    ],
  ])('cloud row: %s', (_, row, expected) => {
    expect(fromCloudRow(row)).toMatchObject(expected)
  })
})

describe('lifecycle', () => {
  it.each<[Pick<ScheduleItem, 'status' | 'weightState'>, string, string]>([
    [{ status: 'cancelled', weightState: 'weighed_out' }, 'cancelled', 'mdi-close-circle-outline'],
    [{ status: 'done', weightState: 'weighed_out' }, 'complete', 'mdi-check-circle'],
    [{ status: 'roasted', weightState: 'pending' }, 'roasted', 'mdi-fire'],
    [{ status: 'active', weightState: 'weighed_out' }, 'roasting', 'mdi-circle'],
    [{ status: 'planned', weightState: 'weighed_out' }, 'ready', 'mdi-scale-balance'],
    [{ status: 'planned', weightState: 'pending' }, 'planning', 'mdi-circle-medium'],
  ])('%o is %s', (item, label, icon) => {
    const lifecycle = scheduleLifecycle(item)
    expect(lifecycle).toBe(label)
    expect(LIFECYCLE_ICONS[lifecycle]).toBe(icon)
  })
})

describe('offline start', () => {
  it.each([
    ['from the configured host shows the cached rows', HOST, [-1001, 7, 8], true],
    ['from another host shows only the local rows', 'other.kalvetra.com', [-1001], true],
  ])('a cache %s', async (_, host, nums, showingCache) => {
    const { store, fetch } = await openPage({
      settings: { ...OFFLINE, [SCHEDULE_CACHE]: cacheText(host, [cloudItem(7), cloudItem(8)]) },
      local: () => [localRow()],
    })
    expect(store.schedule.value.map((row) => row.num)).toEqual(nums)
    expect(store.isShowingCache.value).toBe(showingCache)
    expect(store.lastFetchedAt.value).toBe(1_700_000_000_000)
    expect(fetch).not.toHaveBeenCalled()
  })

  it.each([
    ['not JSON', '{'],
    ['no host', JSON.stringify({ rows: [cloudItem(7)] })],
    ['no rows', JSON.stringify({ host: HOST })],
    ['empty', ''],
  ])('a cache that is %s counts as none', async (_, text) => {
    const { store } = await openPage({ settings: { ...OFFLINE, [SCHEDULE_CACHE]: text } })
    expect(store.schedule.value).toEqual([])
    expect(store.isShowingCache.value).toBe(false)
    expect(store.lastFetchedAt.value).toBeNull()
  })

  it('a failed local read leaves no local rows', async () => {
    const { store } = await openPage({
      settings: OFFLINE,
      local: () => nativeError('running schedules query'),
    })
    expect(store.schedule.value).toEqual([])
    expect(console.warn).toHaveBeenCalledWith(
      '[useSchedule] schedules_list_unsynced failed:',
      'running schedules query',
    )
  })

  it('outside the desktop shell there are no local rows', async () => {
    const { store } = await openPage({ settings: OFFLINE, local: () => [localRow()] })
    expect(store.schedule.value).toHaveLength(1)
    removeFakeShell()
    await reloadLocalSchedules()
    expect(store.schedule.value).toEqual([])
  })
})

describe('refresh', () => {
  it('fetches when connected, keeps finished rows the cloud dropped, writes the cache', async () => {
    const earlier = [
      cloudItem(1, { status: 'done', date: '2026-05-10', time: '—' }),
      cloudItem(2, { status: 'roasted', date: '2026-05-12', time: '08:00' }),
      cloudItem(3, { status: 'planned' }),
      cloudItem(4, { status: 'cancelled' }),
      cloudItem(5, { status: 'done', date: '2026-05-10', time: '09:00' }),
      cloudItem(6, { status: 'done', date: '2026-05-01' }),
    ]
    const { store, fetch, shell } = await openPage({
      settings: { ...CONNECTED, [SCHEDULE_CACHE]: cacheText(HOST, earlier) },
      local: () => [localRow()],
      cloud: () => Response.json({ data: [{ id: 6, status: 'planned' }, { id: 9 }] }),
    })
    expect(fetch.mock.calls[0][0]).toBe(`https://${HOST}/api/bridge/schedule/today`)
    expect(store.schedule.value.map((row) => row.num)).toEqual([-1001, 6, 9, 2, 5, 1])
    expect(store.schedule.value[1].status).toBe('planned')
    expect(store.isShowingCache.value).toBe(false)
    const cache = JSON.parse(shell.settings.get(SCHEDULE_CACHE) ?? '') as {
      host: string
      fetched_at: number
      rows: ScheduleItem[]
    }
    expect(cache.host).toBe(HOST)
    expect(cache.fetched_at).toBe(store.lastFetchedAt.value)
    expect(cache.rows).toEqual(store.schedule.value.slice(1))
    // the local list is read again after the fetch
    expect(shell.callsOf('schedules_list_unsynced').length).toBe(2)
  })

  it('keeps at most the 500 newest finished rows', async () => {
    const finished = Array.from({ length: 502 }, (_, i) =>
      cloudItem(i + 1, {
        status: 'done',
        date: `2026-${String(1 + Math.floor(i / 28)).padStart(2, '0')}-${String(1 + (i % 28)).padStart(2, '0')}`,
      }),
    )
    const { store } = await openPage({
      settings: { ...CONNECTED, [SCHEDULE_CACHE]: cacheText(HOST, finished) },
    })
    const nums = store.schedule.value.map((row) => row.num)
    expect(nums).toHaveLength(500)
    expect(nums[0]).toBe(502)
    expect(nums).not.toContain(1)
    expect(nums).not.toContain(2)
  })

  it.each([
    [
      'a server error keeps the rows',
      () => new Response('oops', { status: 500 }),
      'server_error',
      true,
    ],
    [
      'a rejected token signs out',
      () => new Response('{}', { status: 401 }),
      'invalid_token',
      false,
    ],
  ])('%s', async (_, answer, code, stillConnected) => {
    const { store, shell } = await openPage({
      settings: { ...CONNECTED, [SCHEDULE_CACHE]: cacheText(HOST, [cloudItem(7)]) },
      cloud: answer,
    })
    expect(store.error.value).toBe(code)
    expect(useConnection().isConnected.value).toBe(stillConnected)
    expect(store.schedule.value.map((row) => row.num)).toEqual(stillConnected ? [7] : [])
    expect(shell.settings.get(SCHEDULE_CACHE)).toBe(
      stillConnected ? cacheText(HOST, [cloudItem(7)]) : '',
    )
  })

  it('offline, a refresh fetches nothing and clears the error', async () => {
    const { store, fetch } = await openPage({ settings: OFFLINE })
    await store.refresh()
    expect(fetch).not.toHaveBeenCalled()
    expect(store.error.value).toBeNull()
  })

  it.each([
    ['connected', CONNECTED, 2],
    ['offline', OFFLINE, 0],
  ])(
    'a schedule change notice while %s fetches %d time(s) in all',
    async (_, settings, fetches) => {
      const { store, fetch } = await openPage({ settings })
      useSchedule()
      await settle(store)
      fetch.mockClear()
      expect(scheduleHandlers).toHaveLength(1)
      scheduleHandlers[0]()
      scheduleHandlers[0]()
      await settle(store)
      expect(fetch).toHaveBeenCalledTimes(fetches)
    },
  )

  it('a screen that starts using the store while connected refreshes it once with its dialogs', async () => {
    const { store, fetch } = await openPage({ settings: CONNECTED })
    expect(fetch).toHaveBeenCalledTimes(1)
    // the screen, its weighing list and the next visit's screen
    useSchedule()
    useSchedule()
    await settle(store)
    expect(fetch).toHaveBeenCalledTimes(2)
    useSchedule()
    await settle(store)
    expect(fetch).toHaveBeenCalledTimes(3)
  })
})

describe('kept rows', () => {
  it('a refresh that finds nothing changed keeps the list; a change replaces its row alone', async () => {
    let green = 'Sidamo'
    const { store } = await openPage({
      settings: CONNECTED,
      local: () => [localRow()],
      cloud: () => Response.json({ data: [{ id: 7 }, { id: 8, green }] }),
    })
    const before = store.schedule.value
    expect(before.map((row) => row.num)).toEqual([-1001, 7, 8])

    await store.refresh()
    await reloadLocalSchedules()
    expect(store.schedule.value).toBe(before)

    green = 'Guji'
    await store.refresh()
    const after = store.schedule.value
    expect(after).not.toBe(before)
    expect(after.map((row) => row.green)).toEqual(['Kenya Kiambu', '', 'Guji'])
    expect(after[0]).toBe(before[0])
    expect(after[1]).toBe(before[1])
  })
})

describe('sign-out and local patches', () => {
  it('signing out clears the cloud rows and the cache and keeps the local rows', async () => {
    const { store, shell } = await openPage({
      settings: CONNECTED,
      local: () => [localRow()],
      cloud: () => Response.json({ data: [{ id: 7 }] }),
    })
    expect(store.schedule.value.map((row) => row.num)).toEqual([-1001, 7])
    await useConnection().signOut()
    await vi.waitFor(() => {
      expect(shell.settings.get(SCHEDULE_CACHE)).toBe('')
    })
    expect(store.schedule.value.map((row) => row.num)).toEqual([-1001])
    expect(store.lastFetchedAt.value).toBeNull()
  })

  it('a patch goes to the cloud row when both lists hold the number, else to the local row', async () => {
    const { store } = await openPage({
      settings: { ...OFFLINE, [SCHEDULE_CACHE]: cacheText(HOST, [cloudItem(-1001)]) },
      local: () => [localRow(), localRow({ local_num: -1002 })],
    })
    store.updateRowLocally(-1001, { status: 'active' })
    store.updateRowLocally(-1002, { weightState: 'weighed_out' })
    store.updateRowLocally(99, { status: 'done' })
    expect(
      store.schedule.value.map((row) => [row.num, row.green, row.status, row.weightState]),
    ).toEqual([
      [-1001, 'Kenya Kiambu', 'planned', 'pending'],
      [-1002, 'Kenya Kiambu', 'planned', 'weighed_out'],
      [-1001, 'Cloud coffee', 'active', 'pending'],
    ])
    await reloadLocalSchedules()
    expect(store.schedule.value[1].weightState).toBe('pending')
  })
})
