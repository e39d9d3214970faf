import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { BridgeResult } from '../cloud'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { createScheduleActions, startForContext, targetGreenKg } from './scheduleActions'
import type { ActionDeps, ScheduleActions } from './scheduleActions'
import type { ScheduleItem } from './useSchedule'

function item(num: number, change: Partial<ScheduleItem> = {}): ScheduleItem {
  return {
    num,
    green: 'Kenya Kiambu',
    weight: '12.0 kg',
    date: '2026-05-14',
    time: '08:00',
    status: 'planned',
    weightState: 'pending',
    ...change,
  }
}

// The store's rows as the screen sees them, the calls the actions make and what they answer.
function harness({
  connected,
  cloudOk = true,
  localFails = false,
}: {
  connected: boolean
  cloudOk?: boolean
  localFails?: boolean
}) {
  const rows = new Map<number, ScheduleItem>()
  const failing = (): Promise<never> => nativeError('writing schedule')
  const shell = installFakeShell({
    commands: {
      schedules_mark_weighed_local: () => (localFails ? failing() : { event_uuid: 'e' }),
      schedules_weigh_in_roasted_local: () => (localFails ? failing() : { event_uuid: 'e' }),
      schedules_cancel_release_local: () => (localFails ? failing() : { event_uuid: 'e' }),
      schedules_mark_planned_local: () => (localFails ? failing() : null),
    },
  })
  const reply: BridgeResult = cloudOk
    ? { ok: true, data: {} }
    : { ok: false, error: { code: 'server_error', message: 'HTTP 500' } }
  const deps = {
    isConnected: () => connected,
    updateRowLocally: vi.fn((num: number, patch: Partial<ScheduleItem>) => {
      const row = rows.get(num)
      if (row) rows.set(num, { ...row, ...patch })
    }),
    reloadLocalSchedules: vi.fn(() => Promise.resolve()),
    refreshInventory: vi.fn(() => Promise.resolve()),
    drainOutbox: vi.fn(() => Promise.resolve()),
    request: vi.fn<ActionDeps['request']>(() => Promise.resolve(reply)),
    startFor: vi.fn(),
    setLiveState: vi.fn(),
    navigate: vi.fn(() => Promise.resolve()),
  } satisfies ActionDeps
  const actions = createScheduleActions(deps)
  const put = (row: ScheduleItem) => {
    rows.set(row.num, row)
    return row
  }
  return { rows, deps, actions, shell, put }
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

afterEach(() => {
  removeFakeShell()
  vi.restoreAllMocks()
})

type Run = (actions: ScheduleActions, row: ScheduleItem) => Promise<void>

interface ActionCase {
  name: string
  start: Partial<ScheduleItem>
  run: Run
  patch: Partial<ScheduleItem>
  command: [string, Record<string, unknown>] | null
  cloud: [string, unknown] | null
  drains: boolean
}

const CASES: ActionCase[] = [
  {
    name: 'weighed',
    start: {},
    run: (a, row) => a.weighed(row, 12.05),
    patch: { weightState: 'weighed_out', actualGreenKg: 12.05 },
    command: ['schedules_mark_weighed_local', { actualGreenKg: 12.05 }],
    cloud: ['mark-weighed', { actual_green_kg: 12.05 }],
    drains: true,
  },
  {
    name: 'weigh-in',
    start: { status: 'roasted' },
    run: (a, row) => a.weighInRoasted(row, 10.2, { agtronWhole: 65, agtronGround: null }),
    patch: { status: 'done', actualRoastedKg: 10.2 },
    command: [
      'schedules_weigh_in_roasted_local',
      { roastedWeightKg: 10.2, agtronWhole: 65, agtronGround: null },
    ],
    cloud: ['weigh-in-roasted', { roasted_weight_kg: 10.2, agtron_whole: 65, agtron_ground: null }],
    drains: true,
  },
  {
    name: 'cancel & release',
    start: { weightState: 'weighed_out' },
    run: (a, row) => a.cancelRelease(row),
    patch: { status: 'cancelled' },
    command: ['schedules_cancel_release_local', {}],
    cloud: ['cancel', '{}'],
    drains: true,
  },
]

describe('each action by where the batch lives', () => {
  // local batch: the command always; a cloud batch offline: the command with its cloud id;
  // a cloud batch while connected: the cloud call and no command.
  const WHERE = [
    { where: 'local batch, connected', num: -1001, connected: true, viaCloud: false },
    { where: 'cloud batch, offline', num: 42, connected: false, viaCloud: false },
    { where: 'cloud batch, connected', num: 42, connected: true, viaCloud: true },
  ]

  for (const c of CASES)
    it.each(WHERE)(`${c.name}: $where`, async ({ num, connected, viaCloud }) => {
      const h = harness({ connected })
      const row = h.put(item(num, c.start))
      await c.run(h.actions, row)
      expect(h.rows.get(num)).toMatchObject(c.patch)
      if (viaCloud) {
        expect(h.shell.invoke.mock.calls.map(([name]) => name)).not.toContain(c.command?.[0])
        const [path, body] = h.deps.request.mock.calls[0]
        expect(path).toBe(`/api/bridge/schedules/${num}/${c.cloud?.[0]}`)
        expect(typeof c.cloud?.[1] === 'string' ? body : JSON.parse(body)).toEqual(c.cloud?.[1])
        expect(h.deps.drainOutbox).not.toHaveBeenCalled()
      } else {
        expect(h.deps.request).not.toHaveBeenCalled()
        expect(h.shell.callsOf(c.command?.[0] ?? '')).toEqual([
          { scheduleLocalNum: num, ...c.command?.[1] },
        ])
        expect(h.deps.drainOutbox).toHaveBeenCalledTimes(c.drains ? 1 : 0)
      }
      expect(h.actions.cloudError.value).toBeNull()
      expect(h.actions.localError.value).toBeNull()
    })

  it.each(CASES)('$name: a failed local command puts the row back and says so', async (c) => {
    for (const [num, connected] of [
      [-1001, true],
      [42, false],
    ] as const) {
      const h = harness({ connected, localFails: true })
      const before = h.put(item(num, c.start))
      await c.run(h.actions, before)
      expect(h.rows.get(num)).toMatchObject(
        Object.fromEntries(Object.keys(c.patch).map((k) => [k, before[k as keyof ScheduleItem]])),
      )
      expect(h.deps.reloadLocalSchedules).toHaveBeenCalled()
      expect(h.actions.localError.value).toBe('writing schedule')
      expect(h.deps.drainOutbox).not.toHaveBeenCalled()
    }
  })

  it.each(CASES)('$name: a failed cloud call puts the row back and shows its code', async (c) => {
    const h = harness({ connected: true, cloudOk: false })
    const before = h.put(item(42, c.start))
    await c.run(h.actions, before)
    expect(h.rows.get(42)).toMatchObject({ status: before.status, weightState: before.weightState })
    expect(h.rows.get(42)?.actualGreenKg).toBeUndefined()
    expect(h.rows.get(42)?.actualRoastedKg).toBeUndefined()
    expect(h.actions.cloudError.value).toBe('server_error')
    expect(h.deps.refreshInventory).not.toHaveBeenCalled()
  })

  it('cancelling reloads the local rows and the lots before the drain, and a cloud cancel refreshes the lots', async () => {
    const local = harness({ connected: true })
    await local.actions.cancelRelease(local.put(item(-1001)))
    expect(local.deps.reloadLocalSchedules).toHaveBeenCalledTimes(1)
    expect(local.deps.refreshInventory).toHaveBeenCalledTimes(1)
    const cloud = harness({ connected: true })
    await cloud.actions.cancelRelease(cloud.put(item(42)))
    expect(cloud.deps.refreshInventory).toHaveBeenCalledTimes(1)
  })
})

describe('reset to queue and edits', () => {
  it.each([
    { where: 'local batch', num: -1001, connected: true, command: true },
    { where: 'cloud batch, connected', num: 42, connected: true, command: false },
    { where: 'cloud batch, offline', num: 42, connected: false, command: false },
  ])('reset of a $where', async ({ num, connected, command }) => {
    const h = harness({ connected })
    await h.actions.resetToQueue(h.put(item(num, { status: 'active' })))
    expect(h.rows.get(num)?.status).toBe('planned')
    expect(h.shell.callsOf('schedules_mark_planned_local')).toEqual(
      command ? [{ scheduleLocalNum: num }] : [],
    )
    expect(h.deps.request).not.toHaveBeenCalled()
  })

  // The dialog starts from the row's date 2026-05-14, time 08:00 and empty notes.
  it.each([
    {
      edit: 'a new date',
      values: { scheduled_date: '2026-05-15', scheduled_time: '08:00', roast_notes: '' },
      body: { scheduled_date: '2026-05-15' },
      shown: { date: '2026-05-15', time: '08:00' },
    },
    {
      edit: 'notes alone',
      values: { scheduled_date: '2026-05-14', scheduled_time: '08:00', roast_notes: 'slow start' },
      body: { roast_notes: 'slow start' },
      shown: { date: '2026-05-14', time: '08:00' },
    },
    {
      edit: 'a cleared time',
      values: { scheduled_date: '2026-05-14', scheduled_time: '', roast_notes: '' },
      body: { scheduled_time: '' },
      shown: { date: '2026-05-14', time: '—' },
    },
    {
      edit: 'every value',
      values: { scheduled_date: '2026-05-16', scheduled_time: '09:30', roast_notes: 'n' },
      body: { scheduled_date: '2026-05-16', scheduled_time: '09:30', roast_notes: 'n' },
      shown: { date: '2026-05-16', time: '09:30' },
    },
    {
      edit: 'nothing',
      values: { scheduled_date: '2026-05-14', scheduled_time: '08:00', roast_notes: '' },
      body: null,
      shown: { date: '2026-05-14', time: '08:00' },
    },
  ])('an edit of a cloud batch with $edit sends only that to adjust', async (c) => {
    const h = harness({ connected: true })
    await h.actions.saveEdit(h.put(item(42)), c.values)
    expect(h.rows.get(42)).toMatchObject(c.shown)
    const sent = h.deps.request.mock.calls.map(([path, body]) => [
      path,
      JSON.parse(body) as unknown,
    ])
    expect(sent).toEqual(c.body ? [['/api/bridge/schedules/42/adjust', c.body]] : [])
  })

  it('a time the dialog cannot show is no change when left empty', async () => {
    const h = harness({ connected: true })
    const row = h.put(item(42, { time: '—', date: '' }))
    await h.actions.saveEdit(row, { scheduled_date: '', scheduled_time: '', roast_notes: '' })
    expect(h.deps.request).not.toHaveBeenCalled()
  })

  it('a failed adjust takes the new date back and shows the snackbar', async () => {
    const h = harness({ connected: true, cloudOk: false })
    await h.actions.saveEdit(h.put(item(42)), {
      scheduled_date: '2026-05-15',
      scheduled_time: '09:30',
      roast_notes: '',
    })
    expect(h.rows.get(42)).toMatchObject({ date: '2026-05-14', time: '08:00' })
    expect(h.actions.cloudError.value).toBe('server_error')
  })

  it.each([
    { where: 'local batch', num: -1001, connected: true },
    { where: 'cloud batch offline', num: 42, connected: false },
  ])('an edit of a $where is never sent nor shown', async ({ num, connected }) => {
    const h = harness({ connected })
    await h.actions.saveEdit(h.put(item(num)), {
      scheduled_date: '2026-06-01',
      scheduled_time: '10:00',
      roast_notes: '',
    })
    expect(h.rows.get(num)?.date).toBe('2026-05-14')
    expect(h.deps.request).not.toHaveBeenCalled()
  })
})

describe('start', () => {
  it.each<[string, Partial<ScheduleItem>, number | null]>([
    ['the weighed weight wins', { actualGreenKg: 12.05, weight: '12 kg' }, 12.05],
    ['grams are grams', { weight: '500 g' }, 0.5],
    ['a note after the weight is not part of it', { weight: '12.5 kg (2 bags)' }, 12.5],
    ['no weight at all', { weight: '' }, null],
    ['zero is none', { weight: '0 kg' }, null],
  ])('target green weight: %s', (_name, change, kg) => {
    expect(targetGreenKg(item(1, change))).toBe(kg)
  })

  it.each([
    {
      row: item(-1002, {
        batchNumber: '260515-02',
        machine: 'Drum 12',
        weightState: 'weighed_out',
      }),
      context: { scheduleId: null, scheduleLocalUuid: '-1002', batchNumber: '260515-02' },
    },
    {
      row: item(42, { operator: 'Ana', weightState: 'weighed_out' }),
      context: { scheduleId: 42, scheduleLocalUuid: null, batchNumber: null, operatorName: 'Ana' },
    },
  ])('the context of batch $row.num', ({ row, context }) => {
    expect(startForContext(row)).toMatchObject({
      beanName: 'Kenya Kiambu',
      beanId: null,
      profileId: null,
      targetGreenKg: 12,
      ...context,
    })
  })

  it('starts the session for the batch, marks the row roasting and goes live, sending nothing', () => {
    const h = harness({ connected: true })
    const row = h.put(item(42, { weightState: 'weighed_out' }))
    h.actions.start(row)
    expect(h.deps.startFor).toHaveBeenCalledWith(startForContext(row))
    expect(h.rows.get(42)?.status).toBe('active')
    expect(h.deps.setLiveState).toHaveBeenCalledWith('active')
    expect(h.deps.navigate).toHaveBeenCalledWith('live')
    expect(h.deps.request).not.toHaveBeenCalled()
    expect(h.shell.invoke).not.toHaveBeenCalled()
  })
})
