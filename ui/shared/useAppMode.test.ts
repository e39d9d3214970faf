import { beforeEach, describe, expect, it } from 'vitest'
import { resetStores } from '../testing/storeResets'
import { useAppMode } from './useAppMode'

beforeEach(() => {
  resetStores()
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

  it('stores nothing, so a new page starts over', () => {
    useAppMode().setAppMode('app')
    expect(localStorage.length).toBe(0)

    resetStores()
    expect(useAppMode().appMode.value).toBe('auth')
  })
})
