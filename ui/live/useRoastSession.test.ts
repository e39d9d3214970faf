import { readFileSync } from 'node:fs'
import { resolve } from 'node:path'
import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useSettings } from '../settings/useSettings'
import { useAppMode } from '../shared/useAppMode'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { useEventDetection } from './eventDetection'
import { appendLiveSample, liveSamples, MAX_LIVE_SAMPLES } from './liveSamples'
import type { LiveSample } from './liveSamples'
import type { ChargeAutoStart, ChargeDetection } from './useChargeAutoStart'
import {
  bindChargeAutoStart,
  buildRoastRecord,
  useOptionalEvents,
  useRoastSession,
} from './useRoastSession'
import type { RoastContext, RoastEvent } from './useRoastSession'

const journal: string[] = []
const inventory = vi.hoisted(() => ({
  lots: new Map<number, string>([[12, 'lot-12']]),
  drainOutbox: vi.fn(() => Promise.resolve()),
  refreshLocal: vi.fn(() => Promise.resolve()),
  lotLocalUuidByCloudId: (id: number | null) => inventory.lots.get(id ?? 0) ?? null,
  setLotStatusLocal: vi.fn<(lot: string, status: string | null) => Promise<void>>(),
  depleteLotLocal: vi.fn<(lot: string, grams: number) => Promise<void>>(),
}))

vi.mock('../inventory', () => ({ useInventory: () => inventory }))
vi.mock('../cloud', async (original) => ({
  ...(await original<typeof import('../cloud')>()),
  useDevice: () => ({ ensureInstanceUuid: () => Promise.resolve('instance-1') }),
}))

function sample(elapsedSeconds: number, btC = 200, extra: Partial<LiveSample> = {}): LiveSample {
  return {
    timestampMs: 1_700_000_000_000 + elapsedSeconds * 1000,
    elapsedSeconds,
    btC,
    etC: 220,
    rorCPerMin: 0,
    gasPct: null,
    fanPct: null,
    drumRpm: null,
    inletC: null,
    stackC: null,
    damperPct: null,
    state: 3,
    ...extra,
  }
}

interface Batch {
  local_num: number
  local_uuid: string
}

/** A shell whose unsynced batches and cloud ids the test sets, and whose commands it can fail. */
function shell(options: { batches?: Batch[]; cloudIds?: Record<string, number> } = {}) {
  const state = {
    batches: options.batches ?? [],
    cloudIds: options.cloudIds ?? {},
    failInsert: 0,
  }
  const fake = installFakeShell({
    commands: {
      schedules_list_unsynced: () => state.batches,
      schedules_find_cloud_id_by_local_uuid: ({ localUuid }) =>
        state.cloudIds[localUuid as string] ?? null,
      roasts_insert: () => {
        journal.push('roasts_insert')
        return state.failInsert-- > 0 ? nativeError('disk full') : null
      },
      inventory_outbox_enqueue_generic: ({ eventType }) => {
        journal.push(`enqueue ${eventType as string}`)
        return { event_uuid: 'e' }
      },
    },
  })
  const queued = (type: string) =>
    fake
      .callsOf('inventory_outbox_enqueue_generic')
      .map((args) => args as { eventType: string; payloadJson: string; localUuid: string })
      .filter((args) => args.eventType === type)
  return { fake, state, queued }
}

beforeEach(() => {
  vi.useFakeTimers({ now: 1_700_000_500_000 })
  journal.length = 0
  inventory.setLotStatusLocal.mockImplementation((_lot, status) => {
    journal.push(`lot status ${String(status)}`)
    return Promise.resolve()
  })
  inventory.depleteLotLocal.mockImplementation((_lot, grams) => {
    journal.push(`deplete ${grams}`)
    return Promise.resolve()
  })
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
})

afterEach(() => {
  resetStores()
  removeFakeShell()
  localStorage.clear()
  vi.useRealTimers()
  vi.restoreAllMocks()
  inventory.drainOutbox.mockClear()
  inventory.refreshLocal.mockClear()
  inventory.setLotStatusLocal.mockReset()
  inventory.depleteLotLocal.mockReset()
})

function warnings(): string[] {
  return vi.mocked(console.warn).mock.calls.map(([text]) => String(text))
}

describe('recording events', () => {
  it.each([
    {
      name: 'DROP before CHARGE',
      steps: ['drop'],
      types: [],
      warning: "[useRoastSession] ignoring drop: roast hasn't been charged yet",
    },
    {
      name: 'a second dry end',
      steps: ['charge', 'dryEnd', 'dryEnd'],
      types: ['charge', 'dryEnd'],
      warning: '[useRoastSession] dryEnd already recorded; ignoring',
    },
    {
      name: 'main events out of order',
      steps: ['charge', 'firstCrackStart', 'dryEnd'],
      types: ['charge', 'firstCrackStart', 'dryEnd'],
      warning: null,
    },
    {
      name: 'cooling end after DROP goes into the dropped roast',
      steps: ['charge', 'drop', 'coolingEnd'],
      types: ['charge', 'drop', 'coolingEnd'],
      warning: null,
    },
    {
      name: 'any other event after DROP',
      steps: ['charge', 'drop', 'firstCrackEnd'],
      types: ['charge', 'drop'],
      warning: "[useRoastSession] ignoring firstCrackEnd: roast hasn't been charged yet",
    },
  ] as const)('$name', ({ steps, types, warning }) => {
    const session = useRoastSession()
    for (const type of steps) session.recordEvent(type)
    expect(session.events.value.map((e) => e.type)).toEqual(types)
    expect(warnings()).toEqual(warning === null ? [] : [warning])
  })

  it('CHARGE without a sample runs on the wall clock and trims nothing', async () => {
    const session = useRoastSession()
    session.recordEvent('charge')
    expect(session.chargeDriverElapsed.value).toBeNull()
    expect(session.events.value[0]).toEqual({
      type: 'charge',
      timeSeconds: 0,
      timestampMs: 1_700_000_500_000,
    })
    await vi.advanceTimersByTimeAsync(65_000)
    expect(session.currentSessionTime.value).toBe(65)
    expect(session.elapsedDisplay.value).toBe('01:05')
    // Samples that come later all belong to the roast: the length cut spares them.
    for (let t = 0; t <= MAX_LIVE_SAMPLES; t++) appendLiveSample(sample(t))
    expect(liveSamples.value[0].elapsedSeconds).toBe(0)
  })

  it('runs the session on the sample clock from CHARGE, with its phases and their durations', () => {
    const session = useRoastSession()
    for (let t = 0; t <= 100; t++) appendLiveSample(sample(t))
    expect([session.phase.value, session.elapsedDisplay.value]).toEqual(['preheat', '00:00'])
    session.recordEvent('charge')
    expect(session.chargeDriverElapsed.value).toBe(100)
    // 60 s of pre-roll stay.
    expect(liveSamples.value[0].elapsedSeconds).toBe(40)
    appendLiveSample(sample(340.5))
    session.recordEvent('dryEnd')
    appendLiveSample(sample(400))
    expect(session.phase.value).toBe('maillard')
    expect(session.pendingEvent.value).toBe('firstCrackStart')
    expect(session.phaseDurations.value).toEqual({ drying: 240.5, maillard: 59.5, development: 0 })
    expect(session.elapsedDisplay.value).toBe('05:00')
    appendLiveSample(sample(580))
    session.recordEvent('firstCrackStart')
    appendLiveSample(sample(700))
    session.recordEvent('drop')
    appendLiveSample(sample(760))
    expect(session.status.value).toBe('completed')
    expect([session.phase.value, session.pendingEvent.value]).toEqual(['done', null])
    expect(session.phaseDurations.value).toEqual({
      drying: 240.5,
      maillard: 239.5,
      development: 120,
    })
    // The sample clock goes on after DROP.
    expect(session.currentSessionTime.value).toBe(660)
    expect(session.eventOf('drop')?.timeSeconds).toBe(600)
  })

  it.each(['roasting', 'completed'] as const)(
    'refuses a second CHARGE while %s: same roast, no trim, one schedule start',
    async (status) => {
      const { queued } = shell()
      const session = useRoastSession()
      session.startFor({ scheduleId: 57 })
      for (let t = 0; t <= 100; t++) appendLiveSample(sample(t))
      session.recordEvent('charge')
      const first = session.uuid.value
      for (let t = 101; t <= 300; t++) appendLiveSample(sample(t))
      if (status === 'completed') session.recordEvent('drop')
      session.recordEvent('charge')
      await flushPromises()
      expect(session.uuid.value).toBe(first)
      expect(session.status.value).toBe(status)
      expect(session.events.value.filter((e) => e.type === 'charge')).toHaveLength(1)
      expect(liveSamples.value[0].elapsedSeconds).toBe(40)
      expect(queued('schedule.start')).toHaveLength(1)
      expect(warnings()).toContain('[useRoastSession] charge already recorded; ignoring')
    },
  )

  it('keeps the roast from CHARGE - 60 s through the length cut until reset', () => {
    const session = useRoastSession()
    for (let t = 0; t <= 100; t++) appendLiveSample(sample(t))
    session.recordEvent('charge')
    for (let t = 101; t <= 100 + MAX_LIVE_SAMPLES; t++) appendLiveSample(sample(t))
    expect(liveSamples.value[0].elapsedSeconds).toBe(40)
    session.reset()
    expect(liveSamples.value).toEqual([])
    for (let t = 0; t <= MAX_LIVE_SAMPLES; t++) appendLiveSample(sample(t))
    expect(liveSamples.value[0].elapsedSeconds).toBe(1)
  })
})

describe('setpoints', () => {
  it('keeps one per whole second, the later values, and skips repeats', () => {
    const session = useRoastSession()
    session.recordSetpoint({ gas: 10, fan: 10, drum: 10 })
    expect(session.setpoints.value).toEqual([])
    appendLiveSample(sample(100))
    session.recordEvent('charge')
    appendLiveSample(sample(130.2))
    session.recordSetpoint({ gas: 40, fan: 30, drum: 60 })
    appendLiveSample(sample(130.4))
    session.recordSetpoint({ gas: 45, fan: 30, drum: 60 })
    appendLiveSample(sample(131.6))
    session.recordSetpoint({ gas: 45, fan: 30, drum: 60 })
    appendLiveSample(sample(140))
    session.recordSetpoint({ gas: 35, fan: 45, drum: 60 })
    expect(session.setpoints.value).toEqual([
      { t: 30, gas: 45, fan: 30, drum: 60 },
      { t: 40, gas: 35, fan: 45, drum: 60 },
    ])
  })
})

// Tests run from ui/.
const FIXTURE = readFileSync(resolve('../tests/fixtures/roasts/record.json'), 'utf8').trim()

describe('the roast record', () => {
  const CONTEXT: RoastContext = {
    scheduleId: 57,
    scheduleLocalUuid: null,
    beanName: 'Huila Supremo',
    beanId: 4,
    dryInventoryId: 12,
    profileName: 'House espresso',
    profileId: 9,
    machineName: 'Drum 15',
    operatorName: 'Ana',
    targetGreenKg: 12,
    batchNumber: 'B-0042',
  }
  const T0 = 1741939200000
  const event = (type: RoastEvent['type'], s: number): RoastEvent => ({
    type,
    timeSeconds: s,
    timestampMs: T0 + s * 1000,
  })
  const EVENTS = [
    event('charge', 0),
    event('dryEnd', 240.5),
    event('firstCrackStart', 480),
    event('firstCrackEnd', 525.25),
    event('drop', 600),
  ]
  const SETPOINTS = [
    { t: 0, gas: 40, fan: 30, drum: 60 },
    { t: 300, gas: 35, fan: 45, drum: 60 },
  ]
  const TARGET = {
    kind: 'profile' as const,
    localUuid: '2a3b4c5d-6e7f-4a8b-9c0d-1e2f3a4b5c6d',
    name: 'House espresso',
  }
  const UUID = '6f1c2a3e-0b4d-4c5e-9f60-7a8b9c0d1e2f'

  function record(
    overrides: {
      context?: Partial<RoastContext>
      events?: RoastEvent[]
      roastedWeightKg?: number | null
      greenWeightKg?: number | null
      samples?: LiveSample[]
    } = {},
  ) {
    return buildRoastRecord(
      UUID,
      '0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a',
      { ...CONTEXT, ...overrides.context },
      overrides.events ?? EVENTS,
      SETPOINTS,
      overrides.samples ?? [
        sample(39, 180.4, { rorCPerMin: Number.NaN }),
        sample(40, 180.4, { etC: 220.1, rorCPerMin: Number.NaN }),
        sample(100, 200, { etC: 230, rorCPerMin: -12.5, inletC: 260.5, stackC: 190 }),
        sample(700, 212.3, { etC: 240, rorCPerMin: 8, inletC: Number.NaN }),
      ],
      100,
      {
        roastedWeightKg: overrides.roastedWeightKg === undefined ? 10.2 : overrides.roastedWeightKg,
        ...(overrides.greenWeightKg === undefined
          ? {}
          : { greenWeightKg: overrides.greenWeightKg }),
        agtronWhole: 85,
        notes: 'even colour',
        target: TARGET,
      },
    )
  }

  it('is the stored format, member for member and in order', () => {
    // The fixture's events leave out first crack end; its record keeps the second.
    const stored = JSON.parse(FIXTURE) as { events: unknown[] }
    const built = record()
    expect(Object.keys(built)).toHaveLength(27)
    // Compared as text: the order of every member counts.
    expect(JSON.stringify({ ...built, events: stored.events })).toBe(FIXTURE)
    expect(built.events.map((e) => e.type)).toEqual([
      'charge',
      'dryEnd',
      'firstCrackStart',
      'firstCrackEnd',
      'drop',
    ])
  })

  it.each([
    {
      name: 'FC 480, DROP 600',
      events: [event('firstCrackStart', 480), event('drop', 600)],
      ratio: 0.2,
    },
    { name: 'DROP at 0', events: [event('firstCrackStart', 0), event('drop', 0)], ratio: null },
    { name: 'no first crack', events: [event('drop', 600)], ratio: null },
  ])('development ratio: $name', ({ events, ratio }) => {
    expect(record({ events }).development_ratio).toBe(ratio)
  })

  it.each([
    { green: 10, weighedIn: null, roasted: 8.46, stored: 10, loss: 15.4 },
    { green: 10, weighedIn: null, roasted: null, stored: 10, loss: null },
    { green: 0, weighedIn: null, roasted: 8, stored: 0, loss: null },
    // A roast of no batch carries the green weight weighed in at the drop.
    { green: null, weighedIn: 10, roasted: 8.46, stored: 10, loss: 15.4 },
    { green: null, weighedIn: 10, roasted: null, stored: 10, loss: null },
    { green: null, weighedIn: null, roasted: 8.46, stored: null, loss: null },
    // The batch's own weight is the one taken out of the stock, so it stays.
    { green: 10, weighedIn: 12, roasted: 8.46, stored: 10, loss: 15.4 },
  ])(
    'green $green kg (weighed in $weighedIn) to $roasted kg: stored $stored, loss $loss',
    ({ green, weighedIn, roasted, stored, loss }) => {
      const built = record({
        context: { targetGreenKg: green },
        greenWeightKg: weighedIn,
        roastedWeightKg: roasted,
      })
      expect([built.green_weight_kg, built.weight_loss_pct]).toEqual([stored, loss])
    },
  )

  it.each([
    { text: '-1001', num: -1001 },
    { text: null, num: null },
    { text: 'x', num: null },
  ])('schedule_local_num of $text is $num', ({ text, num }) => {
    expect(record({ context: { scheduleLocalUuid: text } }).schedule_local_num).toBe(num)
  })

  it('keeps the sample 60 s before CHARGE, not the one 61 s before', () => {
    const rows = record({ samples: [sample(39), sample(40), sample(100)] }).samples
    expect(rows.map((r) => r.t)).toEqual([-60, 0])
  })
})

describe('finishAndSync', () => {
  /** A dropped roast of `context` (by default cloud batch 57 on lot 12, 12 kg green). */
  async function dropped(
    context: RoastContext = { scheduleId: 57, dryInventoryId: 12, targetGreenKg: 12 },
  ) {
    const page = shell()
    const session = useRoastSession()
    session.startFor(context)
    for (let t = 0; t <= 100; t++) appendLiveSample(sample(t))
    session.recordEvent('charge')
    appendLiveSample(sample(700))
    session.recordEvent('drop')
    await flushPromises()
    journal.length = 0
    inventory.drainOutbox.mockClear()
    const inserts = () => page.fake.callsOf('roasts_insert') as Record<string, unknown>[]
    return { ...page, session, inserts }
  }

  it('is refused before DROP', async () => {
    shell()
    const session = useRoastSession()
    session.recordEvent('charge')
    expect(await session.finishAndSync()).toBeNull()
    expect(warnings()).toContain('[useRoastSession] finishAndSync called before DROP — ignoring')
    expect(journal).toEqual([])
  })

  it.each([
    {
      name: 'a weighed cloud batch takes its green from the lot',
      context: { scheduleId: 57, dryInventoryId: 12, targetGreenKg: 12 },
      extras: { roastedWeightKg: 10 },
      steps: { lotLocalUuid: 'lot-12', greenGrams: 12000 },
    },
    {
      name: 'a weighed local batch is completed',
      context: { scheduleLocalUuid: '-1001', dryInventoryId: 12, targetGreenKg: 0.5 },
      extras: { roastedWeightKg: 0.42 },
      steps: {
        scheduleLocalNum: -1001,
        scheduleStatus: 'completed',
        lotLocalUuid: 'lot-12',
        greenGrams: 500,
      },
    },
    {
      name: 'a skipped weigh-out leaves the local batch roasted; no green weight, no grams',
      context: { scheduleLocalUuid: '-1001', dryInventoryId: 12 },
      extras: { roastedWeightKg: null },
      steps: { scheduleLocalNum: -1001, scheduleStatus: 'roasted', lotLocalUuid: 'lot-12' },
    },
    {
      name: 'a lot the mirror does not know and no batch',
      context: { dryInventoryId: 99, targetGreenKg: 12 },
      extras: {},
      steps: {},
    },
  ] as const)('stores all in one call: $name', async (c) => {
    const { session, inserts } = await dropped(c.context)
    const uuid = session.uuid.value
    expect(await session.finishAndSync(c.extras)).toBe(uuid)
    // nothing but the one call: no depletion or lot status of their own
    expect(journal).toEqual(['roasts_insert'])
    const [args] = inserts()
    const { localUuid, payloadJson, outboxPayload, ...steps } = args
    expect(localUuid).toBe(uuid)
    expect(outboxPayload).toBe(payloadJson)
    expect(steps).toEqual(c.steps)
    expect(JSON.parse(payloadJson as string)).toMatchObject({
      brovika_event_uuid: uuid,
      instance_uuid: 'instance-1',
      total_seconds: 600,
    })
    expect(inventory.drainOutbox).toHaveBeenCalled()
    expect(inventory.refreshLocal).toHaveBeenCalledTimes('lotLocalUuid' in c.steps ? 1 : 0)
    expect(session.status.value).toBe('completed')
  })

  it('a failed store rejects and the retry sends the same call again', async () => {
    const { session, state, inserts } = await dropped()
    state.failInsert = 1
    await expect(session.finishAndSync()).rejects.toBe('disk full')
    expect(vi.mocked(console.error)).toHaveBeenCalled()
    expect(inventory.drainOutbox).not.toHaveBeenCalled()
    expect([session.status.value, liveSamples.value.length]).toEqual(['completed', 62])
    const uuid = session.uuid.value
    expect(await session.finishAndSync()).toBe(uuid)
    const [failed, retried] = inserts()
    expect(retried).toEqual(failed)
    expect(journal).toEqual(['roasts_insert', 'roasts_insert'])
  })

  it('outside the shell builds the roast and writes nothing', async () => {
    const { session } = await dropped()
    removeFakeShell()
    expect(await session.finishAndSync({ roastedWeightKg: 10 })).toBe(session.uuid.value)
    expect(journal).toEqual([])
    expect(inventory.drainOutbox).not.toHaveBeenCalled()
  })
})

describe('the schedule start queued at CHARGE', () => {
  const ROW = { local_num: -1001, local_uuid: 'batch-1001' }

  it.each([
    {
      name: 'a cloud batch by its id',
      context: { scheduleId: 57 },
      batches: [],
      cloudIds: {},
      member: { schedule_id: 57, brovika_local_schedule_uuid: null },
    },
    {
      name: 'a local batch by its uuid',
      context: { scheduleLocalUuid: '-1001' },
      batches: [ROW],
      cloudIds: {},
      member: { schedule_id: null, brovika_local_schedule_uuid: 'batch-1001' },
    },
    {
      name: 'a local batch that has reached the cloud by its new id',
      context: { scheduleLocalUuid: '-1001' },
      batches: [ROW],
      cloudIds: { 'batch-1001': 88 },
      member: { schedule_id: 88, brovika_local_schedule_uuid: null },
    },
    {
      name: 'nothing for a number found nowhere',
      context: { scheduleLocalUuid: '-1002' },
      batches: [ROW],
      cloudIds: {},
      member: null,
    },
    {
      name: 'nothing without a batch',
      context: { beanName: 'Huila' },
      batches: [ROW],
      cloudIds: {},
      member: null,
    },
  ])('$name', async ({ context, batches, cloudIds, member }) => {
    const { queued } = shell({ batches, cloudIds: cloudIds as Record<string, number> })
    const session = useRoastSession()
    session.startFor(context)
    await flushPromises()
    session.recordEvent('charge')
    await flushPromises()
    const uuid = session.uuid.value
    const sent = queued('schedule.start')
    if (member === null) {
      expect(sent).toEqual([])
      return
    }
    expect(sent).toHaveLength(1)
    expect(sent[0].localUuid).toBe(uuid)
    expect(sent[0].payloadJson).toBe(
      JSON.stringify({
        ...member,
        instance_uuid: 'instance-1',
        live_session_uuid: uuid,
        brovika_event_uuid: uuid,
      }),
    )
    expect(session.context.value).toMatchObject(context)
  })

  it('warns of a number found nowhere', async () => {
    shell()
    const session = useRoastSession()
    session.startFor({ scheduleLocalUuid: '-1001' })
    session.recordEvent('charge')
    await flushPromises()
    expect(warnings()).toContain(
      '[useRoastSession] no local batch -1001; schedule.start not queued',
    )
  })

  it('looks again at CHARGE for a batch written after the context was set', async () => {
    const { state, queued } = shell()
    const session = useRoastSession()
    session.startFor({ scheduleId: null, beanName: 'Huila' })
    session.updateContext({ scheduleLocalUuid: '-1001' })
    await flushPromises()
    state.batches = [ROW]
    session.recordEvent('charge')
    await flushPromises()
    expect(JSON.parse(queued('schedule.start')[0].payloadJson)).toMatchObject({
      brovika_local_schedule_uuid: 'batch-1001',
    })
    expect(session.context.value).toEqual({
      scheduleId: null,
      beanName: 'Huila',
      scheduleLocalUuid: '-1001',
    })
  })
})

describe('reset and restart', () => {
  it.each([
    { op: 'reset', context: null },
    { op: 'restart', context: { beanName: 'Huila', dryInventoryId: 12 } },
  ] as const)(
    '$op ends the roast, frees the lot and clears the samples',
    async ({ op, context }) => {
      shell()
      const session = useRoastSession()
      session.startFor({ beanName: 'Huila', dryInventoryId: 12 })
      appendLiveSample(sample(10))
      session.recordEvent('charge')
      await flushPromises()
      session[op]()
      await flushPromises()
      expect(session.status.value).toBe('idle')
      expect([session.uuid.value, session.events.value, liveSamples.value]).toEqual([null, [], []])
      expect(session.context.value).toEqual(context)
      expect(journal).toEqual(['lot status roasting', 'lot status null'])
    },
  )
})

describe('bindings', () => {
  it('event detection records into the session', () => {
    useEventDetection().start()
    const session = useRoastSession()
    for (const [t, bt] of [200, 200, 195, 180, 170].entries()) appendLiveSample(sample(t, bt))
    expect(session.events.value.map((e) => e.type)).toEqual(['charge'])
  })

  it.each([
    { status: 'idle', charges: 1 },
    { status: 'roasting', charges: 1 },
  ] as const)(
    'the charge auto-start on a session $status opens the roast screen',
    ({ status, charges }) => {
      const detector: { fire?: (d: ChargeDetection) => void } = {}
      bindChargeAutoStart({
        onDetect: (h: (d: ChargeDetection) => void) => (detector.fire = h),
      } as unknown as ChargeAutoStart)
      const session = useRoastSession()
      if (status === 'roasting') session.recordEvent('charge')
      const uuid = session.uuid.value
      detector.fire?.({} as ChargeDetection)
      expect(session.status.value).toBe('roasting')
      if (status === 'roasting') expect(session.uuid.value).toBe(uuid)
      expect(session.events.value.filter((e) => e.type === 'charge')).toHaveLength(charges)
      expect(useAppMode().liveState.value).toBe('active')
      expect(warnings()).toEqual([])
    },
  )
})

describe('optional event buttons', () => {
  it.each([
    { settings: {}, visible: ['charge', 'dryEnd', 'firstCrackStart', 'drop'] },
    {
      settings: { 'events.coolingEnd': 'true', 'events.secondCrackStart': 'true' },
      visible: ['charge', 'dryEnd', 'firstCrackStart', 'secondCrackStart', 'drop', 'coolingEnd'],
    },
    {
      settings: { 'events.firstCrackEnd': 'yes' },
      visible: ['charge', 'dryEnd', 'firstCrackStart', 'drop'],
    },
  ])('shows $visible', async ({ settings, visible }) => {
    installFakeShell({ settings: settings as Record<string, string> })
    resetStores()
    await useSettings().loadAll()
    expect(useOptionalEvents().visibleEvents.value).toEqual(visible)
  })

  it('toggle writes the negation', async () => {
    const fake = installFakeShell({ settings: { 'events.firstCrackEnd': 'nonsense' } })
    resetStores()
    await useSettings().loadAll()
    const optional = useOptionalEvents()
    await optional.toggle('firstCrackEnd')
    expect(fake.settings.get('events.firstCrackEnd')).toBe('true')
    expect(optional.firstCrackEnd.value).toBe(true)
    await optional.toggle('firstCrackEnd')
    expect(fake.settings.get('events.firstCrackEnd')).toBe('false')
    expect(optional.isOn('firstCrackEnd')).toBe(false)
  })
})
