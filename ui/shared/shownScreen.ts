// Screens the app root keeps between visits are hidden rather than unmounted: their work "when
// shown" runs on each visit, and while hidden they neither draw nor ask for data.
import {
  getCurrentInstance,
  nextTick,
  onActivated,
  onBeforeUnmount,
  onDeactivated,
  onMounted,
} from 'vue'
import type { Ref } from 'vue'
import { afterPaint } from './afterPaint'

/**
 * `shown` when the component is mounted and each time a kept screen is shown again; `hidden` when
 * it is hidden or unmounted. Also right in a component that is never kept.
 */
export function whileShown(shown: () => void, hidden?: () => void): void {
  let on = false
  const show = () => {
    if (on) return
    on = true
    shown()
  }
  const hide = () => {
    if (!on) return
    on = false
    hidden?.()
  }
  onMounted(show)
  onActivated(show)
  onDeactivated(hide)
  onBeforeUnmount(hide)
}

/**
 * Runs the asking given to it only while the component is shown: not before it is mounted, while
 * it is kept hidden or once it is unmounted (the screen asks again as it is shown). Outside a
 * component (a store's own use), always.
 */
export function askWhileShown(): (ask: () => unknown) => void {
  if (!getCurrentInstance()) return (ask) => void ask()
  let shown = false
  whileShown(
    () => {
      shown = true
    },
    () => {
      shown = false
    },
  )
  return (ask) => {
    if (shown) void ask()
  }
}

/**
 * Pauses the component's drawing while it is hidden, from the end of the render that hides it (a
 * dialog closed on leaving still closes); what changed meanwhile is drawn as it is shown again,
 * before that frame is painted. Its watchers run on: the stores started from its setup hold theirs
 * there too.
 */
function pausedWhileHidden(): void {
  const instance = getCurrentInstance()
  if (!instance) return
  let hidden = false
  onDeactivated(() => {
    hidden = true
    void nextTick(() => {
      if (hidden) instance.effect.pause()
    })
  })
  onActivated(() => {
    hidden = false
    instance.effect.resume()
  })
}

/**
 * A kept screen's visits: `shown` as each begins (and at mount), `left` as it ends; between them
 * the screen is not drawn.
 */
export function keptScreen(shown: () => void, left: () => void): void {
  whileShown(shown, left)
  pausedWhileHidden()
}

/**
 * A list screen's asking on each visit, as the `shown` of `keptScreen`: a kept page is drawn first
 * and asked for again once painted. With none kept, the first visit asks as the screen is built,
 * so the answer is in as soon as the screen is drawn; a later one asks at once.
 */
export function askOnVisits(kept: () => boolean, ask: () => void): () => void {
  let building = !kept()
  if (building) ask()
  return () => {
    if (building) building = false
    else if (kept()) afterPaint(ask)
    else ask()
  }
}

/**
 * Filters that live only while the screen is shown, back to `start` as a visit ends; a new record
 * only when one differs, so that a screen left unfiltered is not drawn again.
 */
export function resetFilters<T extends object>(filters: Ref<T>, start: T): void {
  const now = filters.value as Record<string, unknown>
  if (Object.entries(start).some(([key, value]) => now[key] !== value)) filters.value = { ...start }
}
