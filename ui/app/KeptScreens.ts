// The destination's screen, the list screens kept alive between visits. A render function: each
// render hands KeepAlive a fresh child, whatever the template around it holds.
import { defineComponent, h, KeepAlive } from 'vue'
import type { Component, PropType } from 'vue'

export default defineComponent({
  name: 'KeptScreens',
  props: {
    /** The screen to show, kept while it is not shown. */
    kept: { type: Object as PropType<Component | null>, default: null },
    /** The screen to show, unmounted when it is left. */
    plain: { type: Object as PropType<Component | null>, default: null },
    max: { type: Number, required: true },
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
    return () => [
      h(KeepAlive, { max: props.max }, () => (props.kept ? h(props.kept, on) : null)),
      props.plain ? h(props.plain, on) : null,
    ]
  },
})
