// What the schedule screen does with a batch: patch the row at once, then send the change to a
// local command (a local batch, or any batch while offline) or to the cloud. A change that fails
// to save never stays on screen: the row gets its earlier values back and the user is told.
import { ref } from 'vue'
import { invoke } from '../bridge'
import type { BridgeResult } from '../cloud'
import { weightKg } from '../shared/weight'
import type { ScheduleItem } from './useSchedule'

/** The schedule context a live roast session starts from. */
export interface StartForContext {
  scheduleId: number | null
  /** For a local batch its negative number as decimal text. */
  scheduleLocalUuid: string | null
  beanName: string
  beanId: null
  profileName: string | null
  profileId: null
  machineName: string | null
  operatorName: string | null
  targetGreenKg: number | null
  batchNumber: string | null
}

export function isLocalRow(row: Pick<ScheduleItem, 'num'>): boolean {
  return row.num < 0
}

/** The green weight a batch roasts: the weighed-out weight, else its scheduled weight. */
export function targetGreenKg(row: Pick<ScheduleItem, 'actualGreenKg' | 'weight'>): number | null {
  const kg = row.actualGreenKg ?? weightKg(row.weight)
  return kg !== null && kg > 0 ? kg : null
}

export function startForContext(row: ScheduleItem): StartForContext {
  const local = isLocalRow(row)
  return {
    scheduleId: local ? null : row.num,
    scheduleLocalUuid: local ? String(row.num) : null,
    beanName: row.green,
    beanId: null,
    profileName: row.profile ?? null,
    profileId: null,
    machineName: row.machine ?? null,
    operatorName: row.operator ?? null,
    targetGreenKg: targetGreenKg(row),
    batchNumber: row.batchNumber ?? null,
  }
}

export interface Agtron {
  agtronWhole: number | null
  agtronGround: number | null
}

export interface EditValues {
  scheduled_date: string
  scheduled_time: string
  roast_notes: string
}

/** Where the edit dialog starts: the row's date and time where they have the inputs' form. */
export function editStart(row: Pick<ScheduleItem, 'date' | 'time'>): EditValues {
  return {
    scheduled_date: /^\d{4}-\d{2}-\d{2}$/.test(row.date) ? row.date : '',
    scheduled_time: /^\d{2}:\d{2}$/.test(row.time) ? row.time : '',
    roast_notes: '',
  }
}

/**
 * The values of an edit that differ from where the dialog started: the adjust call sends only
 * these, so an untouched date or empty notes never overwrite what the cloud holds.
 */
export function editChanges(
  row: Pick<ScheduleItem, 'date' | 'time'>,
  values: EditValues,
): Partial<EditValues> {
  const start = editStart(row)
  const keys = Object.keys(start) as (keyof EditValues)[]
  return Object.fromEntries(
    keys.filter((key) => values[key] !== start[key]).map((key) => [key, values[key]]),
  )
}

/** What the actions use of the stores; the screen passes the real ones. */
export interface ActionDeps {
  isConnected: () => boolean
  updateRowLocally: (num: number, patch: Partial<ScheduleItem>) => void
  reloadLocalSchedules: () => Promise<void>
  refreshInventory: () => Promise<void>
  drainOutbox: () => Promise<void>
  request: (path: string, body: string) => Promise<BridgeResult>
  startFor: (context: StartForContext) => void
  setLiveState: (state: 'active') => void
  navigate: (destination: 'live') => Promise<void>
}

export type ScheduleActions = ReturnType<typeof createScheduleActions>

export function createScheduleActions(deps: ActionDeps) {
  /** The code of the last failed cloud call, for the snackbar. */
  const cloudError = ref<string | null>(null)
  /** The text of the last failed local command. */
  const localError = ref<string | null>(null)

  const viaLocal = (row: ScheduleItem) => isLocalRow(row) || !deps.isConnected()

  // Applies the patch and answers how to take it back.
  function patch(row: ScheduleItem, change: Partial<ScheduleItem>): () => void {
    const before = Object.fromEntries(
      Object.keys(change).map((key) => [key, row[key as keyof ScheduleItem]]),
    ) as Partial<ScheduleItem>
    deps.updateRowLocally(row.num, change)
    return () => {
      deps.updateRowLocally(row.num, before)
    }
  }

  async function local(undo: () => void, tag: string, run: () => Promise<unknown>) {
    try {
      await run()
      return true
    } catch (reason) {
      console.warn(`[schedule] ${tag} failed:`, reason)
      localError.value = String(reason)
      // the database's row replaces a local patch; a cached cloud row needs its values back
      undo()
      await deps.reloadLocalSchedules()
      return false
    }
  }

  async function cloud(undo: () => void, path: string, body: unknown) {
    const reply = await deps.request(path, typeof body === 'string' ? body : JSON.stringify(body))
    if (reply.ok) return true
    console.warn(`[schedule] ${path} failed:`, reply.error.code)
    cloudError.value = reply.error.code
    undo()
    return false
  }

  const cloudPath = (row: ScheduleItem, action: string) =>
    `/api/bridge/schedules/${row.num}/${action}`

  return {
    cloudError,
    localError,

    async weighed(row: ScheduleItem, actualGreenKg: number): Promise<void> {
      const undo = patch(row, { weightState: 'weighed_out', actualGreenKg })
      if (viaLocal(row)) {
        const ok = await local(undo, 'queue mark-weighed', () =>
          invoke('schedules_mark_weighed_local', { scheduleLocalNum: row.num, actualGreenKg }),
        )
        if (ok) void deps.drainOutbox()
        return
      }
      await cloud(undo, cloudPath(row, 'mark-weighed'), { actual_green_kg: actualGreenKg })
    },

    async weighInRoasted(row: ScheduleItem, roastedKg: number, agtron: Agtron): Promise<void> {
      const undo = patch(row, { status: 'done', actualRoastedKg: roastedKg })
      if (viaLocal(row)) {
        const ok = await local(undo, 'weigh-in', () =>
          invoke('schedules_weigh_in_roasted_local', {
            scheduleLocalNum: row.num,
            roastedWeightKg: roastedKg,
            agtronWhole: agtron.agtronWhole,
            agtronGround: agtron.agtronGround,
          }),
        )
        if (ok) void deps.drainOutbox()
        return
      }
      await cloud(undo, cloudPath(row, 'weigh-in-roasted'), {
        roasted_weight_kg: roastedKg,
        agtron_whole: agtron.agtronWhole,
        agtron_ground: agtron.agtronGround,
      })
    },

    async cancelRelease(row: ScheduleItem): Promise<void> {
      const undo = patch(row, { status: 'cancelled' })
      if (viaLocal(row)) {
        const ok = await local(undo, 'cancel & release', () =>
          invoke('schedules_cancel_release_local', { scheduleLocalNum: row.num }),
        )
        if (!ok) return
        await deps.reloadLocalSchedules()
        await deps.refreshInventory()
        void deps.drainOutbox()
        return
      }
      if (await cloud(undo, cloudPath(row, 'cancel'), '{}')) await deps.refreshInventory()
    },

    /** A cloud batch's reset has no cloud call: it stays on this screen until the next refresh. */
    async resetToQueue(row: ScheduleItem): Promise<void> {
      const undo = patch(row, { status: 'planned' })
      if (!isLocalRow(row)) return
      const ok = await local(undo, 'reset to queue', () =>
        invoke('schedules_mark_planned_local', { scheduleLocalNum: row.num }),
      )
      if (ok) await deps.reloadLocalSchedules()
    },

    /**
     * Only a cloud batch while connected keeps an edit; the screen offers it nowhere else. An
     * edit that changed nothing sends nothing; a cleared time is sent empty and shows none.
     */
    async saveEdit(row: ScheduleItem, values: EditValues): Promise<void> {
      if (viaLocal(row)) return
      const body = editChanges(row, values)
      if (Object.keys(body).length === 0) return
      const change: Partial<ScheduleItem> = {}
      if (body.scheduled_date) change.date = body.scheduled_date
      if (body.scheduled_time !== undefined) change.time = body.scheduled_time || '—'
      const undo = patch(row, change)
      await cloud(undo, cloudPath(row, 'adjust'), body)
    },

    /** The live session reports the start itself; this only hands over to the live screen. */
    start(row: ScheduleItem): StartForContext {
      const context = startForContext(row)
      deps.startFor(context)
      patch(row, { status: 'active' })
      deps.setLiveState('active')
      void deps.navigate('live')
      return context
    },
  }
}
