import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { RoastJournal } from '../bridge'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { appendLiveSample, liveSamples } from './liveSamples'
import type { LiveSample } from './liveSamples'
import {
  checkInterruptedRoast,
  discardInterruptedRoast,
  interruptedRoast,
  JOURNAL_FLUSH_MS,
  offer,
  resumeInterruptedRoast,
  startRoastJournal,
} from './roastJournal'
import type { JournalEntry, SampleRow } from './roastJournal'
import { useRoastSession } from './useRoastSession'
import type { RoastEvent, RoastRecord } from './useRoastSession'

const inventory = vi.hoisted(() => ({
  drainOutbox: vi.fn(() => Promise.resolve()),
  lotLocalUuidByCloudId: (id: number | null) => (id === 12 ? 'lot-12' : null),
  refreshLocal: vi.fn(() => Promise.resolve()),
  setLotStatusLocal: vi.fn(() => Promise.resolve()),
  depleteLotLocal: vi.fn(() => Promise.resolve()),
}))
const schedule = vi.hoisted(() => ({
  updateRowLocally: vi.fn(),
  reloadLocalSchedules: vi.fn(() => Promise.resolve()),
}))

vi.mock('../inventory', () => ({ useInventory: () => inventory }))
vi.mock('../schedule/useSchedule', () => ({
  useSchedule: () => ({ updateRowLocally: schedule.updateRowLocally }),
  reloadLocalSchedules: schedule.reloadLocalSchedules,
}))
vi.mock('../cloud', async (original) => ({
  ...(await original<typeof import('../cloud')>()),
  useDevice: () => ({ ensureInstanceUuid: () => Promise.resolve('instance-1') }),
}))

const T0 = 1_700_000_000_000

function sample(elapsedSeconds: number, extra: Partial<LiveSample> = {}): LiveSample {
  return {
    timestampMs: T0 + elapsedSeconds * 1000,
    elapsedSeconds,
    btC: 150 + elapsedSeconds / 2,
    etC: 220,
    rorCPerMin: Number.NaN,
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

/** A shell with the journal file in memory: its lines as the native side would keep them. */
function shell() {
  const disk = { lines: [] as string[], failWrites: 0 }
  const fake = installFakeShell({
    commands: {
      roast_journal_write: ({ entryJson, start }) => {
        if (disk.failWrites-- > 0) return nativeError('No space left on device')
        if (start) disk.lines = []
        disk.lines.push(entryJson as string)
        return null
      },
      roast_journal_get: () => {
        if (disk.lines.length === 0) return null
        const entries = disk.lines.map((l) => JSON.parse(l) as Record<string, unknown>)
        return { uuid: entries[0].uuid, entries, torn: false }
      },
      roast_journal_discard: () => {
        disk.lines = []
        return null
      },
      roasts_insert: () => null,
      inventory_outbox_enqueue_generic: () => ({ brovika_event_uuid: 'e' }),
      schedules_list_unsynced: () => [],
      schedules_find_cloud_id_by_local_uuid: () => null,
      schedules_mark_planned_local: () => null,
    },
  })
  const entries = () => disk.lines.map((l) => JSON.parse(l) as JournalEntry)
  const calls = (cmd: string) => fake.callsOf(cmd) as Record<string, unknown>[]
  return { disk, fake, entries, calls }
}

/** The page goes away with the program; the journal on disk stays for the next start. */
async function crash(disk: { lines: string[] }) {
  const kept = [...disk.lines]
  removeFakeShell()
  resetStores()
  await flushPromises()
  const next = shell()
  next.disk.lines = kept
  return next
}

/** Readings at 1 Hz from `from` to `to` seconds, each flushed by the second it took. */
async function readings(from: number, to: number): Promise<void> {
  for (let t = from; t <= to; t++) {
    appendLiveSample(sample(t))
    await vi.advanceTimersByTimeAsync(1000)
  }
}

beforeEach(() => {
  vi.useFakeTimers({ now: T0 })
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
})

afterEach(async () => {
  resetStores()
  // The removal of the journal the reset asked for.
  await flushPromises()
  removeFakeShell()
  vi.useRealTimers()
  vi.restoreAllMocks()
  vi.clearAllMocks()
})

const CONTEXT = {
  scheduleLocalUuid: '-1002',
  beanName: 'Huila',
  dryInventoryId: 12,
  targetGreenKg: 10,
  batchNumber: 'B-7',
}

describe('keeping the roast under way', () => {
  it('writes the pre-roll at CHARGE, each event at once and the readings every second', async () => {
    const { entries } = shell()
    startRoastJournal()
    const session = useRoastSession()
    session.startFor(CONTEXT)
    for (let t = 0; t <= 100; t++) appendLiveSample(sample(t))
    session.recordEvent('charge')
    await flushPromises()
    const [head] = entries()
    expect(head).toMatchObject({ uuid: session.uuid.value, chargeDriverElapsed: 100 })
    expect(head.context).toEqual(CONTEXT)
    expect(head.samples?.map((row) => row[0])).toEqual(Array.from({ length: 61 }, (_, i) => i + 40))
    // A missing reading is written as null.
    expect(head.samples?.[0][4]).toBeNull()

    appendLiveSample(sample(101))
    session.recordSetpoint({ gas: 40, fan: 30, drum: 60 })
    session.recordEvent('dryEnd')
    await flushPromises()
    expect(entries()).toHaveLength(2)
    expect(entries()[1]).toMatchObject({
      events: [{ type: 'dryEnd', timeSeconds: 1 }],
      setpointsFrom: 0,
      setpoints: [{ t: 1, gas: 40, fan: 30, drum: 60 }],
      samples: [expect.arrayContaining([101])],
    })

    // Readings between events wait for the second; a quiet second writes nothing.
    appendLiveSample(sample(102))
    await flushPromises()
    expect(entries()).toHaveLength(2)
    await vi.advanceTimersByTimeAsync(JOURNAL_FLUSH_MS)
    expect(entries()[2].samples?.map((row) => row[0])).toEqual([102])
    await vi.advanceTimersByTimeAsync(JOURNAL_FLUSH_MS)
    expect(entries()).toHaveLength(3)
  })

  it('keeps what a failed write held for the next one, so no reading goes missing', async () => {
    const { disk, entries } = shell()
    startRoastJournal()
    const session = useRoastSession()
    appendLiveSample(sample(0))
    session.recordEvent('charge')
    await flushPromises()
    disk.failWrites = 2
    await readings(1, 3)
    expect(
      entries()
        .flatMap((e) => e.samples ?? [])
        .map((row) => row[0]),
    ).toEqual([0, 1, 2, 3])
    expect(vi.mocked(console.warn).mock.calls.map(([w]) => String(w))).toEqual([
      '[roastJournal] write failed',
    ])
  })

  it.each([
    [
      'restarted',
      (s: ReturnType<typeof useRoastSession>) => {
        s.restart()
      },
    ],
    [
      'cancelled',
      (s: ReturnType<typeof useRoastSession>) => {
        s.reset()
      },
    ],
  ])('drops the journal of a roast %s', async (_name, end) => {
    const { disk, calls } = shell()
    startRoastJournal()
    const session = useRoastSession()
    appendLiveSample(sample(0))
    session.recordEvent('charge')
    await flushPromises()
    end(session)
    // A CHARGE right after starts its own journal behind the removal.
    appendLiveSample(sample(1))
    session.recordEvent('charge')
    await flushPromises()
    expect(calls('roast_journal_discard')).toHaveLength(1)
    expect(disk.lines).toHaveLength(1)
    expect(JSON.parse(disk.lines[0])).toMatchObject({ uuid: session.uuid.value })
  })
})

describe('the roast a crash left behind', () => {
  async function interrupted(dropBeforeCrash: boolean) {
    const { disk } = shell()
    startRoastJournal()
    const session = useRoastSession()
    session.startFor(CONTEXT)
    for (let t = 0; t <= 70; t++) appendLiveSample(sample(t))
    session.recordEvent('charge')
    const uuid = session.uuid.value
    await readings(71, 80)
    session.recordEvent('dryEnd')
    await readings(81, 95)
    if (dropBeforeCrash) session.recordEvent('drop')
    await readings(96, 99)
    // The last reading never reached the disk.
    appendLiveSample(sample(100))
    const io = await crash(disk)
    await checkInterruptedRoast()
    return { ...io, uuid, session: useRoastSession() }
  }

  it.each([
    { dropBeforeCrash: false, drop: 29, dropped: false },
    { dropBeforeCrash: true, drop: 25, dropped: true },
  ])(
    'comes back with its curve and is stored once, DROP marked before: $dropBeforeCrash',
    async ({ dropBeforeCrash, drop, dropped }) => {
      const { uuid, session, calls, disk } = await interrupted(dropBeforeCrash)
      expect(offer.value?.dropped).toBe(dropped)
      expect(offer.value?.resumed.uuid).toBe(uuid)

      expect(resumeInterruptedRoast()).toBe(true)
      expect(offer.value).toBeNull()
      expect(session.status.value).toBe('completed')
      expect(session.uuid.value).toBe(uuid)
      expect(session.context.value).toEqual(CONTEXT)
      expect(liveSamples.value.map((s) => s.elapsedSeconds)).toEqual(
        Array.from({ length: 90 }, (_, i) => i + 10),
      )
      // Readings of the new run are no part of it.
      appendLiveSample(sample(5))
      await vi.advanceTimersByTimeAsync(JOURNAL_FLUSH_MS)

      expect(await session.finishAndSync({ roastedWeightKg: 8.5 })).toBe(uuid)
      const inserted = calls('roasts_insert')
      expect(inserted).toHaveLength(1)
      const record = JSON.parse(inserted[0].payloadJson as string) as RoastRecord
      expect(record.events.map((e) => [e.type, e.time_seconds])).toEqual([
        ['charge', 0],
        ['dryEnd', 10],
        ['drop', drop],
      ])
      expect(record.samples.map((s) => s.t)).toEqual(Array.from({ length: 90 }, (_, i) => i - 60))
      expect(record.roasted_weight_kg).toBe(8.5)
      // Its roast.complete goes in the same call, once; nothing is queued beside it.
      expect(inserted[0].outboxPayload).toBe(inserted[0].payloadJson)
      expect(calls('inventory_outbox_enqueue_generic')).toEqual([])

      // Nothing written for the resumed roast; the journal goes once it is put away.
      expect(calls('roast_journal_write')).toEqual([])
      session.reset()
      await flushPromises()
      expect(disk.lines).toEqual([])
    },
  )

  it('discarded, frees its batch and lot and sends nothing', async () => {
    const { session, calls, disk } = await interrupted(false)
    await discardInterruptedRoast()
    expect(offer.value).toBeNull()
    expect(disk.lines).toEqual([])
    expect(schedule.updateRowLocally).toHaveBeenCalledWith(-1002, { status: 'planned' })
    expect(calls('schedules_mark_planned_local')).toEqual([{ scheduleLocalNum: -1002 }])
    expect(schedule.reloadLocalSchedules).toHaveBeenCalled()
    expect(inventory.setLotStatusLocal).toHaveBeenLastCalledWith('lot-12', null)
    expect(calls('roasts_insert')).toEqual([])
    expect(calls('inventory_outbox_enqueue_generic')).toEqual([])
    expect(session.status.value).toBe('idle')
  })

  it('waits while a roast charged meanwhile runs, its journal untouched', async () => {
    const { session, disk } = await interrupted(false)
    appendLiveSample(sample(0))
    session.recordEvent('charge')
    await flushPromises()
    expect(resumeInterruptedRoast()).toBe(false)
    await discardInterruptedRoast()
    expect(offer.value).not.toBeNull()
    expect(schedule.updateRowLocally).not.toHaveBeenCalled()
    expect(disk.lines).toHaveLength(1)
    expect(JSON.parse(disk.lines[0])).toMatchObject({ uuid: session.uuid.value })
  })
})

describe('reading a journal back', () => {
  const journal = (entries: object[]): RoastJournal => ({
    uuid: 'r1',
    entries: entries as Record<string, unknown>[],
    torn: false,
  })
  const charge: RoastEvent = { type: 'charge', timeSeconds: 0, timestampMs: T0 }
  const dryEnd: RoastEvent = { type: 'dryEnd', timeSeconds: 30, timestampMs: T0 + 30_000 }
  const row = (t: number) => [
    t,
    T0 + t * 1000,
    200,
    220,
    null,
    null,
    null,
    null,
    null,
    null,
    null,
    3,
  ]

  it.each([
    {
      name: 'at the last reading, on the charge clock',
      entries: [
        { uuid: 'r1', startedAt: T0, chargeDriverElapsed: 10, at: T0, events: [charge] },
        { at: T0 + 50_000, samples: [row(40), row(55)] },
      ],
      drop: { timeSeconds: 45, timestampMs: T0 + 55_000 },
    },
    {
      name: 'at the last write without readings',
      entries: [
        { uuid: 'r1', startedAt: T0, chargeDriverElapsed: null, at: T0, events: [charge] },
        { at: T0 + 42_000, events: [dryEnd] },
      ],
      drop: { timeSeconds: 42, timestampMs: T0 + 42_000 },
    },
    {
      name: 'never before an event marked',
      entries: [
        { uuid: 'r1', startedAt: T0, chargeDriverElapsed: 0, at: T0, events: [charge, dryEnd] },
        { at: T0 + 1000, samples: [row(20)] },
      ],
      drop: { timeSeconds: 30, timestampMs: T0 + 20_000 },
    },
  ])('takes a DROP never marked $name', ({ entries, drop }) => {
    const found = interruptedRoast(journal(entries))
    expect(found.dropped).toBe(false)
    expect(found.resumed.events.at(-1)).toEqual({ type: 'drop', ...drop })
  })

  it('replays setpoints and context changes in order and skips readings it cannot read', () => {
    const found = interruptedRoast(
      journal([
        {
          uuid: 'r1',
          startedAt: T0,
          chargeDriverElapsed: 0,
          at: T0,
          context: { beanName: 'Huila' },
          events: [charge],
          setpoints: [{ t: 0, gas: 10, fan: 10, drum: 50 }],
        },
        { at: T0 + 1, setpointsFrom: 1, setpoints: [{ t: 5, gas: 20, fan: 10, drum: 50 }] },
        {
          at: T0 + 2,
          context: { beanName: 'Huila', machineName: 'Drum 15' },
          setpointsFrom: 1,
          setpoints: [{ t: 5, gas: 30, fan: 10, drum: 50 }],
          samples: [row(1), ['x'] as unknown as SampleRow, row(2)],
        },
      ]),
    )
    expect(found.resumed.setpoints.map((s) => [s.t, s.gas])).toEqual([
      [0, 10],
      [5, 30],
    ])
    expect(found.resumed.context).toEqual({ beanName: 'Huila', machineName: 'Drum 15' })
    expect(found.resumed.samples.map((s) => s.elapsedSeconds)).toEqual([1, 2])
    expect(found.resumed.samples[0].rorCPerMin).toBeNaN()
  })
})
