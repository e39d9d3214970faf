// One create or save at a time. A loading button stops only the mouse (Vuetify gives it
// pointer-events: none): Enter or Space on the focused button still clicks it, and a dialog's
// own Enter key reaches the action directly. So the action itself ignores a call while an
// earlier one of the same dialog runs; `busy` is what the button shows as loading.
import { readonly, ref } from 'vue'

export function useBusy() {
  const busy = ref(false)

  /** The action, ignoring calls (answering undefined) while any action of this guard runs. */
  function guard<A extends unknown[], R>(
    action: (...args: A) => Promise<R>,
  ): (...args: A) => Promise<R | undefined> {
    return async (...args) => {
      if (busy.value) return undefined
      busy.value = true
      try {
        return await action(...args)
      } finally {
        busy.value = false
      }
    }
  }

  return { busy: readonly(busy), guard }
}
