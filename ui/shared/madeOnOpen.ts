// A dialog made the first time it opens and kept after: a visit builds its screen alone, and
// what the dialog loads (a chart, a store) waits until someone asks for it.
import { ref, watch } from 'vue'
import type { Ref } from 'vue'

export function madeOnOpen(open: Ref<boolean>): Ref<boolean> {
  const made = ref(open.value)
  // Synchronous, so the dialog exists in the same render that opens it.
  watch(
    open,
    (on) => {
      if (on) made.value = true
    },
    { flush: 'sync' },
  )
  return made
}
