// Whether the sign-in screen may give way to the shell, and whether a roast is being recorded.
// One state per page, never stored: every launch starts signed out and idle.
import { computed, ref } from 'vue'
import type { ComputedRef } from 'vue'
import { registerStoreReset } from '../base/storeResets'

export type AppMode = 'auth' | 'app'
export type LiveState = 'idle' | 'active'

const appMode = ref<AppMode>('auth')
const liveState = ref<LiveState>('idle')

registerStoreReset(() => {
  appMode.value = 'auth'
  liveState.value = 'idle'
})

export interface AppModeStore {
  appMode: ComputedRef<AppMode>
  liveState: ComputedRef<LiveState>
  setAppMode: (mode: AppMode) => void
  setLiveState: (state: LiveState) => void
  cycleAppMode: () => void
  cycleLiveState: () => void
}

const store: AppModeStore = {
  appMode: computed(() => appMode.value),
  liveState: computed(() => liveState.value),
  setAppMode(mode) {
    appMode.value = mode
  },
  setLiveState(state) {
    liveState.value = state
  },
  cycleAppMode() {
    appMode.value = appMode.value === 'auth' ? 'app' : 'auth'
  },
  cycleLiveState() {
    liveState.value = liveState.value === 'idle' ? 'active' : 'idle'
  },
}

export function useAppMode(): AppModeStore {
  return store
}
