import { beforeEach, describe, expect, it, vi } from 'vitest'

let useAppMode: typeof import('./useAppMode').useAppMode

beforeEach(async () => {
  vi.resetModules()
  ;({ useAppMode } = await import('./useAppMode'))
})

describe('useAppMode', () => {
  it('starts signed out and idle, and every caller shares one state', () => {
    const first = useAppMode()
    const second = useAppMode()
    expect([first.appMode.value, first.liveState.value]).toEqual(['auth', 'idle'])

    first.setAppMode('app')
    first.setLiveState('active')

    expect([second.appMode.value, second.liveState.value]).toEqual(['app', 'active'])
  })

  it('cycles each value between its two states', () => {
    const store = useAppMode()
    const seen: string[] = []
    for (let i = 0; i < 3; i++) {
      store.cycleAppMode()
      store.cycleLiveState()
      seen.push(`${store.appMode.value}/${store.liveState.value}`)
    }
    expect(seen).toEqual(['app/active', 'auth/idle', 'app/active'])
  })

  it('stores nothing, so a new page starts over', async () => {
    useAppMode().setAppMode('app')
    expect(localStorage.length).toBe(0)

    vi.resetModules()
    const reloaded = await import('./useAppMode')
    expect(reloaded.useAppMode().appMode.value).toBe('auth')
  })
})
