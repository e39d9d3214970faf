// The header texts and the view of each destination. A destination whose screen is not part of
// the application yet shows the frame with an empty body.
import { defineAsyncComponent, getCurrentScope, onScopeDispose, watch } from 'vue'
import type { Component, Ref } from 'vue'
import type { Destination } from '../shared/useNavigation'

interface DestinationTexts {
  titleKey: string
  subtitleKey: string | null
}

const TEXTS: Record<Destination, DestinationTexts> = {
  live: { titleKey: 'nav.liveRoast', subtitleKey: null },
  schedule: { titleKey: 'schedule.title', subtitleKey: 'schedule.subtitle' },
  roasts: { titleKey: 'roasts.title', subtitleKey: 'roasts.subtitle' },
  inventory: { titleKey: 'inventory.title', subtitleKey: 'inventory.subtitle' },
  'green-beans': { titleKey: 'greenBeans.title', subtitleKey: 'greenBeans.subtitle' },
  profiles: { titleKey: 'profiles.title', subtitleKey: 'profiles.subtitle' },
  cuppings: { titleKey: 'cuppings.title', subtitleKey: 'cuppings.subtitle' },
  'buy-green': { titleKey: 'buyGreen.title', subtitleKey: 'buyGreen.subtitle' },
}

export function destinationTexts(destination: string): DestinationTexts {
  return Object.hasOwn(TEXTS, destination) ? TEXTS[destination as Destination] : TEXTS.schedule
}

type Loader = () => Promise<{ default: Component }>

const LOADERS: Partial<Record<Destination, Loader>> = {
  roasts: () => import('../roasts/RoastsView.vue'),
  profiles: () => import('../profiles/CoffeeProfilesView.vue'),
  schedule: () => import('../schedule/ScheduleView.vue'),
  inventory: () => import('../inventory/InventoryView.vue'),
  'green-beans': () => import('../inventory/GreenBeansView.vue'),
  'buy-green': () => import('../inventory/BuyGreenView.vue'),
  cuppings: () => import('../cuppings/CuppingsView.vue'),
  live: () => import('../live/LiveRoastWaiting.vue'),
}

/** Screens load with their first visit, so the first screen carries none of the others. */
export const VIEWS: Partial<Record<Destination, Component>> = Object.fromEntries(
  Object.entries(LOADERS).map(([destination, load]) => [destination, defineAsyncComponent(load)]),
)

/**
 * The list screens kept between visits: a return visit shows the screen as it was left and
 * refreshes it behind. The live screen is never kept.
 */
export const KEPT_SCREENS: ReadonlySet<Destination> = new Set([
  'schedule',
  'roasts',
  'cuppings',
  'inventory',
  'green-beans',
])

/**
 * A destination's screen with its code loaded (null for one without a screen): what is kept is the
 * screen itself, never a stand-in for one still loading.
 */
export async function loadScreen(destination: Destination): Promise<Component | null> {
  const load = LOADERS[destination]
  return load ? (await load()).default : null
}

// The list screens whose page model keeps a first page asked before the first visit.
const ASK_AHEAD: Partial<Record<Destination, () => Promise<{ askAhead: () => Promise<void> }>>> = {
  roasts: () => import('../roasts/useRoastsPage'),
  cuppings: () => import('../cuppings/useCuppingsPage'),
}

/**
 * A list screen's first page and filter choices, asked before its first visit: the visit then
 * draws its rows as it builds the screen instead of a frame or more after.
 */
export async function askPageAhead(destination: Destination): Promise<void> {
  const load = ASK_AHEAD[destination]
  if (!load) return
  try {
    await (await load()).askAhead()
  } catch (error) {
    console.error('[app] a page asked ahead failed', error)
  }
}

const KEPT_LOAD_DELAY_MS = 1500

/**
 * The kept screens' code, loaded ahead one a frame once the application shows and its first screen
 * has settled, so that a first visit builds its screen at once. The sign-in screen leads to none of
 * them yet: nothing loads while it shows.
 */
export function loadKeptAhead(
  inApp: Readonly<Ref<boolean>>,
  load: (destination: Destination) => Promise<void>,
): void {
  let started = false
  // Nothing of it outlives the root that asked: a timer or a frame after that finds no page.
  let ended = false
  let timer: ReturnType<typeof setTimeout> | undefined
  if (getCurrentScope())
    onScopeDispose(() => {
      ended = true
      clearTimeout(timer)
    })
  watch(
    inApp,
    (shown) => {
      if (!shown || started) return
      started = true
      // A function: the root may end during each wait.
      const over = () => ended
      const loadAll = async () => {
        for (const destination of KEPT_SCREENS) {
          if (over()) return
          await new Promise((painted) => requestAnimationFrame(painted))
          if (over()) return
          await load(destination)
        }
      }
      timer = setTimeout(() => void loadAll(), KEPT_LOAD_DELAY_MS)
    },
    { immediate: true },
  )
}
