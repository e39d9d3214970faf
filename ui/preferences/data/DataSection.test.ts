import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import 'vuetify/components'
import type { BackupEntry } from '../../bridge'
import { nativeError, removeFakeShell } from '../../testing/fakeShell'
import { $, mountWithPage, unmountAll } from '../../testing/mountPage'
import DataSection from './DataSection.vue'
import { useBackups } from './useBackups'

const ENTRY: BackupEntry = {
  file: 'brovika-1.sqlite',
  path: '/b/brovika-1.sqlite',
  reason: 'imported',
  actor: 'Local operator',
  os_user: 'ana',
  created_at_ms: 0,
  size_bytes: 0,
  schema_version: '7',
  note: null,
}

async function openSection(commands: Record<string, (a: Record<string, unknown>) => unknown>) {
  const page = await mountWithPage(DataSection, {
    shell: {
      commands: {
        db_backups_list: () => [ENTRY],
        db_reset_log: () => [],
        db_outbox_pending: () => 0,
        ...commands,
      },
    },
  })
  await useBackups().refresh()
  await flushPromises()
  return page
}

function resetButton(): HTMLButtonElement {
  return $('[data-test=reset-confirm]') as HTMLButtonElement
}

async function type(text: string): Promise<void> {
  const input = $('[data-test=reset-word] input') as HTMLInputElement
  input.value = text
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  unmountAll()
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('the backup list', () => {
  it('shows an unknown reason as stored and a dash for no time or size', async () => {
    await openSection({})
    const cells = [...$('[data-test=backup-row]').querySelectorAll('td')].map((td) =>
      td.textContent.trim(),
    )
    expect(cells.slice(0, 4)).toEqual(['—', 'imported', 'Local operator', '—'])
  })

  it('a failed delete shows its text until the next backup', async () => {
    const { shell } = await openSection({
      db_backup_delete: () => nativeError('backup file not found: brovika-1.sqlite'),
      db_backup_create: () => ENTRY,
      db_backups_prune: () => 0,
    })
    $('[data-test=backup-delete]').click()
    await flushPromises()
    expect($('[data-test=backup-error]').textContent.trim()).toBe(
      'backup file not found: brovika-1.sqlite',
    )
    $('[data-test=backup-now]').click()
    await flushPromises()
    expect(document.querySelector('[data-test=backup-error]')).toBeNull()
    expect(shell?.callsOf('db_backup_create')).toHaveLength(1)
  })
})

describe('restore and the folder', () => {
  it('a restore that succeeded says so, until the next action', async () => {
    const when = new Date(2026, 2, 4, 17, 5, 9).getTime()
    const { shell } = await openSection({
      db_backups_list: () => [{ ...ENTRY, created_at_ms: when }],
      db_backup_restore: () => ENTRY,
      settings_all: () => [],
      db_backup_create: () => ENTRY,
      db_backups_prune: () => 0,
    })
    $('[data-test=backup-restore]').click()
    await flushPromises()
    $('[data-test=restore-confirm]').click()
    await flushPromises()
    expect(shell?.callsOf('db_backup_restore')).toHaveLength(1)
    // The page's language here is en-US.
    expect($('[data-test=backup-restored]').textContent.trim().replace(/\s/g, ' ')).toBe(
      'Backup restored: the database is as it was on 3/4/2026, 5:05:09 PM. The state before the restore was backed up first.',
    )
    $('[data-test=backup-now]').click()
    await flushPromises()
    expect(document.querySelector('[data-test=backup-restored]')).toBeNull()
  })

  it.each([
    [
      'names the folder it could not show',
      () => '/home/ana/.local/share/brovika/backups',
      'Could not show the folder /home/ana/.local/share/brovika/backups: could not open the backups folder',
    ],
    [
      'without the folder, the reason alone',
      () => nativeError('no data folder'),
      'could not open the backups folder',
    ],
  ])('Show folder that fails %s', async (_, folder, shown) => {
    await openSection({
      db_backups_reveal: () => nativeError('could not open the backups folder'),
      db_backups_dir_path: folder,
    })
    $('[data-test=backup-reveal]').click()
    await flushPromises()
    expect($('[data-test=backup-error]').textContent.trim()).toBe(shown)
  })
})

describe('the reset dialog', () => {
  it('takes the typed word in any case with blanks around it', async () => {
    const reset = vi.fn(() => ({ backup: ENTRY, tables_cleared: 12 }))
    await openSection({ db_reset: reset })
    $('[data-test=reset-open]').click()
    await flushPromises()
    expect(resetButton().disabled).toBe(true)
    await type('RESE')
    expect(resetButton().disabled).toBe(true)
    await type('  reset ')
    expect(resetButton().disabled).toBe(false)
    resetButton().click()
    await flushPromises()
    expect(reset).toHaveBeenCalledWith({ actor: 'Local operator', force: false })
    expect($('[data-test=reset-success]').textContent.trim()).toBe(
      'Done. 12 table(s) cleared and rebuilt empty.',
    )
    expect($('[data-test=reset-close]').textContent.trim()).toBe('Close')
  })

  it('says so, and not done, when the secrets stay after the data went', async () => {
    const reset = vi.fn(() => ({ backup: ENTRY, tables_cleared: 12 }))
    const { shell } = await openSection({ db_reset: reset })
    if (!shell) throw new Error('no fake shell')
    shell.secrets.set('cloud.token', 'kept')
    shell.fail.secretDelete = true
    $('[data-test=reset-open]').click()
    await flushPromises()
    await type('reset')
    resetButton().click()
    await flushPromises()
    expect(reset).toHaveBeenCalled()
    expect(document.querySelector('[data-test=reset-success]')).toBeNull()
    expect($('[data-test=reset-secrets-failed]').textContent).toContain(
      'could not be removed: the secret service is not available',
    )
  })

  it('with unsynced changes waits for the force box and shows a refusal as it comes', async () => {
    const refusal =
      "3 change(s) haven't synced to the cloud yet. Sync first, or confirm the override."
    const reset = vi.fn(() => nativeError(refusal))
    await openSection({ db_outbox_pending: () => 3, db_reset: reset })
    $('[data-test=reset-open]').click()
    await flushPromises()
    expect($('[data-test=reset-unsynced]').textContent.trim()).toBe(
      "3 change(s) haven't synced to the cloud yet and will be lost.",
    )
    await type('RESET')
    expect(resetButton().disabled).toBe(true)
    ;($('[data-test=reset-force] input') as HTMLInputElement).click()
    await flushPromises()
    expect(resetButton().disabled).toBe(false)
    resetButton().click()
    await flushPromises()
    expect(reset).toHaveBeenCalledWith({ actor: 'Local operator', force: true })
    expect($('[data-test=reset-error]').textContent.trim()).toBe(refusal)
    expect(resetButton().disabled).toBe(false)
  })
})
