// The header texts and the view of each destination. A destination whose screen is not part of
// the application yet shows the frame with an empty body.
import { defineAsyncComponent } from 'vue'
import type { Component } from 'vue'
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

/** Screens load with their first visit, so the first screen carries none of the others. */
export const VIEWS: Partial<Record<Destination, Component>> = {
  roasts: defineAsyncComponent(() => import('../roasts/RoastsView.vue')),
  profiles: defineAsyncComponent(() => import('../profiles/CoffeeProfilesView.vue')),
  schedule: defineAsyncComponent(() => import('../schedule/ScheduleView.vue')),
  inventory: defineAsyncComponent(() => import('../inventory/InventoryView.vue')),
  'green-beans': defineAsyncComponent(() => import('../inventory/GreenBeansView.vue')),
  'buy-green': defineAsyncComponent(() => import('../inventory/BuyGreenView.vue')),
  cuppings: defineAsyncComponent(() => import('../cuppings/CuppingsView.vue')),
  live: defineAsyncComponent(() => import('../live/LiveRoastWaiting.vue')),
}
