// The colour-scheme choice ("theme.mode") and the platform's own preference, applied to Vuetify's
// global theme by every component that uses them.
import { computed, getCurrentInstance, onMounted, ref, watch } from 'vue'
import type { ComputedRef } from 'vue'
import { useTheme } from 'vuetify'
import { DARK_THEME, LIGHT_THEME } from '../plugins/vuetify'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

export const THEME_MODES = ['auto', 'light', 'dark'] as const
export type ThemeMode = (typeof THEME_MODES)[number]

const SETTING = 'theme.mode'

export function isThemeMode(value: string): value is ThemeMode {
  return (THEME_MODES as readonly string[]).includes(value)
}

function colourSchemeQuery(): MediaQueryList | null {
  return typeof window.matchMedia === 'function'
    ? window.matchMedia('(prefers-color-scheme: dark)')
    : null
}

let query = colourSchemeQuery()

const mode = ref<ThemeMode>('auto')
// Without the media-query facility the app stays in its dark default.
const systemDark = ref(query?.matches ?? true)
const isDark = computed(() => (mode.value === 'auto' ? systemDark.value : mode.value === 'dark'))
const modeView = computed(() => mode.value)

let loaded = false
let subscribed = false

registerStoreReset(() => {
  query = colourSchemeQuery()
  mode.value = 'auto'
  systemDark.value = query?.matches ?? true
  loaded = false
  subscribed = false
})

function loadOnce(): void {
  if (loaded) return
  loaded = true
  const stored = useSettings().get(SETTING)
  if (stored !== null && isThemeMode(stored)) mode.value = stored
}

// Made once per page and kept for its whole life.
function subscribeOnce(): void {
  if (subscribed || !query) return
  subscribed = true
  const follow = (event: MediaQueryListEvent) => {
    systemDark.value = event.matches
  }
  if (typeof query.addEventListener === 'function') query.addEventListener('change', follow)
  // Older web views know only the listener form.
  // eslint-disable-next-line @typescript-eslint/no-deprecated
  else query.addListener(follow)
}

/**
 * The theme the page starts in, for Vuetify's creation: the first render is then already in it,
 * and the switch on mount changes nothing (a switch re-renders the whole page before its first
 * paint).
 */
export function startTheme(): string {
  loadOnce()
  return isDark.value ? DARK_THEME : LIGHT_THEME
}

export interface ThemeModeStore {
  mode: ComputedRef<ThemeMode>
  isDark: ComputedRef<boolean>
  /** Resolves once the choice is stored and applied. */
  setMode: (next: ThemeMode) => Promise<void>
}

/** Call from a component's set-up: the component then keeps Vuetify's theme in step while mounted. */
export function useThemeMode(): ThemeModeStore {
  loadOnce()
  const theme = getCurrentInstance() ? useTheme() : null
  const apply = () => {
    theme?.change(isDark.value ? DARK_THEME : LIGHT_THEME)
  }
  if (theme) {
    onMounted(() => {
      subscribeOnce()
      apply()
    })
    watch([mode, systemDark], apply)
  }
  return {
    mode: modeView,
    isDark,
    async setMode(next) {
      mode.value = next
      await useSettings().set(SETTING, next)
      apply()
    },
  }
}
