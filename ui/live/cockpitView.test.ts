import { describe, expect, it } from 'vitest'
import type { TelemetrySample } from '../bridge'
import { setLocale } from '../i18n/i18n'
import type { LocaleCode } from '../i18n/locales'
import {
  cockpitRows,
  controlValue,
  listedSchedule,
  phaseShares,
  rowWeight,
  runningScheduleKey,
  sensorLines,
  statusPill,
} from './cockpitView'
import type { CockpitRow } from './cockpitView'

function row(num: number, change: Partial<CockpitRow> = {}): CockpitRow {
  return {
    num,
    green: `Coffee ${num}`,
    weight: '8.0 kg',
    date: '2026-05-13',
    time: '09:00',
    status: 'planned',
    weightState: 'weighed_out',
    ...change,
  }
}

describe('the cockpit’s batch list', () => {
  it('keeps the bound, running, finished and weighed-out batches, running first and finished last', () => {
    const rows = [
      row(1, { status: 'done', time: '07:00' }),
      row(2, { weightState: 'pending' }),
      row(3, { weightState: 'pending', status: 'cancelled' }),
      row(4, { status: 'cancelled' }),
      row(5, { time: '10:00' }),
      row(6, { date: '2026-05-14', time: '08:00' }),
      row(7, { status: 'active', time: '11:00' }),
      row(8, { status: 'roasted', weightState: 'pending', time: '06:00' }),
      row(-9, { weightState: 'pending', time: '—' }),
      row(10, { time: '—' }),
    ]
    expect(cockpitRows(rows, -9).map((r) => r.num)).toEqual([7, 8, 5, -9, 10, 6, 1])
  })

  it('puts today’s batch without a time before tomorrow’s, and a dateless one last', () => {
    const rows = [
      row(1, { date: '', time: '07:00' }),
      row(2, { date: '2026-05-14', time: '07:00' }),
      row(3, { date: '2026-05-13', time: '—' }),
    ]
    expect(cockpitRows(rows, null).map((r) => r.num)).toEqual([3, 2, 1])
  })

  it.each([
    { name: 'stored rows, no roast', stored: [row(5)], roast: false, nums: [5], example: false },
    { name: 'stored rows and a roast', stored: [row(5)], roast: true, nums: [5], example: false },
    { name: 'nothing stored, no roast', stored: [], roast: false, nums: [1, 2], example: true },
    { name: 'nothing stored beside a roast', stored: [], roast: true, nums: [], example: false },
  ])('$name: lists $nums, example $example', (c) => {
    const listed = listedSchedule(c.stored, [row(1), row(2)], c.roast)
    expect([listed.rows.map((r) => r.num), listed.example]).toEqual([c.nums, c.example])
  })

  it.each([
    [{ scheduleId: 12, scheduleLocalUuid: '-1002' }, 12],
    [{ scheduleId: null, scheduleLocalUuid: '-1002' }, -1002],
    [{ scheduleLocalUuid: 'abc' }, null],
    [null, null],
  ])('a context %j is bound to batch %s', (ctx, key) => {
    expect(runningScheduleKey(ctx)).toBe(key)
  })

  it.each<[LocaleCode, Partial<CockpitRow>, string]>([
    ['de-DE', { actualGreenKg: 12.46 }, '12,5 kg'],
    ['de-DE', {}, '8,0 kg'],
    ['de-DE', { weight: '2 bags' }, '2 bags'],
    ['en-GB', { actualGreenKg: 12.46 }, '12.5 kg'],
  ])('in %s a row %j weighs %s', async (locale, change, shown) => {
    await setLocale(locale)
    try {
      expect(rowWeight(row(1, change))).toBe(shown)
    } finally {
      await setLocale('en-GB')
    }
  })
})

describe('phase bar', () => {
  it.each([
    // Rounding each share would give 33 + 33 + 33; development takes the remainder.
    [{ drying: 334, maillard: 333, development: 333 }, [33, 33, 34]],
    [{ drying: 0, maillard: 0, development: 0 }, [0, 0, 0]],
    [{ drying: 300, maillard: 0, development: 0 }, [100, 0, 0]],
    // 49.6 and 50.4 round to 50 and 50: the remainder cannot go below 0.
    [{ drying: 496, maillard: 504, development: 0 }, [50, 50, 0]],
  ])('durations %j give %j percent', (durations, pct) => {
    expect(phaseShares(durations).map((p) => p.pct)).toEqual(pct)
  })

  it('writes share and duration only in segments of 8 % or more', () => {
    const shares = phaseShares({ drying: 245, maillard: 212, development: 35 })
    expect(shares.map((p) => [p.pct, p.text])).toEqual([
      [50, '50% · 4:05'],
      [43, '43% · 3:32'],
      [7, null],
    ])
  })
})

describe('status pill', () => {
  it.each([
    [true, true, true, 'simulator'],
    [true, false, false, 'simulator'],
    [false, true, true, 'liveSynced'],
    [false, true, false, 'synced'],
    [false, false, true, 'recordingLocally'],
    [false, false, false, 'offline'],
  ])('simulator %s, cloud %s, live feed %s: %s', (simulatorRunning, cloud, feed, pill) => {
    expect(statusPill({ simulatorRunning, cloudConnected: cloud, liveConnected: feed })).toBe(pill)
  })
})

describe('sensor lines', () => {
  function channel(metric: string, value: number | null, unit: 'C' | 'F' = 'C'): TelemetrySample {
    return { metric, value, unit } as TelemetrySample
  }

  it('shows each extra metric once, the last channel winning, with its unit', () => {
    const lines = sensorLines([
      channel('bt', 200),
      channel('exhaust', 180.04),
      channel('humidity', 41.26),
      channel('inlet', 250, 'F'),
      channel('exhaust', 181.25, 'F'),
      channel('pressure', 1.5),
      channel('burner', null),
    ])
    expect(lines).toEqual([
      { metric: 'inlet', value: '250.0', unit: '°F' },
      { metric: 'exhaust', value: '181.3', unit: '°F' },
      { metric: 'pressure', value: '1.5', unit: '' },
      { metric: 'humidity', value: '41.3', unit: '%' },
      { metric: 'burner', value: '—', unit: '%' },
    ])
  })

  it('writes the page language’s decimal sign', async () => {
    await setLocale('de-DE')
    try {
      expect(sensorLines([channel('exhaust', 181.25)])[0].value).toBe('181,3')
    } finally {
      await setLocale('en-GB')
    }
  })

  it('shows nothing without extra metrics', () => {
    expect(sensorLines([channel('bt', 200), channel('et', 230)])).toEqual([])
  })
})

describe('typed control values', () => {
  it.each([
    ['55.6', 100, 56],
    ['x', 100, 0],
    ['', 120, 0],
    ['130', 120, 120],
    ['-5', 100, 0],
    [72.4, 100, 72],
  ])('%j in 0..%i gives %i', (input, max, value) => {
    expect(controlValue(input, max)).toBe(value)
  })
})
