// A database found damaged by the check at start: the native side refuses every write until the
// user restores a snapshot or chooses to go on; this store holds that choice for the app root's
// dialog and offers the newest snapshot that can replace the file.
import { computed, readonly, ref, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { BackupEntry, DatabaseHealth } from '../bridge'
import { registerStoreReset } from '../base/storeResets'

/** The beginnings of the restore's answers for a snapshot that cannot replace the file. */
const UNUSABLE_SNAPSHOT = [
  'that backup file is damaged',
  'that backup file holds database objects',
  'that backup file no longer exists',
]

/**
 * The snapshot to offer: the newest one taken before the check at start (a later one copies the
 * damaged file) that has not turned out unusable.
 */
export function snapshotToOffer(
  backups: readonly BackupEntry[],
  checkedAtMs: number,
  unusable: ReadonlySet<string>,
): BackupEntry | null {
  let best: BackupEntry | null = null
  for (const entry of backups) {
    if (entry.created_at_ms > checkedAtMs || unusable.has(entry.file)) continue
    if (!best || entry.created_at_ms > best.created_at_ms) best = entry
  }
  return best
}

/** Whether a failed restore was refused for the snapshot itself, so an older one may do. */
export function snapshotUnusable(error: unknown): boolean {
  const text = typeof error === 'string' ? error : error instanceof Error ? error.message : ''
  return UNUSABLE_SNAPSHOT.some((start) => text.startsWith(start))
}

export interface DamageFailure {
  key: 'damagedDb.snapshotDamaged' | 'damagedDb.restoreFailed' | 'damagedDb.goOnFailed'
  reason: string
}

const health = shallowRef<DatabaseHealth | null>(null)
const open = ref(false)
const busy = ref(false)
const offer = shallowRef<BackupEntry | null>(null)
const failure = shallowRef<DamageFailure | null>(null)
const unusable = new Set<string>()

registerStoreReset(() => {
  health.value = null
  open.value = false
  busy.value = false
  offer.value = null
  failure.value = null
  unusable.clear()
})

function reasonOf(error: unknown): string {
  return typeof error === 'string' ? error : error instanceof Error ? error.message : String(error)
}

async function offerNewest(): Promise<void> {
  let backups: BackupEntry[] = []
  try {
    backups = await invoke('db_backups_list')
  } catch (error) {
    console.warn('[damagedDatabase] listing snapshots failed', error)
  }
  offer.value = snapshotToOffer(backups, health.value?.checked_at_ms ?? 0, unusable)
}

/** Asks for the check's verdict (answered once the check has run) and opens the dialog. */
async function load(): Promise<void> {
  if (!isInsideShell()) return
  try {
    health.value = await invoke('db_health')
  } catch (error) {
    console.warn('[damagedDatabase] db_health failed', error)
    return
  }
  if (!health.value.writes_held) return
  await offerNewest()
  open.value = true
}

async function whileBusy(work: () => Promise<void>): Promise<void> {
  // A second click or key press while the first runs does nothing.
  if (busy.value) return
  busy.value = true
  failure.value = null
  try {
    await work()
  } finally {
    busy.value = false
  }
}

function restoreOffered(): Promise<void> {
  return whileBusy(async () => {
    const snapshot = offer.value
    if (!snapshot) return
    try {
      // The backups' store (and the inventory it resets) loads only for a restore.
      const { useBackups } = await import('../preferences/data/useBackups')
      await useBackups().restore(snapshot.file)
      open.value = false
    } catch (error) {
      if (!snapshotUnusable(error)) {
        failure.value = { key: 'damagedDb.restoreFailed', reason: reasonOf(error) }
        return
      }
      unusable.add(snapshot.file)
      await offerNewest()
      failure.value = { key: 'damagedDb.snapshotDamaged', reason: reasonOf(error) }
    }
  })
}

function goOn(): Promise<void> {
  return whileBusy(async () => {
    try {
      await invoke('db_writes_resume')
      open.value = false
    } catch (error) {
      failure.value = { key: 'damagedDb.goOnFailed', reason: reasonOf(error) }
    }
  })
}

const store = {
  open: readonly(open),
  busy: readonly(busy),
  offer: readonly(offer),
  failure: readonly(failure),
  /** The check at start found damage, whatever was chosen since. */
  damaged: computed(() => health.value?.damaged === true),
  findings: computed(() => health.value?.findings ?? ''),
  load,
  restoreOffered,
  goOn,
}

export type DamagedDatabase = typeof store

export function useDamagedDatabase(): DamagedDatabase {
  return store
}
