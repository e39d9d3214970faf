import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { useSettings } from '../settings/useSettings'
import { resetStores } from '../testing/storeResets'
import { appendLiveSample } from './liveSamples'
import type { LiveSample } from './liveSamples'
import {
  detectChargeStep,
  dismissChargeBanner,
  lastChargeDetection,
  showChargeBanner,
  useChargeAutoStart,
} from './useChargeAutoStart'
import type { ChargeDetection } from './useChargeAutoStart'

function curve(bt: number[]): LiveSample[] {
  return bt.map((btC, t) => ({
    timestampMs: t * 1000,
    elapsedSeconds: t,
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
  }))
}

const BASELINE = [200.5, 199.5, 200, 201, 199] // mean 200, spread 0.71
const STEP = [200, 200, 200, 200, 199, 190, 180, 172]

describe('the charge step at "normal" (25 degrees)', () => {
  it.each([
    {
      name: 'fires on 172 with the middle sample at 199',
      bt: [...BASELINE, ...STEP],
      fires: 'down',
    },
    {
      name: 'not with the middle sample at 180: the step began too early',
      bt: [...BASELINE, 200, 200, 200, 200, 180, 180, 175, 172],
      fires: null,
    },
    { name: 'not on a fall of 24', bt: [...BASELINE, ...STEP.slice(0, 7), 176], fires: null },
    {
      name: 'not from a cold roaster, whatever the step',
      bt: [120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 40],
      fires: null,
    },
    {
      name: 'an upward step fires too',
      bt: [...BASELINE, 200, 200, 200, 200, 201, 205, 215, 226],
      fires: 'up',
    },
    {
      name: 'not on an unsteady baseline (spread above 1.5)',
      bt: [197, 203, 197, 203, 200, ...STEP],
      fires: null,
    },
    { name: 'not without a full baseline', bt: [...BASELINE.slice(1), ...STEP], fires: null },
    {
      name: 'not with a missing reading in the baseline',
      bt: [Number.NaN, ...BASELINE.slice(1), ...STEP],
      fires: null,
    },
    {
      name: 'not when the newest is below 30',
      bt: [...BASELINE, 200, 200, 200, 200, 199, 100, 50, 29],
      fires: null,
    },
  ])('$name', ({ bt, fires }) => {
    const detection = detectChargeStep(curve(bt), 25)
    expect(detection?.direction ?? null).toBe(fires)
    if (detection) expect(detection.deltaC).toBeCloseTo(Math.abs(bt[bt.length - 1] - 200), 9)
  })
})

describe('useChargeAutoStart', () => {
  beforeEach(() => {
    localStorage.clear()
    resetStores()
  })
  afterEach(() => {
    resetStores()
  })

  const feed = (bt: number[]) => {
    for (const s of curve(bt)) appendLiveSample(s)
  }

  it('armed, it fires once on the step: detected, disarmed, the banner shown until dismissed', () => {
    const detector = useChargeAutoStart()
    const seen: ChargeDetection[] = []
    detector.onDetect((d) => seen.push(d))
    detector.arm()
    feed([...BASELINE, ...STEP, 160, 150])
    expect(seen).toHaveLength(1)
    expect(seen[0]).toMatchObject({ baselineBtC: 200, direction: 'down', sample: { btC: 172 } })
    expect([detector.armed.value, detector.detected.value]).toEqual([false, true])
    expect(lastChargeDetection.value).toEqual(seen[0])
    expect(showChargeBanner.value).toBe(true)
    dismissChargeBanner()
    expect(showChargeBanner.value).toBe(false)
    detector.reset()
    expect([detector.armed.value, detector.detected.value]).toEqual([false, false])
  })

  it('follows the sensitivity at every sample: "aggressive" fires on a step of 15', () => {
    const detector = useChargeAutoStart()
    detector.arm()
    feed([...BASELINE, 200, 200, 200, 200, 200])
    void useSettings().set('charge.sensitivity', 'aggressive')
    feed([195, 190, 184])
    expect(detector.detected.value).toBe(true)
  })

  it('unarmed or disarmed it watches nothing', () => {
    const detector = useChargeAutoStart()
    detector.arm()
    detector.disarm()
    feed([...BASELINE, ...STEP])
    expect(detector.detected.value).toBe(false)
    expect(lastChargeDetection.value).toBeNull()
  })

  it('switched off it does not arm; switched off while armed it stays armed until disarmed', () => {
    const detector = useChargeAutoStart()
    void useSettings().set('charge.autoStartEnabled', 'false')
    detector.arm()
    expect(detector.armed.value).toBe(false)
    void useSettings().set('charge.autoStartEnabled', 'true')
    detector.arm()
    void useSettings().set('charge.autoStartEnabled', 'false')
    expect(detector.armed.value).toBe(true)
    feed([...BASELINE, ...STEP])
    expect(detector.detected.value).toBe(true)
  })

  it('each detector has its own state; a new arming of a fired one fires again', () => {
    const first = useChargeAutoStart()
    const second = useChargeAutoStart()
    first.arm()
    feed([...BASELINE, ...STEP])
    expect([first.detected.value, second.detected.value]).toEqual([true, false])
    first.arm()
    expect([first.armed.value, first.detected.value]).toEqual([true, false])
    feed([...BASELINE, ...STEP])
    expect(first.detected.value).toBe(true)
  })
})
