import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { resetStores } from '../testing/storeResets'
import {
  appendLiveSample,
  liveConnectionMessage,
  liveConnectionState,
  liveSamples,
} from './liveSamples'
import { simulatorSample, useUiSimulator } from './useUiSimulator'

const times = () => liveSamples.value.map((s) => s.elapsedSeconds)

beforeEach(() => {
  vi.useFakeTimers({ now: 1_700_000_000_000 })
  resetStores()
})

afterEach(() => {
  resetStores()
  vi.useRealTimers()
})

describe('the synthetic curve', () => {
  const still = () => 0.5 // no noise, no jump
  it.each([
    { e: 0, btC: 200, etC: 235, rorCPerMin: 0, gasPct: 70, fanPct: 30 },
    { e: 15, btC: 200.4, etC: 235.1, rorCPerMin: 5.3, gasPct: 68.8, fanPct: 31.3 },
    { e: 40, btC: 85.5, etC: 118, rorCPerMin: -107.6, gasPct: 66.7, fanPct: 33.3 },
    { e: 255, btC: 150.6, etC: 171, rorCPerMin: 11.2, gasPct: 48.8, fanPct: 51.3 },
    { e: 600, btC: 210.6, etC: 225.1, rorCPerMin: 6.8, gasPct: 20, fanPct: 80 },
  ])('second $e', ({ e, ...values }) => {
    expect(simulatorSample(e, 5, still)).toEqual({
      timestampMs: 5,
      elapsedSeconds: e,
      ...values,
      drumRpm: 56,
      inletC: null,
      stackC: null,
      damperPct: null,
      state: 1,
    })
  })

  it('noise and the rare jump come from the random source', () => {
    const draws = [1, 1, 0, 1] // +0.5 +0.5, a jump, of +4
    expect(simulatorSample(0, 0, () => draws.shift() ?? 0.5).btC).toBe(205)
    expect(simulatorSample(0, 0, () => 0.99).btC).toBe(201) // no jump at 0.99
  })
})

describe('useUiSimulator', () => {
  it('starts from stopped on an empty store, a sample per simulated second, connected as the simulator', () => {
    appendLiveSample(simulatorSample(99, 0, Math.random))
    const sim = useUiSimulator()
    sim.start()
    expect(liveSamples.value).toEqual([])
    expect(liveConnectionState.value).toBe('connected')
    vi.advanceTimersByTime(3000)
    expect(times()).toEqual([1, 2, 3])
    expect(sim.isRunning.value).toBe(true)
  })

  it('at speed 4 every 250 ms tick adds one sample', () => {
    const sim = useUiSimulator()
    sim.setSpeed(4)
    sim.start()
    for (let tick = 1; tick <= 8; tick++) {
      vi.advanceTimersByTime(250)
      expect(liveSamples.value).toHaveLength(tick)
    }
  })

  it('pause holds the count and start resumes from it without a jump', () => {
    const sim = useUiSimulator()
    sim.start()
    vi.advanceTimersByTime(2000)
    sim.pause()
    expect(sim.isPaused.value).toBe(true)
    vi.advanceTimersByTime(10_000)
    expect(times()).toEqual([1, 2])
    sim.start()
    vi.advanceTimersByTime(1000)
    expect(times()).toEqual([1, 2, 3])
    sim.start() // ignored while running
    vi.advanceTimersByTime(1000)
    expect(times()).toEqual([1, 2, 3, 4])
  })

  it('stop ends the timer, resets the count and reports the connection closed', () => {
    const sim = useUiSimulator()
    sim.start()
    vi.advanceTimersByTime(2000)
    sim.stop()
    vi.advanceTimersByTime(5000)
    expect(times()).toEqual([1, 2])
    expect(sim.isStopped.value).toBe(true)
    expect(sim.elapsedSeconds.value).toBe(0)
    expect([liveConnectionState.value, liveConnectionMessage.value]).toEqual([
      'disconnected',
      'Simulator stopped',
    ])
    expect(vi.getTimerCount()).toBe(0)
  })
})
