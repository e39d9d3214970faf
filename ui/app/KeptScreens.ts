// The destination's screen. The list screens stay in the document between visits, hidden: a
// return visit shows what was drawn without laying it out anew. A render function: each render
// hands the shown screen a fresh child, whatever the template around it holds.
import { defineComponent, h, shallowRef, toRaw, watch } from 'vue'
import type { Component, PropType } from 'vue'
import { KeptScreen } from '../shared/shownScreen'

export default defineComponent({
  name: 'KeptScreens',
  props: {
    /** The screen to show, kept while it is not shown. */
    kept: { type: Object as PropType<Component | null>, default: null },
    /** The screen to show, unmounted when it is left. */
    plain: { type: Object as PropType<Component | null>, default: null },
  },
  emits: ['openPreferences', 'openHelp'],
  setup(props, { emit }) {
    const on = {
      onOpenPreferences: (section?: string) => {
        emit('openPreferences', section)
      },
      onOpenHelp: (topic?: string) => {
        emit('openHelp', topic)
      },
    }
    // Every kept screen visited so far, in the order of first visits: each keeps its place.
    const visited = shallowRef<Component[]>([])
    watch(
      () => props.kept,
      (shown) => {
        const screen = shown && toRaw(shown)
        if (screen && !visited.value.includes(screen)) visited.value = [...visited.value, screen]
      },
      { immediate: true },
    )
    return () => {
      const shown = props.kept && toRaw(props.kept)
      return [
        ...visited.value.map((screen, place) =>
          h(KeptScreen, { key: place, shown: screen === shown }, () => h(screen, on)),
        ),
        props.plain ? h(props.plain, { key: 'plain', ...on }) : null,
      ]
    }
  },
})
