import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { effectScope, nextTick, ref } from 'vue'
import { askPageAhead, KEPT_SCREENS, loadKeptAhead } from './views'
import type { Destination } from '../shared/useNavigation'

const asked = vi.hoisted(() => ({ roasts: vi.fn(), cuppings: vi.fn() }))
vi.mock('../roasts/useRoastsPage', () => ({ askAhead: asked.roasts }))
vi.mock('../cuppings/useCuppingsPage', () => ({ askAhead: asked.cuppings }))

describe('kept screens loaded ahead', () => {
  beforeEach(() => {
    vi.useFakeTimers()
    vi.stubGlobal('requestAnimationFrame', (frame: () => void) => setTimeout(frame, 16))
  })
  afterEach(() => {
    vi.useRealTimers()
    vi.unstubAllGlobals()
  })

  // Steps through a root's life: `close` ends the root, as a closed page does.
  async function run(steps: (inApp: { value: boolean }, close: () => void) => Promise<void>) {
    const loaded: Destination[] = []
    const inApp = ref(false)
    const scope = effectScope()
    scope.run(() => {
      loadKeptAhead(inApp, (d) => {
        loaded.push(d)
        return Promise.resolve()
      })
    })
    await steps(inApp, () => {
      scope.stop()
    })
    return loaded
  }

  it('loads nothing on the sign-in screen, then each kept screen once after the shell settles', async () => {
    const loaded = await run(async (inApp) => {
      await vi.advanceTimersByTimeAsync(10_000)
      expect(inApp.value).toBe(false)
      inApp.value = true
      await nextTick()
      await vi.advanceTimersByTimeAsync(1_000)
      expect(inApp.value).toBe(true)
    })
    expect(loaded).toEqual([])
    await vi.advanceTimersByTimeAsync(2_000)
    expect(loaded).toEqual([...KEPT_SCREENS])
  })

  it('a return to sign-in and back loads nothing again; a closed page stops loading', async () => {
    const again = await run(async (inApp) => {
      inApp.value = true
      await nextTick()
      await vi.advanceTimersByTimeAsync(3_000)
      inApp.value = false
      await nextTick()
      inApp.value = true
      await nextTick()
      await vi.advanceTimersByTimeAsync(3_000)
    })
    expect(again).toEqual([...KEPT_SCREENS])

    const stopped = await run(async (inApp, close) => {
      inApp.value = true
      await nextTick()
      await vi.advanceTimersByTimeAsync(1_500 + 16)
      close()
      await vi.advanceTimersByTimeAsync(3_000)
    })
    expect(stopped.length).toBe(1)
  })

  it('a root that ends before the delay or midway loads no more and asks for no frame', async () => {
    for (const endAt of [1_000, 1_500 + 16]) {
      const frames = vi.fn((frame: () => void) => {
        setTimeout(frame, 16)
      })
      vi.stubGlobal('requestAnimationFrame', frames)
      const loaded: Destination[] = []
      const scope = effectScope()
      scope.run(() => {
        loadKeptAhead(ref(true), (d) => {
          loaded.push(d)
          return Promise.resolve()
        })
      })
      await vi.advanceTimersByTimeAsync(endAt)
      const before = { loaded: loaded.length, frames: frames.mock.calls.length }
      scope.stop()
      await vi.advanceTimersByTimeAsync(5_000)
      expect({ loaded: loaded.length, frames: frames.mock.calls.length }).toEqual(before)
    }
  })
})

describe('a first page asked ahead', () => {
  afterEach(() => {
    vi.restoreAllMocks()
  })

  it('is asked of the screens that keep one; a failure is logged, never thrown', async () => {
    asked.roasts.mockResolvedValue(undefined)
    asked.cuppings.mockRejectedValue(new Error('no such module'))
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined)
    for (const destination of KEPT_SCREENS) await askPageAhead(destination)
    await askPageAhead('live')
    expect([asked.roasts.mock.calls.length, asked.cuppings.mock.calls.length]).toEqual([1, 1])
    expect(logged).toHaveBeenCalledOnce()
  })
})
