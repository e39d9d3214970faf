import { flushPromises } from '@vue/test-utils'
import { afterAll, afterEach, describe, expect, it, vi } from 'vitest'
import { defineComponent } from 'vue'
import type { TelemetrySample } from '../bridge'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import { appendLiveSample } from './liveSamples'
import type { LiveSample } from './liveSamples'
import RoastView_Classic from './RoastView_Classic.vue'
import RoastChart from '../charts/RoastChart.vue'
import CockpitEvents from './CockpitEvents.vue'
import CockpitReadouts from './CockpitReadouts.vue'
import type { RoastChartOption } from '../charts/roastChartOption'
import { setLocale } from '../i18n/i18n'
import { useChartExport } from '../charts/useChartExport'
import { useRoastSession } from './useRoastSession'

// The chart library draws on a canvas, which the test page lacks; the stand-in renders the image
// as the background it was asked for.
vi.mock('../charts/RoastChart.vue', () => ({
  default: defineComponent({
    props: { option: { type: Object, required: true } },
    setup(_, { expose }) {
      expose({ toDataURL: (background: string) => `data:image/png;background=${background}` })
      return () => null
    },
  }),
}))

function sample(elapsedSeconds: number, change: Partial<LiveSample> = {}): LiveSample {
  return {
    timestampMs: 1_000_000 + elapsedSeconds * 1000,
    elapsedSeconds,
    btC: 180,
    etC: 220,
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

const MACHINES = JSON.stringify([
  { uuid: 'm-1', name: 'Roaster 15', make: 'Acme', model: 'R15', archived_at: null },
])

async function openCockpit(mirror: Record<string, string> = {}) {
  const stored = { 'connection.mode': 'offline', machines: MACHINES, ...mirror }
  const page = await mountWithPage(RoastView_Classic, {
    mirror: stored,
    shell: { settings: stored, commands: { hardware_status: () => ({ active: false }) } },
  })
  return page
}

function eventButton(type: string): HTMLButtonElement {
  return $(`[data-event="${type}"]`) as HTMLButtonElement
}

afterEach(() => {
  unmountAll()
})

describe('event buttons', () => {
  it('with auto-detection on: unrecorded ones disabled, recorded ones inert, a recorded DROP reweighs', async () => {
    const { wrapper } = await openCockpit({ 'autoDetect.enabled': 'true' })
    const session = useRoastSession()
    expect(eventButton('charge').disabled).toBe(true)

    appendLiveSample(sample(100))
    session.recordEvent('charge')
    session.recordEvent('dryEnd')
    await flushPromises()
    expect(
      ['charge', 'dryEnd', 'firstCrackStart', 'drop'].map((t) => eventButton(t).disabled),
    ).toEqual([false, false, true, true])
    const recorded = session.events.value
    eventButton('charge').click()
    eventButton('dryEnd').click()
    await flushPromises()
    expect(session.events.value).toBe(recorded)
    expect(session.status.value).toBe('roasting')

    session.recordEvent('firstCrackStart')
    session.recordEvent('drop')
    await flushPromises()
    eventButton('drop').click()
    expect(wrapper.emitted('reweigh')).toHaveLength(1)
    expect(eventButton('drop').title).toBe('')
    expect(eventButton('drop').querySelector('[title="Weigh in / correct yield"]')).not.toBeNull()
  })

  it('with auto-detection off: CHARGE is played by hand, then the pending event is live', async () => {
    await openCockpit({ 'autoDetect.enabled': 'false' })
    const session = useRoastSession()
    appendLiveSample(sample(100))
    await flushPromises()
    expect(eventButton('dryEnd').disabled).toBe(true)
    expect(eventButton('charge').textContent).toContain('Live')

    eventButton('charge').click()
    await flushPromises()
    expect(session.status.value).toBe('roasting')
    expect(eventButton('charge').textContent).toContain('0:00')
    expect(eventButton('dryEnd').disabled).toBe(false)
    expect(eventButton('dryEnd').textContent).toContain('Live')
    expect(eventButton('firstCrackStart').textContent).toContain('—')

    eventButton('firstCrackStart').click()
    eventButton('dryEnd').click()
    await flushPromises()
    expect(session.events.value.map((e) => e.type)).toEqual(['charge', 'firstCrackStart', 'dryEnd'])
    // First crack shows the development time so far.
    expect(
      eventButton('firstCrackStart').querySelector('[title="Development"]')?.textContent,
    ).toMatch(/^\s*\+0:00\s*$/)
  })
})

describe('control sliders', () => {
  it('follow the machine where it reports a value; elsewhere typing records a setpoint', async () => {
    await openCockpit({ 'autoDetect.enabled': 'false' })
    const session = useRoastSession()
    appendLiveSample(sample(100, { gasPct: 55.4 }))
    session.recordEvent('charge')
    await flushPromises()

    const gas = $('[data-test="gas-input"]') as HTMLInputElement
    expect(gas.readOnly).toBe(true)
    expect(gas.value).toBe('55')
    expect($('[data-lane="gas"] .v-slider').className).toContain('v-input--readonly')

    const type = async (lane: string, text: string) => {
      const input = $(`[data-test="${lane}-input"]`) as HTMLInputElement
      input.value = text
      input.dispatchEvent(new Event('change'))
      await flushPromises()
    }
    await type('fan', '62.6')
    await type('drum', '300')
    expect(session.manualControls).toMatchObject({ fan: 63, drum: 120 })
    await type('fan', 'x')
    expect(session.manualControls.fan).toBe(0)
    expect(session.setpoints.value.at(-1)).toMatchObject({ fan: 0, drum: 120 })
    expect($('[data-test="fan-readout"]').textContent).toContain('0')
  })
})

describe('readouts', () => {
  it('show the extra sensors of the hardware channels, the last channel of a metric winning', async () => {
    const { shell } = await openCockpit()
    const channels = [
      { metric: 'exhaust', value: 170, unit: 'C' },
      { metric: 'exhaust', value: 350.04, unit: 'F' },
      { metric: 'humidity', value: 40, unit: 'C' },
    ] as TelemetrySample[]
    shell?.emit('hardware:samples', channels)
    await flushPromises()
    const lines = [...document.querySelectorAll('[data-test="sensors"] [data-metric]')].map((el) =>
      el.textContent.replace(/\s+/g, ' ').trim(),
    )
    expect(lines).toEqual(['Exhaust350.0°F', 'Humidity40.0%'])
  })

  it('show temperatures in the user’s unit and “—” without a reading', async () => {
    await openCockpit({ 'units.temperature': 'fahrenheit' })
    expect($('[data-test="bt-readout"]').textContent.trim()).toBe('—°F')
    appendLiveSample(sample(1, { btC: 100, etC: Number.NaN }))
    await flushPromises()
    expect($('[data-test="bt-readout"]').textContent.trim()).toBe('212°F')
    expect($('[data-test="et-readout"]').textContent.trim()).toBe('—°F')
  })
})

describe('readouts at a readable rate', () => {
  it('take the device’s values and the phases at most every 250 ms, ending on the newest; a hand-set control shows at once', async () => {
    const { shell } = await openCockpit({
      'autoDetect.enabled': 'false',
      'units.temperature': 'celsius',
    })
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] })
    const text = (test: string) => $(`[data-test="${test}"]`).textContent.replace(/\s+/g, '')
    const shown = () => ({
      bt: text('bt-readout'),
      et: text('et-readout'),
      gas: text('gas-readout'),
      gasInput: ($('[data-test="gas-input"]') as HTMLInputElement).value,
      sensors: document.querySelector('[data-test="sensors"]')?.textContent.replace(/\s+/g, ''),
      phases: document.querySelector('.phase-track')?.textContent.replace(/\s+/g, ''),
    })
    // A 20 Hz device: one sample and its channels every 50 ms (a second apart on the roast's
    // clock, so that the phases' times move too).
    const read = async (k: number) => {
      appendLiveSample(sample(k, { btC: 100 + k, etC: 200 + k, gasPct: 10 + k }))
      shell?.emit('hardware:samples', [{ metric: 'exhaust', value: 150 + k, unit: 'C' }])
      await flushPromises()
    }
    try {
      await read(0)
      useRoastSession().recordEvent('charge')
      await flushPromises()
      const first = shown()
      expect(first).toEqual({
        bt: '100°C',
        et: '200°C',
        gas: '10%',
        gasInput: '10',
        sensors: 'SensorsExhaust150.0°C',
        // CHARGE this very second: no time in any phase yet
        phases: '',
      })
      for (let k = 1; k <= 4; k++) {
        vi.advanceTimersByTime(50)
        await read(k)
        expect(shown()).toEqual(first)
      }
      // The fan is not reported: typing it is no reading and shows before the next refresh.
      const fan = $('[data-test="fan-input"]') as HTMLInputElement
      fan.value = '40'
      fan.dispatchEvent(new Event('change'))
      await flushPromises()
      expect(text('fan-readout')).toBe('40%')

      vi.advanceTimersByTime(50)
      await flushPromises()
      expect(shown()).toEqual({
        bt: '104°C',
        et: '204°C',
        gas: '14%',
        gasInput: '14',
        sensors: 'SensorsExhaust154.0°C',
        phases: '100%·0:04',
      })
    } finally {
      vi.useRealTimers()
    }
  })
})

// A component's redraws from now on: Vue calls its render function once for each.
function countRenders(found: { vm: { $: unknown } }): { count: number } {
  const instance = found.vm.$ as { render: (...args: unknown[]) => unknown }
  const renders = { count: 0 }
  const render = instance.render
  instance.render = function (this: unknown, ...args: unknown[]) {
    renders.count++
    return render.apply(this, args)
  }
  return renders
}

describe('development time', () => {
  it('redraws the event buttons once a second on the roast’s clock, not with every sample', async () => {
    const { wrapper } = await openCockpit({ 'autoDetect.enabled': 'false' })
    const session = useRoastSession()
    appendLiveSample(sample(0))
    session.recordEvent('charge')
    appendLiveSample(sample(480))
    session.recordEvent('firstCrackStart')
    await flushPromises()
    const renders = countRenders(wrapper.findComponent(CockpitEvents))
    const development = () =>
      eventButton('firstCrackStart').querySelector('[title="Development"]')?.textContent.trim()
    // A 20 Hz device: 2 s of samples 50 ms apart.
    for (let k = 1; k <= 40; k++) {
      appendLiveSample(sample(480 + k * 0.05))
      await flushPromises()
    }
    expect(development()).toBe('+0:02')
    expect(renders.count).toBeLessThanOrEqual(2)
  })
})

describe('readouts redraw', () => {
  it('once per refresh at 20 Hz, not once for each of the feed’s values, channels and RoR', async () => {
    const { wrapper, shell } = await openCockpit({
      'autoDetect.enabled': 'false',
      'units.temperature': 'celsius',
    })
    appendLiveSample(sample(0))
    useRoastSession().recordEvent('charge')
    await flushPromises()
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] })
    try {
      const renders = countRenders(wrapper.findComponent(CockpitReadouts))
      // Two seconds of a 20 Hz device on its own clock: every timer runs as a task of its own, as
      // in the page, so that each refresh is drawn apart.
      for (let k = 1; k <= 40; k++) {
        await vi.advanceTimersByTimeAsync(50)
        appendLiveSample(sample(k * 0.05, { btC: 180 + k }))
        shell?.emit('hardware:samples', [{ metric: 'exhaust', value: 150 + k, unit: 'C' }])
        await flushPromises()
      }
      await vi.advanceTimersByTimeAsync(1000)
      expect($('[data-test="bt-readout"]').textContent.trim()).toBe('220°C')
      // Four refreshes a second while samples come, and the clock's three turns of a second.
      expect(renders.count).toBeLessThanOrEqual(2 * 4 + 3)
    } finally {
      vi.useRealTimers()
    }
  })
})

describe("cockpit texts in the page's language", () => {
  afterAll(() => setLocale('en-GB'))

  it.each([
    ['en-GB', '60rpm', ['CHARGE', 'FC · 8:00']],
    ['de-DE', '60U/min', ['EINFÜLLEN', '1. CRACK · 8:00']],
    ['ja-JP', '60rpm', ['投入', '1ハゼ · 8:00']],
  ] as const)('%s: the drum speed and the chart events', async (locale, drum, marks) => {
    const { wrapper } = await openCockpit({ 'autoDetect.enabled': 'false' })
    await setLocale(locale)
    const session = useRoastSession()
    appendLiveSample(sample(0, { drumRpm: 60 }))
    session.recordEvent('charge')
    appendLiveSample(sample(480, { drumRpm: 60 }))
    session.recordEvent('firstCrackStart')
    await flushPromises()
    expect($('[data-test="drum-readout"]').textContent.replace(/\s+/g, '')).toBe(drum)
    const option = wrapper.findComponent(RoastChart).props('option') as RoastChartOption
    const markers = option.series.find((s) => s.id === 's-markers')?.markLine as {
      data: { label: { formatter: string } }[]
    }
    expect(markers.data.map((m) => m.label.formatter)).toEqual(marks)
  })
})

describe('chart export', () => {
  it.each([
    ['light', '#ffffff'],
    ['dark', '#121212'],
  ])(
    'gives the chart on the %s background while the cockpit is open',
    async (theme, background) => {
      const { wrapper } = await openCockpit({ 'theme.mode': theme })
      expect(useChartExport().capture()).toBe(`data:image/png;background=${background}`)
      wrapper.unmount()
      expect(useChartExport().capture()).toBeNull()
    },
  )
})

describe('batch list', () => {
  function listed(): string[] {
    return [...document.querySelectorAll('[data-test="cockpit-rows"] [data-num]')].map(
      (el) => (el as HTMLElement).dataset.num ?? '',
    )
  }

  function exampleLabel(): string | null {
    return document.querySelector('[data-test="cockpit-example"]')?.textContent.trim() ?? null
  }

  it('shows the example day, marked as one, while the schedule is empty and no roast runs', async () => {
    await openCockpit()
    expect(listed()).toEqual(['3', '1', '2'])
    expect(exampleLabel()).toBe('Example schedule')
  })

  it.each([
    { name: 'charged without a batch', drop: false },
    { name: 'dropped without a batch', drop: true },
  ])('lists no example batch beside a roast $name', async (c) => {
    const session = useRoastSession()
    await openCockpit()
    appendLiveSample(sample(5))
    session.recordEvent('charge')
    if (c.drop) {
      appendLiveSample(sample(400))
      session.recordEvent('drop')
    }
    await flushPromises()
    expect(session.status.value).toBe(c.drop ? 'completed' : 'roasting')
    expect(listed()).toEqual([])
    expect(exampleLabel()).toBeNull()
  })
})

describe('session reactions', () => {
  it('a roast charged without a batch takes the first machine and records the manual setpoint', async () => {
    const session = useRoastSession()
    await openCockpit()
    appendLiveSample(sample(5))
    session.manualControls.gas = 45
    session.recordEvent('charge')
    await flushPromises()
    expect(session.context.value).toMatchObject({
      machineName: 'Roaster 15',
      operatorName: null,
      profileName: null,
      scheduleId: null,
    })
    expect(session.setpoints.value).toEqual([{ t: 0, gas: 45, fan: 0, drum: 0 }])
  })
})
