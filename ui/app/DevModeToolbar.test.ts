import { afterEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { liveSamples } from '../live/liveSamples'
import { useUiSimulator } from '../live/useUiSimulator'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import { resetStores } from '../testing/storeResets'
import DevModeToolbar from './DevModeToolbar.vue'

afterEach(() => {
  resetStores()
  unmountAll()
  vi.useRealTimers()
})

describe('the simulator controls', () => {
  it('start, speed, pause and stop drive the simulator, each offered only where it applies', async () => {
    vi.useFakeTimers()
    const { wrapper } = await mountWithPage(DevModeToolbar, { shell: false })
    const sim = useUiSimulator()
    const button = (name: string) => wrapper.get(`[data-test=sim-${name}]`)
    const disabled = () =>
      ['start', 'pause', 'stop'].filter((n) => button(n).attributes('disabled') !== undefined)
    expect(disabled()).toEqual(['pause', 'stop'])
    expect(button('start').attributes('aria-label')).toBe('Start')

    await wrapper.findAll('[data-test=sim-speed] button')[2].trigger('click')
    expect(sim.speedMultiplier.value).toBe(4)
    await button('start').trigger('click')
    vi.advanceTimersByTime(1000)
    expect(liveSamples.value).toHaveLength(4)
    await nextTick()
    expect(disabled()).toEqual(['start'])

    await button('pause').trigger('click')
    expect(sim.isPaused.value).toBe(true)
    await button('stop').trigger('click')
    expect(sim.isStopped.value).toBe(true)
  })
})
