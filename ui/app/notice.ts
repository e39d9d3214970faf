// The window's one snackbar: each outcome replaces the previous one, and it closes by itself
// unless it waits for the user to grant a permission.
import { reactive, readonly } from 'vue'
import type { Notice } from './windowEvents'

export const NOTICE_CLOSE_MS = 6000

export function createNotice() {
  const state = reactive({
    open: false,
    notice: null as Notice | null,
  })
  let timer: ReturnType<typeof setTimeout> | undefined

  function close(): void {
    clearTimeout(timer)
    timer = undefined
    state.open = false
  }

  function show(notice: Notice): void {
    close()
    state.notice = notice
    state.open = true
    if (!notice.needsPermission) timer = setTimeout(close, NOTICE_CLOSE_MS)
  }

  return { state: readonly(state), show, close }
}

export type NoticeStore = ReturnType<typeof createNotice>
