// Database snapshots from the page: the lists shown in Preferences, the operations behind its
// buttons, and the automatic daily or weekly snapshot taken once per launch.
import { computed, readonly, ref, shallowRef } from 'vue'
import { clearAllSecrets, invoke, isInsideShell } from '../../bridge'
import type { BackupEntry, ResetEvent } from '../../bridge'
import { useConnection } from '../../cloud'
import { forgetProfileSecrets } from '../../hardware/profileSecrets'
import { useInventory } from '../../inventory'
import { useSettings } from '../../settings/useSettings'
import { registerStoreReset } from '../../base/storeResets'

export type BackupSchedule = 'off' | 'daily' | 'weekly'

export const SCHEDULE_KEY = 'backups.schedule'
export const LAST_AUTO_KEY = 'backups.lastAutoMs'
/** Automatic snapshots kept by pruning. */
export const KEEP_AUTOMATIC = 14
export const DAY_MS = 86_400_000
export const LOCAL_ACTOR = 'Local operator'

export function scheduleOf(text: string | null): BackupSchedule {
  return text === 'off' || text === 'weekly' ? text : 'daily'
}

/** Whether an automatic snapshot is due at `now` after the one taken at `lastText`. */
export function autoBackupDue(schedule: BackupSchedule, lastText: string | null, now: number) {
  if (schedule === 'off') return false
  const last = lastText === null || lastText.trim() === '' ? 0 : Number(lastText)
  const interval = schedule === 'weekly' ? 7 * DAY_MS : DAY_MS
  return now - (Number.isFinite(last) ? last : 0) >= interval
}

const backups = shallowRef<BackupEntry[]>([])
const resetLog = shallowRef<ResetEvent[]>([])
const outboxPending = ref(0)
const loading = ref(false)
const busy = ref(false)

registerStoreReset(() => {
  backups.value = []
  resetLog.value = []
  outboxPending.value = 0
  loading.value = false
  busy.value = false
})

const settings = useSettings()
const schedule = computed(() => scheduleOf(settings.get(SCHEDULE_KEY)))

function actor(): string {
  const name = useConnection().tenantName.value.trim()
  return name || LOCAL_ACTOR
}

async function refresh(): Promise<void> {
  if (!isInsideShell()) return
  loading.value = true
  try {
    const [list, log, pending] = await Promise.all([
      invoke('db_backups_list'),
      invoke('db_reset_log'),
      invoke('db_outbox_pending'),
    ])
    backups.value = list
    resetLog.value = log
    outboxPending.value = pending
  } catch (error) {
    console.warn('[useBackups] refresh failed', error)
  } finally {
    loading.value = false
  }
}

async function whileBusy<T>(work: () => Promise<T>): Promise<T> {
  busy.value = true
  try {
    return await work()
  } finally {
    busy.value = false
  }
}

async function backupNow(reason = 'manual'): Promise<void> {
  if (!isInsideShell()) return
  await whileBusy(async () => {
    await invoke('db_backup_create', { reason, actor: actor(), note: null })
    await invoke('db_backups_prune', { keep: KEEP_AUTOMATIC })
    await refresh()
  })
}

async function restore(file: string): Promise<void> {
  if (!isInsideShell()) return
  await whileBusy(async () => {
    await invoke('db_backup_restore', { file, actor: actor() })
    await settings.reloadFromDatabase()
    await refresh()
    await useInventory().refreshLocal()
  })
}

/** A step of an erase that failed after the data went. */
export interface ResetFailure {
  step: 'log' | 'secrets' | 'reload'
  cause: string
}

/** What an erase did; `failures` are the steps that failed once the data was gone. */
export interface ResetOutcome {
  tables_cleared: number
  failures: ResetFailure[]
}

async function reset(force: boolean): Promise<ResetOutcome> {
  if (!isInsideShell()) return { tables_cleared: 0, failures: [] }
  return whileBusy(async () => {
    // A refusal or failure here leaves the data as it was, so it is thrown as it comes.
    const result = await invoke('db_reset', { actor: actor(), force })
    // From here on the data is gone: every later step is tried, and each failure reported, so
    // the page never calls a half-done erase done.
    const failures: ResetFailure[] = []
    if (result.log_error) failures.push({ step: 'log', cause: result.log_error })
    const attempt = async (step: ResetFailure['step'], work: () => Promise<void>) => {
      try {
        await work()
      } catch (error) {
        const cause = typeof error === 'string' ? error : String(error)
        console.error(`[useBackups] after the erase, step ${step} failed:`, error)
        failures.push({ step, cause })
      }
    }
    // The folder's secrets go with its data: a later profile of the same id starts without them.
    forgetProfileSecrets()
    await attempt('secrets', clearAllSecrets)
    await attempt('reload', async () => {
      await settings.reloadFromDatabase()
      await refresh()
      await useInventory().refreshLocal()
    })
    return { tables_cleared: result.tables_cleared, failures }
  })
}

async function deleteBackup(file: string): Promise<void> {
  if (!isInsideShell()) return
  await invoke('db_backup_delete', { file })
  await refresh()
}

async function revealFolder(): Promise<void> {
  if (!isInsideShell()) return
  await invoke('db_backups_reveal')
}

async function folderPath(): Promise<string> {
  return isInsideShell() ? invoke('db_backups_dir_path') : ''
}

async function maybeAutoBackup(now: () => number = Date.now): Promise<void> {
  if (!isInsideShell()) return
  const current = schedule.value
  if (current === 'off' || !autoBackupDue(current, settings.get(LAST_AUTO_KEY), now())) return
  try {
    await invoke('db_backup_create', { reason: current, actor: actor(), note: null })
    await settings.set(LAST_AUTO_KEY, String(now()))
    await invoke('db_backups_prune', { keep: KEEP_AUTOMATIC })
  } catch (error) {
    console.warn('[useBackups] auto-backup skipped', error)
  }
}

const store = {
  backups: readonly(backups),
  resetLog: readonly(resetLog),
  outboxPending: readonly(outboxPending),
  loading: readonly(loading),
  busy: readonly(busy),
  schedule,
  async setSchedule(value: BackupSchedule): Promise<void> {
    await settings.set(SCHEDULE_KEY, value)
  },
  refresh,
  backupNow,
  restore,
  reset,
  deleteBackup,
  revealFolder,
  folderPath,
  maybeAutoBackup,
}

export type Backups = typeof store

export function useBackups(): Backups {
  return store
}
