// Provides the dialogs one screen opens from another (see shared/screenDialogs.ts).
import { defineAsyncComponent } from 'vue'
import type { Plugin } from 'vue'
import { createCuppingDialog, scheduleRoastDialog } from '../shared/screenDialogs'

export const screenDialogs: Plugin = {
  install(app) {
    // Both load with their first opening, so the first screen carries neither.
    app.provide(
      scheduleRoastDialog,
      defineAsyncComponent(() => import('../schedule/ScheduleRoastDialog.vue')),
    )
    app.provide(
      createCuppingDialog,
      defineAsyncComponent(() => import('../cuppings/CreateCuppingDialog.vue')),
    )
  },
}
