import { resolve } from 'node:path'
import { describe, expect, it } from 'vitest'
import { floorViolation } from './floorPlan.js'

const ui = (path: string) => resolve(import.meta.dirname, '..', path)

describe('the floor plan', () => {
  it.each([
    // [importer, imported, refused because]
    ['shared/FilterBar.vue', 'schedule/useSchedule.ts', 'a floor above'],
    ['charts/RoastChart.vue', 'live/useLiveRoast.ts', 'a floor above'],
    ['bridge/core.ts', 'settings/useSettings.ts', 'a floor above'],
    ['live/CockpitSchedule.vue', 'app/views.ts', 'a floor above'],
    ['live/CockpitSchedule.vue', 'schedule/ScheduleRoastDialog.vue', "another screen's component"],
    ['roasts/RoastsView.vue', 'cuppings/CreateCuppingDialog.vue', "another screen's component"],
    ['i18n/i18n.ts', 'plugins/vuetify.ts', 'a folder beside'],
    ['live/liveSamples.ts', 'testing/storeResets.ts', 'test helpers'],
    ['shared/DateField.vue', 'widgets/Thing.vue', 'no place in the floor plan'],
  ])('%s may not import %s', (from, to, why) => {
    expect(floorViolation(ui(from), ui(to))).toContain(why)
  })

  it.each([
    ['live/CockpitSchedule.vue', 'schedule/useSchedule.ts'],
    ['live/RoastView_Classic.vue', 'charts/RoastChart.vue'],
    ['app/App.vue', 'live/LiveRoastScreen.vue'],
    ['main.ts', 'app/App.vue'],
    ['charts/RoastChart.vue', 'shared/fields.ts'],
    ['settings/useSettings.ts', 'base/storeResets.ts'],
    ['live/useLiveRoast.test.ts', 'testing/fakeShell.ts'],
    ['testing/mountPage.ts', 'app/screenDialogs.ts'],
  ])('%s may import %s', (from, to) => {
    expect(floorViolation(ui(from), ui(to))).toBeNull()
  })
})
