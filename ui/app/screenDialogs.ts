// Provides the dialogs one screen opens from another (see shared/screenDialogs.ts).
import { defineAsyncComponent } from 'vue'
import type { Plugin } from 'vue'
import ScheduleRoastDialog from '../schedule/ScheduleRoastDialog.vue'
import { createCuppingDialog, scheduleRoastDialog } from '../shared/screenDialogs'

export const screenDialogs: Plugin = {
  install(app) {
    // The cockpit opens this one, and the cockpit is in the first bundle anyway.
    app.provide(scheduleRoastDialog, ScheduleRoastDialog)
    app.provide(
      createCuppingDialog,
      defineAsyncComponent(() => import('../cuppings/CreateCuppingDialog.vue')),
    )
  },
}
