import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { BackupEntry, DatabaseHealth } from '../bridge'
import { createFakeInventory } from '../testing/fakeInventory'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { snapshotToOffer, snapshotUnusable, useDamagedDatabase } from './damagedDatabase'

const CHECKED = 1_750_000_000_000
const HOUR = 3_600_000

function entry(file: string, at: number, reason = 'daily'): BackupEntry {
  return {
    file,
    path: `/b/${file}`,
    reason,
    actor: 'Local operator',
    os_user: 'ana',
    created_at_ms: at,
    size_bytes: 1,
    schema_version: '5',
    note: null,
  }
}

function health(writesHeld: boolean): DatabaseHealth {
  return {
    checked: true,
    damaged: writesHeld,
    findings: writesHeld ? 'Tree 14 page 14: btreeInitPage() returns error code 11' : null,
    writes_held: writesHeld,
    checked_at_ms: CHECKED,
  }
}

const DAMAGED = 'that backup file is damaged and was not restored'

describe('the snapshot offered', () => {
  const older = entry('older.sqlite', CHECKED - 48 * HOUR)
  const newest = entry('newest.sqlite', CHECKED - HOUR, 'manual')
  // taken after the check: a copy of the damaged file
  const after = entry('after.sqlite', CHECKED + HOUR, 'pre_restore')
  it.each([
    ['the newest one taken before the check', [older, newest, after], [], 'newest.sqlite'],
    ['whatever order the list is in', [after, older, newest], [], 'newest.sqlite'],
    [
      'the next older once the newest is unusable',
      [older, newest],
      ['newest.sqlite'],
      'older.sqlite',
    ],
    ['none when only later ones are left', [after], [], null],
    ['none when every one is unusable', [older], ['older.sqlite'], null],
    ['none without snapshots', [], [], null],
  ])('%s', (_, backups: BackupEntry[], unusable: string[], want) => {
    expect(snapshotToOffer(backups, CHECKED, new Set(unusable))?.file ?? null).toBe(want)
  })

  it.each([
    [DAMAGED, true],
    ['that backup file holds database objects this program does not make (view v)', true],
    ['that backup file no longer exists', true],
    ['VACUUM INTO snapshot', false],
    ['restoring database from snapshot', false],
    [new Error(DAMAGED), true],
    [undefined, false],
  ])('a restore refused with %s makes it unusable: %s', (error, want) => {
    expect(snapshotUnusable(error)).toBe(want)
  })
})

describe('the dialog', () => {
  let inventory: ReturnType<typeof createFakeInventory>

  function start(
    held: boolean,
    backups: BackupEntry[],
    commands: Record<string, (args: Record<string, unknown>) => unknown> = {},
  ) {
    inventory = createFakeInventory()
    const shell = installFakeShell({
      commands: {
        ...inventory.commands,
        db_health: () => health(held),
        db_backups_list: () => backups,
        db_reset_log: () => [],
        db_outbox_pending: () => 0,
        db_writes_resume: () => null,
        db_backup_restore: () => entry('pre.sqlite', CHECKED + HOUR, 'pre_restore'),
        ...commands,
      },
    })
    resetStores()
    return { damaged: useDamagedDatabase(), shell }
  }

  beforeEach(() => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined)
  })
  afterEach(() => {
    removeFakeShell()
    vi.restoreAllMocks()
  })

  it('stays closed on a sound database', async () => {
    const { damaged, shell } = start(false, [entry('a.sqlite', CHECKED - HOUR)])
    await damaged.load()
    expect(damaged.open.value).toBe(false)
    expect(damaged.damaged.value).toBe(false)
    expect(shell.callsOf('db_backups_list')).toEqual([])
  })

  it('opens on a damaged one and restores the newest snapshot once, however often it is asked', async () => {
    const { damaged, shell } = start(true, [
      entry('old.sqlite', CHECKED - 50 * HOUR),
      entry('new.sqlite', CHECKED - HOUR),
    ])
    await damaged.load()
    expect(damaged.open.value).toBe(true)
    expect(damaged.findings.value).toContain('btreeInitPage')
    expect(damaged.offer.value?.file).toBe('new.sqlite')

    const first = damaged.restoreOffered()
    const second = damaged.restoreOffered()
    expect(damaged.busy.value).toBe(true)
    await Promise.all([first, second])
    expect(shell.callsOf('db_backup_restore')).toEqual([
      { file: 'new.sqlite', actor: 'Local operator' },
    ])
    expect(shell.callsOf('db_writes_resume')).toEqual([])
    expect(damaged.open.value).toBe(false)
    expect(damaged.busy.value).toBe(false)
  })

  it('offers the next older snapshot when the newest is damaged too', async () => {
    const { damaged, shell } = start(
      true,
      [entry('old.sqlite', CHECKED - 50 * HOUR), entry('new.sqlite', CHECKED - HOUR)],
      {
        db_backup_restore: (args) =>
          args.file === 'new.sqlite'
            ? nativeError(DAMAGED)
            : entry('pre.sqlite', CHECKED + HOUR, 'pre_restore'),
      },
    )
    await damaged.load()
    await damaged.restoreOffered()
    expect(damaged.open.value).toBe(true)
    expect(damaged.offer.value?.file).toBe('old.sqlite')
    expect(damaged.failure.value).toEqual({ key: 'damagedDb.snapshotDamaged', reason: DAMAGED })

    await damaged.restoreOffered()
    expect(shell.callsOf('db_backup_restore')).toEqual([
      { file: 'new.sqlite', actor: 'Local operator' },
      { file: 'old.sqlite', actor: 'Local operator' },
    ])
    expect(damaged.open.value).toBe(false)
    expect(damaged.failure.value).toBe(null)
  })

  it('keeps the same snapshot on offer after another failure', async () => {
    const { damaged } = start(true, [entry('new.sqlite', CHECKED - HOUR)], {
      db_backup_restore: () => nativeError('VACUUM INTO snapshot'),
    })
    await damaged.load()
    await damaged.restoreOffered()
    expect(damaged.open.value).toBe(true)
    expect(damaged.offer.value?.file).toBe('new.sqlite')
    expect(damaged.failure.value).toEqual({
      key: 'damagedDb.restoreFailed',
      reason: 'VACUUM INTO snapshot',
    })
  })

  it('goes on with the damaged file when asked, and offers nothing without snapshots', async () => {
    const { damaged, shell } = start(true, [entry('later.sqlite', CHECKED + HOUR)])
    await damaged.load()
    expect(damaged.offer.value).toBe(null)
    await damaged.restoreOffered()
    expect(shell.callsOf('db_backup_restore')).toEqual([])

    await Promise.all([damaged.goOn(), damaged.goOn()])
    expect(shell.callsOf('db_writes_resume')).toHaveLength(1)
    expect(damaged.open.value).toBe(false)
    expect(damaged.damaged.value).toBe(true)
  })

  it('stays open with the reason when going on fails', async () => {
    const { damaged } = start(true, [], {
      db_writes_resume: () => nativeError('poisoned lock: another task failed inside'),
    })
    await damaged.load()
    await damaged.goOn()
    expect(damaged.open.value).toBe(true)
    expect(damaged.failure.value).toEqual({
      key: 'damagedDb.goOnFailed',
      reason: 'poisoned lock: another task failed inside',
    })
  })
})
