// The eight destinations of the rail and the native View menu, and the active one, kept across
// launches in the setting "nav.destination".
import { computed, ref } from 'vue'
import type { ComputedRef } from 'vue'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

export const DESTINATIONS = [
  'live',
  'schedule',
  'roasts',
  'inventory',
  'green-beans',
  'profiles',
  'cuppings',
  'buy-green',
] as const

export type Destination = (typeof DESTINATIONS)[number]

export interface NavItem {
  readonly id: Destination
  /** A Material Design Icons name. */
  readonly icon: string
  /** Catalogue key of the rail label. */
  readonly labelKey: string
}

export const NAV_ITEMS: readonly NavItem[] = [
  { id: 'live', icon: 'mdi-record', labelKey: 'nav.liveRoast' },
  { id: 'schedule', icon: 'mdi-calendar-clock-outline', labelKey: 'nav.schedule' },
  { id: 'roasts', icon: 'mdi-fire', labelKey: 'nav.roasts' },
  { id: 'inventory', icon: 'mdi-warehouse', labelKey: 'nav.inventory' },
  { id: 'green-beans', icon: 'mdi-sack-outline', labelKey: 'nav.greenBeans' },
  { id: 'profiles', icon: 'mdi-chart-bell-curve', labelKey: 'nav.coffeeProfiles' },
  { id: 'cuppings', icon: 'mdi-coffee-outline', labelKey: 'nav.cuppings' },
  { id: 'buy-green', icon: 'mdi-cart-outline', labelKey: 'nav.buyGreen' },
]

const SETTING = 'nav.destination'

export function isDestination(value: string): value is Destination {
  return (DESTINATIONS as readonly string[]).includes(value)
}

const active = ref<Destination>('live')
let loaded = false

registerStoreReset(() => {
  active.value = 'live'
  loaded = false
})

// Read at the first use only: later changes of the setting by other means wait for a relaunch.
function loadOnce(): void {
  if (loaded) return
  loaded = true
  const stored = useSettings().get(SETTING)
  if (stored !== null && isDestination(stored)) active.value = stored
}

export interface NavigationStore {
  active: ComputedRef<Destination>
  /** Switches at once; resolves when the choice has been stored. The id is not checked. */
  navigate: (id: Destination) => Promise<void>
}

const store: NavigationStore = {
  active: computed(() => active.value),
  async navigate(id) {
    active.value = id
    await useSettings().set(SETTING, id)
  },
}

export function useNavigation(): NavigationStore {
  loadOnce()
  return store
}
