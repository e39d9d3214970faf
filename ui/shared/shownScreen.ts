// Screens the app root keeps between visits stay in the document, hidden, rather than unmounted:
// showing one again then costs no new layout. Their work "when shown" runs on each visit, and while
// hidden they neither draw nor ask for data.
import {
  defineComponent,
  getCurrentInstance,
  h,
  inject,
  nextTick,
  onBeforeUnmount,
  onMounted,
  provide,
  ref,
  toRef,
  watch,
} from 'vue'
import type { InjectionKey, Ref } from 'vue'
import { afterPaint } from './afterPaint'

const KEPT_SHOWN: InjectionKey<Readonly<Ref<boolean>>> = Symbol('kept screen shown')

// Out of sight and out of the flow, but laid out and styled as it was: showing it again lays out
// and restyles nothing. Visibility and inertness are inherited, and changing either restyles every
// element of the screen: that alone made a visit twice as slow as drawing its rows afresh.
const HIDDEN = { height: '0', overflow: 'hidden' } as const

/** One kept screen in the document: shown, or hidden with what it drew kept as it was. */
export const KeptScreen = defineComponent({
  name: 'KeptScreen',
  props: { shown: { type: Boolean, required: true } },
  setup(props, { slots }) {
    provide(KEPT_SHOWN, toRef(props, 'shown'))
    // Out of reach of the keyboard, or back within it, once the visit's first frames are painted:
    // its restyling then delays no frame that shows the screen.
    const inert = ref(!props.shown)
    watch(
      () => props.shown,
      () => {
        afterPaint(() => {
          afterPaint(() => {
            inert.value = !props.shown
          })
        })
      },
    )
    return () =>
      h(
        'div',
        {
          style: props.shown ? undefined : HIDDEN,
          'aria-hidden': props.shown ? undefined : 'true',
          inert: inert.value,
        },
        slots.default?.(),
      )
  },
})

/**
 * `left` as the visit of the kept screen around the component ends: what it opened over the
 * screen must not stay over the next one. Nothing for a component of a screen that is not kept.
 */
export function onScreenLeft(left: () => void): void {
  const shown = inject(KEPT_SHOWN, null)
  if (shown)
    watch(shown, (now) => {
      if (!now) left()
    })
}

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
  const kept = inject(KEPT_SHOWN, null)
  onMounted(() => {
    if (!kept || kept.value) show()
  })
  if (kept)
    watch(kept, (now) => {
      if (now) show()
      else hide()
    })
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
  const kept = inject(KEPT_SHOWN, null)
  if (!instance || !kept) return
  watch(kept, (shown) => {
    if (shown) {
      instance.effect.resume()
      return
    }
    void nextTick(() => {
      if (!kept.value) instance.effect.pause()
    })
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
