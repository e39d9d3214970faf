// Screens the app root keeps between visits are hidden rather than unmounted: their work "when
// shown" runs on each visit, and while hidden they neither draw nor ask for data.
import {
  getCurrentInstance,
  nextTick,
  onActivated,
  onBeforeUnmount,
  onDeactivated,
  onMounted,
  ref,
} from 'vue'
import type { Ref } from 'vue'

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
 * Whether the component is shown: false before it is mounted, while it is kept hidden and once it
 * is unmounted. Outside a component (a store's own use), always true. A watcher that asks for
 * data skips while hidden: the screen asks again when it is shown.
 */
export function useShown(): Readonly<Ref<boolean>> {
  const shown = ref(!getCurrentInstance())
  if (getCurrentInstance())
    whileShown(
      () => {
        shown.value = true
      },
      () => {
        shown.value = false
      },
    )
  return shown
}

/**
 * Pauses the component's drawing while it is hidden, from the end of the render that hides it (a
 * dialog closed on leaving still closes); what changed meanwhile is drawn as it is shown again,
 * before that frame is painted. Its watchers run on: the stores started from its setup hold theirs
 * there too.
 */
export function pausedWhileHidden(): void {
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
 * Filters that live only while the screen is shown, back to `start` as a visit ends; a new record
 * only when one differs, so that a screen left unfiltered is not drawn again.
 */
export function resetFilters<T extends object>(filters: Ref<T>, start: T): void {
  const now = filters.value as Record<string, unknown>
  if (Object.entries(start).some(([key, value]) => now[key] !== value)) filters.value = { ...start }
}
