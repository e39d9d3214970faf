// The one-time beta notice: open until the user confirms it once. The sign-in screen reads it to
// leave the keyboard to the notice while it is shown and to take it back afterwards.
import { computed, ref } from 'vue'
import type { ComputedRef, Ref } from 'vue'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

const SETTING = 'beta.disclaimer_acknowledged'

let open: Ref<boolean> | null = null

registerStoreReset(() => {
  open = null
})

function state(): Ref<boolean> {
  // Read before the hydration finishes (the local mirror answers), so a first start paints the
  // notice with the page instead of animating it in afterwards.
  if (!open) {
    const seen = useSettings().get(SETTING)
    open = ref(seen === null || seen === '')
  }
  return open
}

export interface BetaNotice {
  open: ComputedRef<boolean>
  confirm: () => void
}

export function useBetaNotice(): BetaNotice {
  const current = state()
  return {
    open: computed(() => current.value),
    confirm() {
      current.value = false
      void useSettings()
        .set(SETTING, '1')
        .catch(() => {
          // shown again next time; nothing else to do
        })
    },
  }
}
