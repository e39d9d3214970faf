import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { useSettings } from '../settings/useSettings'
import { resetStores } from '../testing/storeResets'
import {
  chargeRule,
  detectEvent,
  dropRule,
  dryEndRule,
  firstCrackRule,
  useEventDetection,
} from './eventDetection'
import type { MainEvent } from './eventDetection'
import { appendLiveSample } from './liveSamples'
import type { LiveSample } from './liveSamples'
import { useAutoDetect } from './useAutoDetect'

const DEFAULTS = { dryEndC: 150, fcMinBtC: 195, fcRorWindowSec: 30, fcRorDropC: 1 }

/** Bean temperatures a second apart, or [t, bt] pairs. */
function curve(points: (number | [number, number])[]): LiveSample[] {
  return points.map((p, i) => {
    const [t, bt] = typeof p === 'number' ? [i, p] : p
    return {
      timestampMs: t * 1000,
      elapsedSeconds: t,
      btC: bt,
      etC: 220,
      rorCPerMin: 0,
      gasPct: null,
      fanPct: null,
      drumRpm: null,
      inletC: null,
      stackC: null,
      damperPct: null,
      state: 3,
    }
  })
}

// Rising 10 degrees a minute to `top` at 90 s, then flat: the RoR falls to nothing.
function crackCurve(top: number): LiveSample[] {
  return curve(Array.from({ length: 111 }, (_, t) => top - 15 + Math.min(t, 90) / 6))
}

describe('the rules', () => {
  it.each([
    { bt: [200, 200, 195, 180, 170], holds: true }, // fall 30 from an older 200
    { bt: [140, 145, 130, 120, 110], holds: false }, // falls 30, but from below 150
    { bt: [149, 150, 140, 125, 119], holds: true }, // the second-oldest may carry the 150
    { bt: [200, 200, 195, 180, 171], holds: false }, // a fall of 29
    { bt: [200, 195, 180, 170], holds: false }, // four samples
    { bt: [Number.NaN, 200, 195, 180, 170], holds: false },
  ])('charge on $bt: $holds', ({ bt, holds }) => {
    expect(chargeRule(curve(bt))).toBe(holds)
  })

  it.each([
    { bt: [149.8, 150.0], holds: true },
    { bt: [150.0, 150.2], holds: false },
    { bt: [150.0], holds: false },
  ])('dry end on $bt: $holds', ({ bt, holds }) => {
    expect(dryEndRule(curve(bt), 150)).toBe(holds)
  })

  it.each([
    { points: [200, 197, 194, 191], holds: true },
    { points: [200, 197, 194, 191.1], holds: false }, // one step of 2.9
    {
      points: [
        [0, 200],
        [1, 197],
        [1, 194],
        [2, 191],
      ],
      holds: false,
    }, // equal times
    {
      points: [
        [0, 200],
        [0.5, 198],
        [1, 196],
        [1.5, 194],
      ],
      holds: true,
    }, // -4 a second
    { points: [197, 194, 191], holds: false },
  ] as { points: (number | [number, number])[]; holds: boolean }[])(
    'drop on $points: $holds',
    ({ points, holds }) => {
      expect(dropRule(curve(points))).toBe(holds)
    },
  )

  it.each([
    { name: 'a falling RoR at 200', samples: crackCurve(200), thresholds: DEFAULTS, holds: true },
    {
      name: 'the same at 194, below the minimum',
      samples: crackCurve(194),
      thresholds: DEFAULTS,
      holds: false,
    },
    {
      name: 'at 194 with the minimum lowered',
      samples: crackCurve(194),
      thresholds: { ...DEFAULTS, fcMinBtC: 190 },
      holds: true,
    },
    {
      name: 'a drop larger than the RoR lost',
      samples: crackCurve(200),
      thresholds: { ...DEFAULTS, fcRorDropC: 20 },
      holds: false,
    },
    {
      name: 'the same fall across a lost feed: no RoR spans it',
      samples: crackCurve(200).map((s) =>
        s.elapsedSeconds > 95 ? { ...s, elapsedSeconds: s.elapsedSeconds + 10 } : s,
      ),
      thresholds: DEFAULTS,
      holds: false,
    },
    {
      name: 'a steady rise',
      samples: curve(Array.from({ length: 111 }, (_, t) => 180 + t / 6)),
      thresholds: DEFAULTS,
      holds: false,
    },
    {
      name: 'one sample in the window',
      samples: curve([
        [0, 200],
        [100, 200],
      ]),
      thresholds: DEFAULTS,
      holds: false,
    },
  ])('first crack: $name', ({ samples, thresholds, holds }) => {
    expect(firstCrackRule(samples, thresholds)).toBe(holds)
  })

  it('tries only the first event not yet recorded', () => {
    // The last sample meets both the charge rule and the dry end rule.
    const samples = curve([200, 200, 180, 149, 170])
    const done = (recorded: MainEvent[]) => (t: MainEvent) => recorded.includes(t)
    expect(detectEvent(samples, done([]), DEFAULTS)).toBe('charge')
    expect(detectEvent(samples, done(['charge']), { ...DEFAULTS, dryEndC: 160 })).toBe('dryEnd')
    expect(detectEvent(samples, done(['charge', 'dryEnd']), DEFAULTS)).toBeNull()
    expect(detectEvent([], done([]), DEFAULTS)).toBeNull()
  })
})

describe('detection on the live store', () => {
  let recorded: { type: string; at: number }[]

  beforeEach(() => {
    localStorage.clear()
    resetStores()
    recorded = []
    const detection = useEventDetection()
    detection.setSession({
      events: () => recorded,
      recordEvent: (type) => recorded.push({ type, at: latest }),
    })
    detection.start()
    detection.start() // once per page
  })

  afterEach(() => {
    resetStores()
  })

  let latest = 0
  function feed(samples: LiveSample[]): void {
    for (const s of samples) {
      latest = s.elapsedSeconds
      appendLiveSample(s)
    }
  }

  // Preheat, charge, turning point, dry end at 30 s, first crack, then the beans dumped.
  const roast = curve([
    200,
    200,
    200,
    195,
    170,
    160,
    130,
    100,
    95,
    100,
    105,
    110,
    115,
    120,
    125,
    130,
    135,
    140,
    143,
    146,
    149,
    152,
    ...Array.from({ length: 80 }, (_, i) => 152 + Math.min(i, 50) * 0.9),
    ...[190, 180, 170, 160],
  ])

  it('marks the four events in one task, each at the sample that met its rule', () => {
    feed(roast)
    expect(recorded).toEqual([
      { type: 'charge', at: 4 },
      { type: 'dryEnd', at: 21 },
      { type: 'firstCrackStart', at: 74 }, // past 195, as the rise levels off
      { type: 'drop', at: 104 },
    ])
  })

  it('records nothing while switched off; on again, a charge-like fall on an idle session is CHARGE', async () => {
    await useAutoDetect().setEnabled(false)
    feed(roast)
    expect(recorded).toEqual([])
    await useAutoDetect().setEnabled(true)
    feed(
      curve([
        [200, 200],
        [201, 200],
        [202, 195],
        [203, 180],
        [204, 170],
      ]),
    )
    expect(recorded).toEqual([{ type: 'charge', at: 204 }])
  })

  it('reads the thresholds as they are set', () => {
    void useSettings().set('autodetect.dryEndC', '120')
    feed(roast.slice(0, 16))
    expect(recorded.map((e) => [e.type, e.at])).toEqual([
      ['charge', 4],
      ['dryEnd', 13],
    ])
  })
})
