import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { BridgeResult } from '../cloud'
import type { GreenLot } from '../inventory/useGreenLots'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import {
  allocate,
  batchOffer,
  createBatches,
  isBelowMinimum,
  isOverCap,
  machineCap,
  timeOptions,
} from './roastPlan'
import type { AllocationRow, BatchChoices, CreateDeps } from './roastPlan'
import type { Machine } from './useMachines'

process.env.TZ = 'America/Los_Angeles'

function lot(change: Partial<GreenLot>): GreenLot {
  return {
    lot_id: 7,
    local_uuid: null,
    mirror_local_uuid: 'm-7',
    bean_id: 3,
    bean_name: 'Ethiopia Guji',
    coffee_code: 'ETH',
    country: 'Ethiopia',
    process: 'Washed',
    lot_number: 'L-7',
    available_kg: 30,
    warehouse_location_id: null,
    warehouse_location_name: null,
    ...change,
  }
}

const CLOUD_LOT = lot({})
const LOCAL_LOT = lot({
  lot_id: -97,
  local_uuid: 'l-b',
  mirror_local_uuid: 'l-b',
  bean_name: '  Kenya Kiambu ',
  coffee_code: '',
  available_kg: 12,
})

function rows(...entries: [number | null, string][]): AllocationRow[] {
  return entries.map(([lotId, weightInput], i) => ({ key: `a${i}`, lotId, weightInput }))
}

function machine(change: Partial<Machine>): Machine {
  return {
    uuid: 'm1',
    name: 'Drum 12',
    make: null,
    model: null,
    capacity_kg: null,
    optimal_capacity_kg: null,
    fuel_type: null,
    drum_speed_rpm: null,
    min_batch_size_kg: null,
    max_batch_size_kg: null,
    avg_roast_duration_minutes: null,
    warmup_time_minutes: null,
    cooldown_minutes: null,
    is_active: true,
    notes: null,
    archived_at: null,
    created_at: 0,
    updated_at: 0,
    ...change,
  }
}

describe('weights against lots and machines', () => {
  it.each([
    ['12.0005', false],
    ['12.002', true],
  ])('against 12 kg available, %s kg over the lot: %s', (weight, over) => {
    const a = allocate(rows([-97, weight]), [LOCAL_LOT])
    expect(a.anyOverLot).toBe(over)
  })

  it('the primary row is the heaviest, the earlier one on a tie; rows without a lot or weight do not count', () => {
    const lots = [CLOUD_LOT, LOCAL_LOT]
    expect(allocate(rows([7, '10'], [-97, '12']), lots).primary?.lot.lot_id).toBe(-97)
    expect(allocate(rows([7, '12'], [-97, '12']), lots).primary?.lot.lot_id).toBe(7)
    const a = allocate(rows([7, '5'], [null, ''], [-97, 'x']), lots)
    expect(a.rows).toHaveLength(1)
    expect(a.total).toBe(5)
  })

  it.each([
    [{ optimal_capacity_kg: 15, capacity_kg: 22 }, 15],
    [{ max_batch_size_kg: 14, capacity_kg: 22 }, 14],
    [{ capacity_kg: 22 }, 22],
    [{}, null],
  ])('machine cap of %j is %j', (change, cap) => {
    expect(machineCap(machine(change))).toBe(cap)
  })

  it.each([
    [15.0009, false],
    [15.002, true],
  ])('optimal 15: total %s over the cap %s', (total, over) => {
    expect(isOverCap(total, machine({ optimal_capacity_kg: 15, capacity_kg: 22 }))).toBe(over)
  })

  it.each([
    [0, false],
    [2, true],
    [2.9995, false],
    [5, false],
  ])('minimum 3: total %s below it %s', (total, below) => {
    expect(isBelowMinimum(total, machine({ min_batch_size_kg: 3 }))).toBe(below)
  })
})

describe('batches a lot makes', () => {
  it.each([
    { available: 30, weight: 12, typed: 1, most: 2, used: 1, rem: 18 },
    { available: 30, weight: 12, typed: 2, most: 2, used: 2, rem: 6 },
    { available: 36, weight: 12, typed: 2, most: 3, used: 2, rem: 12 },
    { available: 30, weight: 12, typed: 9, most: 2, used: 2, rem: 6 },
    { available: 30, weight: 12, typed: '', most: 2, used: 1, rem: 18 },
    { available: 30, weight: 12, typed: '2.9', most: 2, used: 2, rem: 6 },
    { available: 5, weight: 12, typed: 3, most: 1, used: 1, rem: 0 },
    // a lot that is an exact multiple survives float noise
    { available: 0.3, weight: 0.1, typed: 1, most: 3, used: 1, rem: 0.2 },
  ])(
    '$available kg at $weight kg, typed $typed',
    ({ available, weight, typed, most, used, rem }) => {
      const offer = batchOffer(weight, available, typed)
      expect(offer.most).toBe(most)
      expect(offer.countUsed).toBe(used)
      expect(offer.remainderKg).toBeCloseTo(rem, 9)
    },
  )

  it.each([
    [false, '14:07', '05:00', 72],
    [true, '14:07', '14:15', 35],
    [true, '22:46', undefined, 0],
  ])('quarter hours, today %s at %s: first %s, %i of them', (today, now, first, count) => {
    const times = timeOptions(today, now)
    expect(times[0]).toBe(first)
    expect(times).toHaveLength(count)
  })
})

describe('creating batches', () => {
  const CHOICES: BatchChoices = {
    date: '2026-05-15',
    machineName: 'Drum 12',
    operatorName: 'Ana',
    operatorCloudId: 5,
    profileId: null,
    profileName: null,
  }

  function deps(connected: boolean, replies: BridgeResult[] = []) {
    let n = 0
    return {
      isConnected: () => connected,
      nextBatchNumber: vi.fn((context: { coffeeCode?: string; date: Date }) =>
        Promise.resolve(`${context.date.getDate()}-${String(++n).padStart(2, '0')}`),
      ),
      post: vi.fn<CreateDeps['post']>(() =>
        Promise.resolve(replies.shift() ?? { ok: true, data: { data: { id: 900 } } }),
      ),
    } satisfies CreateDeps
  }

  // The command's reply: the stored row, numbered downwards as the database does.
  let localNum = -1000
  const created = () => ({ schedule: { local_num: --localNum }, event_uuid: 'e' })

  beforeEach(() => {
    localNum = -1000
    vi.spyOn(console, 'warn').mockImplementation(() => {})
  })

  afterEach(() => {
    removeFakeShell()
    vi.restoreAllMocks()
  })

  it('offline: the exact local input and payload per batch, numbered for the scheduled day', async () => {
    const shell = installFakeShell({ commands: { schedules_create_local: created } })
    const d = deps(false)
    const allocation = allocate(rows([7, '12']), [CLOUD_LOT])
    const outcome = await createBatches(allocation, CHOICES, ['08:00', '08:25'], d)
    expect(outcome).toEqual({ ok: true, created: 2 })
    // the scheduled day as a local calendar day, west of UTC too
    expect(d.nextBatchNumber.mock.calls.map(([c]) => [c.coffeeCode, c.date.getDate()])).toEqual([
      ['ETH', 15],
      ['ETH', 15],
    ])
    const calls = shell.callsOf('schedules_create_local') as {
      input: unknown
      outboxPayload: string
    }[]
    expect(calls[1].input).toEqual({
      dry_inventory_id: 7,
      dry_inventory_local_uuid: 'm-7',
      bean_name_snapshot: 'Ethiopia Guji',
      green_weight_kg: 12,
      scheduled_date: '2026-05-15',
      scheduled_time: '08:25',
      roaster_id: null,
      assigned_user_id: 5,
      roast_profile_id: null,
      roaster_name_snapshot: 'Drum 12',
      operator_name_snapshot: 'Ana',
      roast_profile_name_snapshot: null,
      batch_number: '15-02',
    })
    expect(JSON.parse(calls[1].outboxPayload)).toEqual({
      green_weight_kg: 12,
      scheduled_date: '2026-05-15',
      scheduled_time: '08:25',
      batch_number: '15-02',
      roaster_id: null,
      roaster_name_snapshot: 'Drum 12',
      assigned_user_id: 5,
      operator_name_snapshot: 'Ana',
      roast_profile_id: null,
      roast_profile_name_snapshot: null,
      allocations: [{ dry_inventory_id: 7, weight_kg: 12 }],
      dry_inventory_id: 7,
    })
    expect(d.post).not.toHaveBeenCalled()
  })

  it('online, any lot the cloud does not know yet sends the whole batch the local way', async () => {
    const shell = installFakeShell({ commands: { schedules_create_local: created } })
    const d = deps(true)
    // the cloud lot is the heavier one: the primary lot alone would have gone to the tenant
    const allocation = allocate(rows([7, '10'], [-97, '2']), [CLOUD_LOT, LOCAL_LOT])
    await createBatches(allocation, CHOICES, [null], d)
    expect(d.post).not.toHaveBeenCalled()
    const [call] = shell.callsOf('schedules_create_local') as {
      input: { dry_inventory_id: number; green_weight_kg: number }
      outboxPayload: string
    }[]
    expect(call.input).toMatchObject({ dry_inventory_id: 7, green_weight_kg: 12 })
    expect((JSON.parse(call.outboxPayload) as { allocations: unknown }).allocations).toEqual([
      { dry_inventory_id: 7, weight_kg: 10 },
      { brovika_local_dry_inventory_uuid: 'l-b', weight_kg: 2 },
    ])
  })

  it('online with cloud lots only: POSTs the payload and runs no command', async () => {
    const shell = installFakeShell()
    const d = deps(true)
    await createBatches(allocate(rows([7, '12']), [CLOUD_LOT]), CHOICES, ['09:00'], d)
    expect(d.post.mock.calls[0][0]).toBe('/api/bridge/schedules')
    expect(JSON.parse(d.post.mock.calls[0][1])).toMatchObject({
      dry_inventory_id: 7,
      scheduled_time: '09:00',
      allocations: [{ dry_inventory_id: 7, weight_kg: 12 }],
    })
    expect(shell.invoke).not.toHaveBeenCalled()
  })

  it('a local-only primary lot names the batch from its trimmed bean and is posted by its uuid', async () => {
    const shell = installFakeShell({ commands: { schedules_create_local: created } })
    await createBatches(allocate(rows([-97, '12']), [LOCAL_LOT]), CHOICES, [null], deps(false))
    const [call] = shell.callsOf('schedules_create_local') as {
      input: Record<string, unknown>
      outboxPayload: string
    }[]
    expect(call.input).toMatchObject({
      dry_inventory_id: -97,
      dry_inventory_local_uuid: 'l-b',
      bean_name_snapshot: 'Kenya Kiambu',
    })
    const payload = JSON.parse(call.outboxPayload) as Record<string, unknown>
    expect(payload.brovika_local_dry_inventory_uuid).toBe('l-b')
    expect(payload).not.toHaveProperty('dry_inventory_id')
  })

  it.each<[string, Partial<GreenLot>, string | null]>([
    ['lot number', { bean_name: ' ', lot_number: 'L-9' }, 'Lot L-9'],
    ['country', { bean_name: '', lot_number: '', country: 'Peru' }, 'Peru'],
    ['nothing', { bean_name: '', lot_number: '', country: '' }, null],
  ])('a lot without a bean name is named by its %s', async (_name, change, name) => {
    const shell = installFakeShell({ commands: { schedules_create_local: created } })
    await createBatches(allocate(rows([7, '1']), [lot(change)]), CHOICES, [null], deps(false))
    const [call] = shell.callsOf('schedules_create_local') as { input: Record<string, unknown> }[]
    expect(call.input.bean_name_snapshot).toBe(name)
  })

  it('tells the key of each batch made: its local number, or the id the cloud answers', async () => {
    const cases = [
      {
        connected: false,
        replies: [],
        keys: [
          { scheduleId: null, scheduleLocalNum: -1001 },
          { scheduleId: null, scheduleLocalNum: -1002 },
        ],
      },
      {
        connected: true,
        replies: [
          { ok: true, data: { data: { id: 900 } } },
          { ok: true, data: { data: { id: '901' } } },
        ] satisfies BridgeResult[],
        keys: [
          { scheduleId: 900, scheduleLocalNum: null },
          { scheduleId: 901, scheduleLocalNum: null },
        ],
      },
      // an answer without an id names no batch
      { connected: true, replies: [{ ok: true, data: {} }] satisfies BridgeResult[], keys: [] },
    ]
    for (const c of cases) {
      installFakeShell({ commands: { schedules_create_local: created } })
      localNum = -1000
      const keys: unknown[] = []
      const d = { ...deps(c.connected, c.replies), created: (key: unknown) => keys.push(key) }
      const times = c.keys.length === 0 ? [null] : ['08:00', '08:25']
      await createBatches(allocate(rows([7, '10']), [CLOUD_LOT]), CHOICES, times, d)
      expect(keys).toEqual(c.keys)
    }
  })

  it('a failure at batch 2 keeps batch 1 and stops before batch 3', async () => {
    let n = 0
    const shell = installFakeShell({
      commands: {
        schedules_create_local: () => (++n === 2 ? nativeError('inserting schedule') : created()),
      },
    })
    const d = deps(false)
    const outcome = await createBatches(
      allocate(rows([7, '10']), [CLOUD_LOT]),
      CHOICES,
      ['08:00', '08:25', '08:50'],
      d,
    )
    expect(outcome).toEqual({ ok: false, created: 1, error: 'local_write_failed' })
    expect(shell.callsOf('schedules_create_local')).toHaveLength(2)
    // the number drawn for the failed batch stays used
    expect(d.nextBatchNumber).toHaveBeenCalledTimes(2)
  })

  it('a failed cloud POST gives its code', async () => {
    installFakeShell()
    const d = deps(true, [
      { ok: true, data: {} },
      { ok: false, error: { code: 'server_error', message: 'HTTP 500' } },
    ])
    const outcome = await createBatches(
      allocate(rows([7, '10']), [CLOUD_LOT]),
      CHOICES,
      ['08:00', '08:25'],
      d,
    )
    expect(outcome).toEqual({ ok: false, created: 1, error: 'server_error' })
  })

  it('the local way outside the desktop shell fails with no_connection and creates nothing', async () => {
    removeFakeShell()
    const outcome = await createBatches(
      allocate(rows([7, '10']), [CLOUD_LOT]),
      CHOICES,
      [null],
      deps(false),
    )
    expect(outcome).toEqual({ ok: false, created: 0, error: 'no_connection' })
  })
})
