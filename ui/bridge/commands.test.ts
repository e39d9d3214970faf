import { describe, expect, expectTypeOf, it } from 'vitest'
import { invoke, listen } from './index'
import type {
  BackupEntry,
  DiscoveryCandidate,
  DownloadEvent,
  HardwareProfile,
  HardwareStatus,
  ResetResult,
  UpdateInfo,
  UpdateOffer,
} from './index'

// The checks are the compiler's (the build type-checks this file): the calls are only compiled,
// never run, since they would need the shell.
describe('the typed command map', () => {
  it('gives each call the arguments of its command and the type of its answer', () => {
    const calls = () => {
      expectTypeOf(invoke('db_backups_list')).resolves.toEqualTypeOf<BackupEntry[]>()
      expectTypeOf(
        invoke('db_backup_create', { reason: 'manual', actor: 'me' }),
      ).resolves.toEqualTypeOf<BackupEntry>()
      expectTypeOf(
        invoke('db_reset', { actor: 'me', force: false }),
      ).resolves.toEqualTypeOf<ResetResult>()
      expectTypeOf(invoke('check_for_update')).resolves.toEqualTypeOf<UpdateInfo>()
      expectTypeOf(invoke('hardware_presets')).resolves.toEqualTypeOf<HardwareProfile[]>()
      expectTypeOf(invoke('settings_get', { key: 'k' })).resolves.toEqualTypeOf<string | null>()
      expectTypeOf(invoke('settings_all')).resolves.toEqualTypeOf<Record<string, string>>()
      expectTypeOf(invoke('plugin:app|version')).resolves.toEqualTypeOf<string>()
      expectTypeOf(invoke('plugin:credentials|get', { name: 'n' })).resolves.toEqualTypeOf<
        string | null
      >()
      expectTypeOf(invoke('plugin:updater|check')).resolves.toEqualTypeOf<UpdateOffer | null>()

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
      // @ts-expect-error: a plugin command's arguments are checked as well
      void invoke('plugin:credentials|set', { name: 'n' })
      // @ts-expect-error: no such plugin command
      void invoke('plugin:app|versions')
    }
    expect(calls).toBeTypeOf('function')
  })

  it("gives each event's handler that event's payload", () => {
    const subscriptions = () => {
      void listen('hardware:status', (payload) => {
        expectTypeOf(payload).toEqualTypeOf<HardwareStatus>()
      })
      void listen('discovery:device-lost', (payload) => {
        expectTypeOf(payload).toEqualTypeOf<DiscoveryCandidate>()
      })
      void listen('updater:download', (payload) => {
        expectTypeOf(payload).toEqualTypeOf<DownloadEvent>()
      })
      void listen('menu:navigate', (payload) => {
        expectTypeOf(payload).toEqualTypeOf<string>()
      })
      // @ts-expect-error: no such event
      void listen('hardware:stat', () => {})
      // @ts-expect-error: a handler for another payload
      void listen('roast:tick', (payload: string) => payload)
    }
    expect(subscriptions).toBeTypeOf('function')
  })
})
