import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { defineComponent } from 'vue'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import { appendLiveSample, setLiveConnection } from './liveSamples'
import type { LiveSample } from './liveSamples'
import RoastView_Classic from './RoastView_Classic.vue'
import { feedSilence } from './useFeedWatch'
import { useRoastSession } from './useRoastSession'
import { useUiSimulator } from './useUiSimulator'

vi.mock('../charts/RoastChart.vue', () => ({
  default: defineComponent({
    props: { option: { type: Object, required: true } },
    setup: () => () => null,
  }),
}))

describe('feedSilence', () => {
  it.each([
    ['nothing awaited', null, 1, 50_000, { stale: false, ageSeconds: null }],
    ['a reading just in', 10_000, 1, 10_000, { stale: false, ageSeconds: 0 }],
    ['just under three intervals', 10_000, 1, 12_999, { stale: false, ageSeconds: 2 }],
    ['three intervals', 10_000, 1, 13_000, { stale: true, ageSeconds: 3 }],
    [
      'three slow intervals of 2 s: not yet at 5.9 s',
      10_000,
      2,
      15_900,
      { stale: false, ageSeconds: 5 },
    ],
    ['fast reads: never under a second', 10_000, 0.25, 10_900, { stale: false, ageSeconds: 0 }],
    ['fast reads after a second', 10_000, 0.25, 11_000, { stale: true, ageSeconds: 1 }],
  ])('%s', (_, arrived, interval, now, expected) => {
    expect(feedSilence(arrived, interval, now)).toEqual(expected)
  })
})

const PROFILE = { id: 'p-7', name: 'Probat TC4', connector: 'serial' }

function sample(elapsedSeconds: number, state = 3): LiveSample {
  return {
    timestampMs: 1_700_000_000_000 + elapsedSeconds * 1000,
    elapsedSeconds,
    btC: 145,
    etC: 210,
    rorCPerMin: 0,
    gasPct: null,
    fanPct: null,
    drumRpm: null,
    inletC: null,
    stackC: null,
    damperPct: null,
    state,
  }
}

/** One reading a second from `from` to `to`, the page clock following. */
function feed(from: number, to: number, state = 3): void {
  for (let t = from; t <= to; t++) {
    appendLiveSample(sample(t, state))
    vi.advanceTimersByTime(1000)
  }
}

async function openCockpit() {
  vi.useFakeTimers({ now: 1_700_000_000_000, toFake: ['setInterval', 'clearInterval', 'Date'] })
  const stored = {
    'connection.mode': 'offline',
    'hardware.profiles': JSON.stringify([PROFILE]),
    'hardware.activeProfileId': PROFILE.id,
  }
  await mountWithPage(RoastView_Classic, {
    mirror: stored,
    shell: { settings: stored, commands: { hardware_status: () => ({ active: false }) } },
  })
}

const $ = (selector: string) => document.querySelector<HTMLElement>(selector)
const text = (selector: string) => $(selector)?.textContent.trim()

function view() {
  return {
    banner: $('[data-test=feed-lost]')
      ? `${text('[data-test=feed-lost-title]')} · ${text('[data-test=feed-lost-age]')}`
      : null,
    stale: $('[data-test=temperature-readouts]')?.hasAttribute('data-stale'),
    clock: text('[data-test=session-clock]'),
  }
}

async function after(ms: number) {
  vi.advanceTimersByTime(ms)
  await flushPromises()
  return view()
}

afterEach(() => {
  unmountAll()
  vi.useRealTimers()
})

describe('a silent feed in the cockpit', () => {
  it('is marked after three read intervals, with the clock running on, and clears with the next reading', async () => {
    await openCockpit()
    feed(0, 10)
    useRoastSession().recordEvent('charge')
    feed(11, 57)
    await flushPromises()
    expect(view()).toEqual({ banner: null, stale: false, clock: '00:47' })

    // The last reading arrived a second ago (the feed helper's step): two more make three.
    expect(await after(1900)).toMatchObject({ banner: null, stale: false })
    expect(await after(100)).toEqual({
      banner: 'No readings from Probat TC4 · Last reading 3 s ago',
      stale: true,
      clock: '00:49',
    })
    expect($('[data-test=feed-lost-title]')?.getAttribute('role')).toBe('alert')
    expect(text('[data-test=stale-age]')).toBe('Last reading 3 s ago')
    expect(await after(18_000)).toMatchObject({ stale: true, clock: '01:07' })
    expect(view().banner).toContain('Last reading 21 s ago')

    // Back 31 s after the last reading, on the source's clock too.
    vi.advanceTimersByTime(10_000)
    appendLiveSample(sample(88))
    await flushPromises()
    expect(view()).toEqual({ banner: null, stale: false, clock: '01:18' })
  })

  it('says nothing while the simulator is paused; names a USB board by its port', async () => {
    await openCockpit()
    const simulator = useUiSimulator()
    simulator.start()
    vi.advanceTimersByTime(1000)
    simulator.pause()
    expect(await after(10_000)).toMatchObject({ banner: null, stale: false })
    simulator.stop()

    appendLiveSample(sample(0, 0))
    expect((await after(3000)).banner).toContain('No readings from the roaster')
    setLiveConnection('connected', '/dev/ttyUSB0')
    expect((await after(250)).banner).toContain('No readings from /dev/ttyUSB0')
  })
})
