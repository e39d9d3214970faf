import { describe, expect, expectTypeOf, it } from 'vitest'
import { invoke } from './index'
import type { BackupEntry, HardwareProfile, ResetResult, UpdateInfo } from './index'

// The checks are the compiler's (the build type-checks this file): the calls are only compiled,
// never run, since they would need the shell.
describe('the typed command map', () => {
  it('gives each call the arguments of its command and the type of its answer', () => {
    const calls = () => {
      expectTypeOf(invoke('db_backups_list')).resolves.toEqualTypeOf<BackupEntry[]>()
      expectTypeOf(
        invoke('db_backup_create', { reason: 'manual', actor: 'me' }),
      ).resolves.toEqualTypeOf<BackupEntry>()
      expectTypeOf(invoke('db_reset', { actor: 'me', force: false })).resolves.toEqualTypeOf<ResetResult>()
      expectTypeOf(invoke('check_for_update')).resolves.toEqualTypeOf<UpdateInfo>()
      expectTypeOf(invoke('hardware_presets')).resolves.toEqualTypeOf<HardwareProfile[]>()
      expectTypeOf(invoke('settings_get', { key: 'k' })).resolves.toEqualTypeOf<string | null>()
      expectTypeOf(invoke('settings_all')).resolves.toEqualTypeOf<Record<string, string>>()
      expectTypeOf(invoke<string>('plugin:app|version')).resolves.toEqualTypeOf<string>()

      // "or null" arguments may be left out or given as null; a record of only such arguments
      // may be left out as a whole
      void invoke('db_backup_create', { reason: 'manual', actor: 'me', note: null })
      void invoke('schedule_target_get')
      void invoke('inventory_outbox_complete', { eventUuid: 'e', cloudId: '42', resultJson: '{}' })

      // @ts-expect-error: a required argument is missing
      void invoke('settings_set', { key: 'k' })
      // @ts-expect-error: values travel as texts
      void invoke('settings_set', { key: 'k', value: 5 })
      // @ts-expect-error: argument keys are camelCase, as the router reads them
      void invoke('schedules_mark_planned_local', { schedule_local_num: 3 })
      // @ts-expect-error: a command without arguments takes none
      void invoke('settings_all', {})
      // @ts-expect-error: required arguments cannot be left out
      void invoke('db_backup_restore')
      // @ts-expect-error: no such command
      void invoke('settings_sett')
    }
    expect(calls).toBeTypeOf('function')
  })
})
