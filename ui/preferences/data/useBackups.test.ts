import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { BackupEntry } from '../../bridge'
import { useInventory } from '../../inventory'
import { useSettings } from '../../settings/useSettings'
import { createFakeInventory } from '../../testing/fakeInventory'
import { installFakeShell, nativeError, removeFakeShell } from '../../testing/fakeShell'
import { resetStores } from '../../testing/storeResets'
import { formatSize } from './backupFormat'
import { useBackups } from './useBackups'

const DAY = 86_400_000
const NOW = 1_750_000_000_000

function entry(file: string, reason: string): BackupEntry {
  return {
    file,
    path: `/b/${file}`,
    reason,
    actor: 'Local operator',
    os_user: 'ana',
    created_at_ms: NOW,
    size_bytes: 1,
    schema_version: '7',
    note: null,
  }
}

/** A backups folder in memory behind the backup commands. */
function backupsFolder(initial: BackupEntry[] = []) {
  const entries = [...initial]
  const commands: Record<string, (args: Record<string, unknown>) => unknown> = {
    db_backup_create: (args: Record<string, unknown>) => {
      const made = {
        ...entry(`b${entries.length}.sqlite`, String(args.reason)),
        actor: String(args.actor),
      }
      entries.unshift(made)
      return made
    },
    db_backups_prune: (args: Record<string, unknown>) => {
      // keeps the newest `keep` automatic snapshots
      const automatic = entries.filter((e) => e.reason === 'daily' || e.reason === 'weekly')
      const gone = automatic.slice(Number(args.keep))
      for (const e of gone) entries.splice(entries.indexOf(e), 1)
      return gone.length
    },
    db_backups_list: () => [...entries],
    db_reset_log: () => [],
    db_outbox_pending: () => 0,
  }
  return { entries, commands }
}

function freshBackups(
  mirror: Record<string, string>,
  commands: Record<string, (a: Record<string, unknown>) => unknown>,
) {
  localStorage.clear()
  for (const [key, value] of Object.entries(mirror)) localStorage.setItem('brovika.' + key, value)
  const shell = installFakeShell({ settings: mirror, commands })
  resetStores()
  return { backups: useBackups(), shell }
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('the automatic backup', () => {
  it.each([
    ['unset schedule, 24 hours after the last', {}, NOW - DAY, 'daily'],
    [
      'daily, 23 hours after the last',
      { 'backups.schedule': 'daily' },
      NOW - DAY + 3_600_000,
      null,
    ],
    ['an unknown schedule counts as daily', { 'backups.schedule': 'hourly' }, NOW - DAY, 'daily'],
    ['weekly, six days after the last', { 'backups.schedule': 'weekly' }, NOW - 6 * DAY, null],
    [
      'weekly, seven days after the last',
      { 'backups.schedule': 'weekly' },
      NOW - 7 * DAY,
      'weekly',
    ],
    ['off never takes one', { 'backups.schedule': 'off' }, 0, null],
    ['a last time that is no number counts as 0', { 'backups.lastAutoMs': 'soon' }, null, 'daily'],
  ])('%s', async (_, mirror: Record<string, string>, last, reason) => {
    const folder = backupsFolder()
    const settings = { ...mirror, ...(last === null ? {} : { 'backups.lastAutoMs': String(last) }) }
    const { backups, shell } = freshBackups(settings, folder.commands)
    await backups.maybeAutoBackup(() => NOW)
    if (reason === null) {
      expect(shell.callsOf('db_backup_create')).toEqual([])
      return
    }
    expect(shell.callsOf('db_backup_create')).toEqual([
      { reason, actor: 'Local operator', note: null },
    ])
    expect(shell.settings.get('backups.lastAutoMs')).toBe(String(NOW))
    expect(shell.callsOf('db_backups_prune')).toEqual([{ keep: 14 }])
    expect(shell.callsOf('db_backups_list')).toEqual([])
  })

  it('prunes to the newest fourteen automatic snapshots and keeps the manual ones', async () => {
    const old = Array.from({ length: 14 }, (_, i) => entry(`w${i}.sqlite`, 'weekly'))
    const folder = backupsFolder([entry('m.sqlite', 'manual'), ...old])
    const { backups } = freshBackups(
      { 'backups.schedule': 'weekly', 'backups.lastAutoMs': String(NOW - 7 * DAY) },
      folder.commands,
    )
    await backups.maybeAutoBackup(() => NOW)
    expect(folder.entries.filter((e) => e.reason === 'weekly')).toHaveLength(14)
    expect(folder.entries.map((e) => e.file)).toContain('m.sqlite')
    expect(folder.entries.map((e) => e.file)).not.toContain('w13.sqlite')
  })

  it('a failed snapshot leaves the last time, so the next launch tries again', async () => {
    const { backups, shell } = freshBackups(
      { 'backups.lastAutoMs': '5' },
      { db_backup_create: () => nativeError('no space left on device') },
    )
    await backups.maybeAutoBackup(() => NOW)
    expect(shell.settings.get('backups.lastAutoMs')).toBe('5')
    expect(shell.callsOf('db_backups_prune')).toEqual([])
    expect(console.warn).toHaveBeenCalledWith(
      '[useBackups] auto-backup skipped',
      'no space left on device',
    )
  })
})

describe('operations', () => {
  it('a manual backup names the tenant as actor, prunes and refreshes the lists', async () => {
    const folder = backupsFolder()
    const { backups, shell } = freshBackups(
      { 'connection.tenantName': '  Hill Roasters ' },
      folder.commands,
    )
    await backups.backupNow()
    expect(shell.callsOf('db_backup_create')).toEqual([
      { reason: 'manual', actor: 'Hill Roasters', note: null },
    ])
    expect(backups.backups.value.map((e) => e.reason)).toEqual(['manual'])
    expect(backups.busy.value).toBe(false)
  })

  it('a failed refresh keeps the old lists', async () => {
    const folder = backupsFolder([entry('a.sqlite', 'manual')])
    const { backups } = freshBackups({}, folder.commands)
    await backups.refresh()
    folder.commands.db_reset_log = () => nativeError('reading the reset log')
    folder.entries.splice(0)
    await backups.refresh()
    expect(backups.backups.value.map((e) => e.file)).toEqual(['a.sqlite'])
    expect(backups.loading.value).toBe(false)
  })

  it('outside the shell nothing calls a command and a reset clears nothing', async () => {
    const { backups, shell } = freshBackups({}, backupsFolder().commands)
    removeFakeShell()
    await backups.refresh()
    await backups.backupNow()
    await backups.maybeAutoBackup()
    expect(await backups.reset(true)).toEqual({ tables_cleared: 0, failures: [] })
    expect(shell.invoke).not.toHaveBeenCalled()
  })

  it('after a reset the settings of the old database are neither served nor written back', async () => {
    const { backups, shell } = freshBackups(
      { 'units.temperature': 'fahrenheit', locale: 'de-DE' },
      {
        ...backupsFolder().commands,
        db_reset: () => {
          shell.settings.clear()
          return { backup: entry('r.sqlite', 'pre_reset'), tables_cleared: 9 }
        },
      },
    )
    localStorage.setItem('brovika.devToolbar', '1')
    const settings = useSettings()
    await settings.loadAll()
    expect(await backups.reset(false)).toEqual({ tables_cleared: 9, failures: [] })
    expect(settings.get('units.temperature')).toBeNull()
    expect(localStorage.getItem('brovika.locale')).toBeNull()
    expect(localStorage.getItem('brovika.devToolbar')).toBe('1')
    expect(shell.callsOf('db_reset')).toEqual([{ actor: 'Local operator', force: false }])
  })

  it.each([
    { step: 'log', native: { log_error: 'read reset log: Is a directory' }, fail: null },
    { step: 'secrets', native: {}, fail: 'secretDelete' },
    { step: 'reload', native: {}, fail: 'settingsAll' },
  ] as const)(
    'after the data went, a failed $step step is reported and the others still run',
    async ({ step, native, fail }) => {
      const { backups, shell } = freshBackups(
        {},
        {
          ...backupsFolder().commands,
          db_reset: () => {
            if (fail) shell.fail[fail] = true
            return { backup: entry('r.sqlite', 'pre_reset'), tables_cleared: 9, ...native }
          },
        },
      )
      shell.secrets.set('cloud.token', 'kept')
      const outcome = await backups.reset(false)
      expect(outcome.tables_cleared).toBe(9)
      expect(outcome.failures.map((f) => f.step)).toEqual([step])
      expect(outcome.failures[0]?.cause).toMatch(/Is a directory|not available|reading settings/)
      // the secrets go whenever their own step did not fail
      expect(shell.secrets.has('cloud.token')).toBe(step === 'secrets')
      expect(backups.busy.value).toBe(false)
    },
  )

  it.each(['restore', 'reset'] as const)(
    'a %s leaves the inventory showing the database it brought',
    async (operation) => {
      const db = createFakeInventory()
      const { backups } = freshBackups(
        {},
        {
          ...backupsFolder().commands,
          ...db.commands,
          db_backup_restore: () => {
            db.addRow('dry_inventory', { id: 7, data: { lot_number: 'restored' } })
            return entry('pre.sqlite', 'pre_restore')
          },
          db_reset: () => {
            db.tables.dry_inventory.length = 0
            return { backup: entry('r.sqlite', 'pre_reset'), tables_cleared: 9 }
          },
        },
      )
      const inventory = useInventory()
      db.addRow('dry_inventory', { id: 6, data: { lot_number: 'before' } })
      await inventory.refreshLocal()
      db.tables.dry_inventory.length = 0

      if (operation === 'restore') await backups.restore('b0.sqlite')
      else await backups.reset(true)

      expect(inventory.lots.value.map((l) => l.data.lot_number)).toEqual(
        operation === 'restore' ? ['restored'] : [],
      )
    },
  )

  it("a reset takes the folder's secrets along, from the keyring and from the page", async () => {
    const profiles = JSON.stringify([{ id: 'user:5', network: { authToken: '' } }])
    const { backups, shell } = freshBackups(
      { 'hardware.profiles': profiles },
      {
        ...backupsFolder().commands,
        db_reset: () => {
          shell.settings.clear()
          return { backup: entry('r.sqlite', 'pre_reset'), tables_cleared: 9 }
        },
      },
    )
    const secrets = await import('../../hardware/profileSecrets')
    const name = secrets.secretName('user:5')
    shell.secrets.set(
      name,
      JSON.stringify({ id: 'user:5', authToken: 'device-token', headers: {} }),
    )
    shell.secrets.set('cloud.token', 'cloud-token')
    await secrets.loadProfileSecrets()
    expect(secrets.profileSecret('user:5')?.authToken).toBe('device-token')

    await backups.reset(false)
    expect([...shell.secrets.keys()]).toEqual([])
    expect(secrets.profileSecret('user:5')).toBeUndefined()
  })
})

describe('sizes', () => {
  it.each([
    [0, '—'],
    [1023, '1023 B'],
    [1536, '1.5 KB'],
    [20_480, '20 KB'],
    [1_048_576, '1.0 MB'],
    [5 * 1024 ** 4, '5120 GB'],
  ])('%d bytes read %s', (bytes, text) => {
    expect(formatSize(bytes)).toBe(text)
  })
})
