import { effectScope, nextTick } from 'vue'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { ParsedCurve } from '../charts/curvePayload'
import { resetStores } from '../testing/storeResets'
import { chartAxisEnd, cockpitMarkers, useLiveChartFeed, withLanes } from './liveChartFeed'
import type { LaneInputs } from './liveChartFeed'
import { appendLiveSample } from './liveSamples'
import type { LiveSample } from './liveSamples'
import { CHART_COLOR_DEFAULTS } from '../charts/useChartColors'
import { liveCurve } from './useLiveRoast'
import { useRoastChartOption } from '../charts/useRoastChartOption'
import { rorToFahrenheit, useUnits } from '../i18n/useUnits'
import type { RoastEvent } from './useRoastSession'

function sample(elapsedSeconds: number, change: Partial<LiveSample> = {}): LiveSample {
  return {
    timestampMs: 1_000_000 + elapsedSeconds * 1000,
    elapsedSeconds,
    btC: 150 + elapsedSeconds / 10,
    etC: 200,
    rorCPerMin: 0,
    gasPct: null,
    fanPct: null,
    drumRpm: null,
    inletC: null,
    stackC: null,
    damperPct: null,
    state: 1,
    ...change,
  }
}

function ghostEnding(last: number, events: ParsedCurve['events'] = []): ParsedCurve {
  return {
    timex: [0, last / 2, last],
    bt: [200, 150, 210],
    et: [220, 200, 230],
    gas: null,
    fan: null,
    drum: null,
    events,
  }
}

beforeEach(() => {
  resetStores()
})

afterEach(() => {
  vi.useRealTimers()
})

describe('time axis end', () => {
  it.each([
    ['no reference', null, 780],
    ['a short reference', 600, 780],
    ['a reference ending at 750 s (780 exactly)', 750, 780],
    ['a reference ending at 800 s', 800, 840],
    ['a reference ending at 811 s', 811, 900],
  ])('%s', (_, last, end) => {
    expect(chartAxisEnd(last === null ? null : ghostEnding(last))).toBe(end)
  })
})

describe('event markers', () => {
  const c = CHART_COLOR_DEFAULTS
  const recorded: RoastEvent[] = [
    { type: 'charge', timeSeconds: 0, timestampMs: 0 },
    { type: 'dryEnd', timeSeconds: 245, timestampMs: 0 },
    { type: 'firstCrackStart', timeSeconds: 512.4, timestampMs: 0 },
  ]

  it('labels recorded events with " · " and the reference’s with a blank, dashed', () => {
    const ghost = ghostEnding(700, [
      { type: 'charge', t: 0 },
      { type: 'dryEnd', t: 0 },
      { type: 'firstCrackStart', t: 512 },
      { type: 'drop', t: 640 },
    ])
    expect(cockpitMarkers(recorded, ghost, c)).toEqual([
      { at: 0, label: 'CHARGE', color: c.charge },
      { at: 245, label: 'DRY · 4:05', color: c.dryEnd },
      { at: 512.4, label: 'FC · 8:32', color: c.firstCrack },
      // A reference event at 0 is no prediction.
      { at: 512, label: 'FC 8:32', color: c.firstCrack, predicted: true },
      { at: 640, label: 'DROP 10:40', color: c.drop, predicted: true },
    ])
  })

  it('draws no CHARGE before one is recorded', () => {
    expect(cockpitMarkers([], null, c)).toEqual([])
  })
})

describe('lanes of the live curve', () => {
  const manual = { gas: 40, fan: 30, drum: 60 }
  const inputs = (change: Partial<LaneInputs>): LaneInputs => ({
    setpoints: [],
    manual,
    status: 'roasting',
    sessionTime: 0,
    ...change,
  })

  it.each([
    [
      'roasting without setpoints: the manual values from 0 to the session time',
      inputs({ sessionTime: 42 }),
      [0, 42],
      [40, 40],
    ],
    ['just charged: the second point at 1 s', inputs({ sessionTime: 0 }), [0, 1], [40, 40]],
    ['idle without setpoints: nothing', inputs({ status: 'idle', sessionTime: null }), [], []],
    [
      'setpoints, the last carried to the later session time',
      inputs({
        setpoints: [
          { t: 0, gas: 50, fan: 20, drum: 55 },
          { t: 30, gas: 70, fan: 25, drum: 55 },
        ],
        sessionTime: 75,
      }),
      [0, 30, 75],
      [50, 70, 70],
    ],
    [
      'setpoints and a session time not later than the last',
      inputs({ setpoints: [{ t: 30, gas: 70, fan: 25, drum: 55 }], sessionTime: 30 }),
      [30],
      [70],
    ],
  ])('without samples, %s', (_, given, timex, gas) => {
    const curve = withLanes(liveCurve([], 0), { gas: false, fan: false, drum: false }, given)
    expect(curve.timex).toEqual(timex)
    expect(curve.gas).toEqual(gas)
    expect(curve.bt).toEqual([])
  })

  it('takes reported lanes from the samples and the others from the setpoint in force', () => {
    const samples = [0, 10, 20, 30].map((t) => sample(t, { gasPct: t, fanPct: null }))
    const curve = withLanes(
      liveCurve(samples, 10),
      { gas: true, fan: false, drum: false },
      inputs({
        setpoints: [
          { t: 0, gas: 1, fan: 55, drum: 70 },
          { t: 15, gas: 1, fan: 65, drum: 75 },
        ],
      }),
    )
    expect(curve.timex).toEqual([-10, 0, 10, 20])
    expect(curve.gas).toEqual([0, 10, 20, 30])
    // Before the first setpoint the manual value holds.
    expect(curve.fan).toEqual([30, 55, 55, 65])
    expect(curve.drum).toEqual([60, 70, 70, 75])
  })
})

describe('the cockpit feed', () => {
  it('refreshes at once, then at most once per 900 ms, and drops the pending refresh on close', async () => {
    vi.useFakeTimers()
    vi.setSystemTime(10_000)
    const scope = effectScope()
    const feed = scope.run(() => useLiveChartFeed(null))
    if (!feed) throw new Error('no feed')
    const drawn = () => feed.source.value.curve.timex.length

    vi.advanceTimersByTime(1000)
    appendLiveSample(sample(0)) // 0 ms: 1 s after the first snapshot
    expect(drawn()).toBe(1)
    vi.advanceTimersByTime(300)
    appendLiveSample(sample(1)) // 300 ms: scheduled for 900
    expect(drawn()).toBe(1)
    vi.advanceTimersByTime(599)
    expect(drawn()).toBe(1)
    vi.advanceTimersByTime(1)
    expect(drawn()).toBe(2)
    vi.advanceTimersByTime(50)
    appendLiveSample(sample(2)) // 950 ms: 50 ms after the last refresh, scheduled for 1800
    appendLiveSample(sample(3)) // schedules nothing more
    expect(drawn()).toBe(2)
    vi.advanceTimersByTime(850)
    expect(drawn()).toBe(4)

    appendLiveSample(sample(4))
    vi.advanceTimersByTime(100)
    appendLiveSample(sample(5))
    scope.stop()
    expect(vi.getTimerCount()).toBe(0)
    await nextTick()
  })

  it('draws no target line for the live curve’s all-zero target', () => {
    const scope = effectScope()
    const ids = scope.run(() => {
      const feed = useLiveChartFeed(null)
      for (let t = 0; t < 5; t++) appendLiveSample(sample(t))
      feed.refresh()
      const { option } = useRoastChartOption(feed.source, false, feed.markers)
      return option.value.series.map((s) => s.id)
    })
    scope.stop()
    expect(ids).toContain('s-bt')
    expect(ids).not.toContain('s-target')
  })

  it('reads out the RoR the chart draws at its newest point: none until the chart shows it', () => {
    // A charge: 200 °C falling to 85 over 25 s, then a rise of 18 °C a minute.
    const bt = (t: number) => (t < 25 ? 85 + 115 * Math.exp(-t / 5) : 85 + (t - 25) * 0.3)
    const scope = effectScope()
    const seen = scope.run(() => {
      const feed = useLiveChartFeed(null)
      const { option } = useRoastChartOption(feed.source, false, feed.markers)
      const seen: { t: number; readout: number | null; drawn: number | null }[] = []
      for (let t = 0; t <= 90; t++) {
        appendLiveSample(sample(t, { btC: bt(t) }))
        feed.refresh()
        const ror = option.value.series.find((s) => s.id === 's-ror')
        const newest = (ror?.data as [number, number | null][] | undefined)?.at(-1)
        seen.push({ t, readout: feed.rateOfRise.value ?? null, drawn: newest?.[1] ?? null })
      }
      return seen
    })
    scope.stop()
    if (!seen) throw new Error('no feed')
    // The chart draws in the unit shown; the readout is °C until it is formatted.
    const fahrenheit = useUnits().tempUnit.value === 'fahrenheit'
    const shown = (c: number | null) => (c !== null && fahrenheit ? rorToFahrenheit(c) : c)
    for (const { t, readout, drawn } of seen) {
      if (drawn === null) expect(readout, `${t} s`).toBeNull()
      else expect(shown(readout), `${t} s`).toBeCloseTo(drawn, 6)
    }
    // Blank through the fall, where the RoR is steeply negative, and shown once the rise settles.
    expect(seen.filter((s) => s.t <= 30).every((s) => s.readout === null)).toBe(true)
    expect(seen.at(-1)?.readout).toBeCloseTo(18, 0)
  })

  it('reads the rate of rise over the snapshot, none before three points', () => {
    const scope = effectScope()
    scope.run(() => {
      const feed = useLiveChartFeed(null)
      appendLiveSample(sample(0))
      appendLiveSample(sample(1))
      feed.refresh()
      expect(feed.rateOfRise.value).toBeNull()
      // A steady 6 °C a minute, read once the snapshot has it.
      vi.useFakeTimers()
      for (let t = 2; t <= 400; t++) appendLiveSample(sample(t))
      expect(feed.rateOfRise.value).toBeNull()
      vi.advanceTimersByTime(900)
      expect(feed.rateOfRise.value).toBeCloseTo(6, 1)
    })
    scope.stop()
  })
})
