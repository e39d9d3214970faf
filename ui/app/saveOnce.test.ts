// A second activation of a save while its request is still pending sends nothing. A loading
// button stops only the pointer: Enter or Space on the focused button is a click to the browser,
// and Enter in a form's field submits it again.
import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { Component } from 'vue'
import 'vuetify/components'
import SyncDetailsDialog from '../cloud/SyncDetailsDialog.vue'
import CreateCuppingDialog from '../cuppings/CreateCuppingDialog.vue'
import AddBeanDialog from '../inventory/AddBeanDialog.vue'
import AddSupplierDialog from '../inventory/AddSupplierDialog.vue'
import MachinesSection from '../preferences/MachinesSection.vue'
import RestoreDialog from '../preferences/data/RestoreDialog.vue'
import SaveAsProfileDialog from '../roasts/SaveAsProfileDialog.vue'
import ScheduleRoastDialog from '../schedule/ScheduleRoastDialog.vue'
import { createFakeInventory } from '../testing/fakeInventory'
import type { FakeShellOptions } from '../testing/fakeShell'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'

type Commands = NonNullable<FakeShellOptions['commands']>
type Page = Awaited<ReturnType<typeof mountWithPage>>
type Shell = NonNullable<Page['shell']>

interface Family {
  family: string
  component: Component
  props?: Record<string, unknown>
  mirror?: Record<string, string>
  commands?: Commands
  /** The native call that carries the save; held unanswered while the test activates. */
  request: string
  settingKey?: string
  /** Brings the form to where it can save. */
  ready?: (wrapper: Page['wrapper']) => Promise<void>
  /** One activation of the save, as the user's click or Enter reaches the page. */
  activate: () => void
}

const empty = () => []
const click = (selector: string) => () => {
  $(selector).click()
}
// Enter in one of the form's fields: the browser's implicit submission.
const submit = (selector: string) => () => {
  $(selector).dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }))
}

async function type(selector: string, text: string): Promise<void> {
  const input = $(`${selector} input, ${selector} textarea`) as HTMLInputElement
  input.value = text
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

const mirrorRow = (local_uuid: string, data: Record<string, unknown>) => ({
  local_uuid,
  id: null,
  data: JSON.stringify(data),
  sync_status: 'pending_push',
  created_at: 1,
  updated_at: 1,
  deleted_at: null,
})

const offline = { 'connection.mode': 'offline' }

const FAMILIES: Family[] = [
  {
    family: 'schedule: Schedule a roast',
    component: ScheduleRoastDialog,
    props: { modelValue: true },
    mirror: offline,
    commands: {
      inventory_beans_list: () => [mirrorRow('bean-1', { name: 'Kenya Kiambu' })],
      inventory_dry_inventory_list: () => [
        mirrorRow('lot-1', { weight_balance: 30_000, brovika_local_bean_uuid: 'bean-1' }),
      ],
      inventory_warehouse_locations_list: empty,
      inventory_suppliers_list: empty,
      inventory_outbox_pending: empty,
      schedules_list_unsynced: empty,
      roasts_list: empty,
      coffee_profiles_list: empty,
      schedules_create_local: () => ({ schedule: { local_num: -1001 }, event_uuid: 'e1' }),
    },
    request: 'schedules_create_local',
    ready: async (wrapper) => {
      const picker = wrapper
        .findAllComponents({ name: 'VSelect' })
        .find((s) => s.attributes('data-test') === 'lot-picker')
      await vi.waitFor(() => {
        expect(picker?.props('items')).toHaveLength(1)
      })
      const [lot] = picker?.props('items') as { value: unknown }[]
      await picker?.setValue(lot.value)
      await type('[data-test=lot-weight]', '12')
    },
    activate: click('[data-test=schedule-submit]'),
  },
  {
    family: 'inventory: new supplier',
    component: AddSupplierDialog,
    props: { modelValue: true },
    commands: createFakeInventory().commands,
    request: 'inventory_suppliers_create_local',
    ready: () => type('[data-test=supplier-name]', 'Ana Ruiz'),
    activate: click('[data-test=supplier-submit]'),
  },
  {
    family: 'green beans: new coffee',
    component: AddBeanDialog,
    props: { modelValue: true },
    commands: createFakeInventory().commands,
    request: 'inventory_beans_create_local',
    ready: async () => {
      await type('[data-test=bean-name]', 'Kiambu AA')
      await type('[data-test=bean-country]', 'Kenya')
    },
    activate: click('[data-test=add-bean-submit]'),
  },
  {
    family: 'cuppings: new cupping',
    component: CreateCuppingDialog,
    props: { modelValue: true },
    commands: {
      cuppings_list: empty,
      roasts_list: empty,
      schedules_list_unsynced: empty,
      inventory_outbox_pending: empty,
      cuppings_create_local: () => ({ local_uuid: 'new', brovika_event_uuid: 'ev' }),
    },
    request: 'cuppings_create_local',
    activate: click('[data-test=cupping-form-save]'),
  },
  {
    family: 'profiles: save a roast as a profile',
    component: SaveAsProfileDialog,
    props: {
      modelValue: true,
      roast: {
        id: '7',
        batch: 'B-7',
        date: '2026-03-04',
        coffee: 'Kenya Kiambu',
        profile: '',
        machine: '',
        operator: '',
        weightIn: '12',
        weightOut: '10.2',
        loss: '15',
        duration: '10:00',
        score: 0,
        localUuid: null,
        greenKg: 12,
        lossPct: 15,
      },
    },
    commands: {
      coffee_profiles_list: empty,
      inventory_outbox_pending: empty,
      coffee_profiles_create_local: () => ({ local_uuid: 'p1', event_uuid: 'e1' }),
    },
    request: 'coffee_profiles_create_local',
    activate: click('[data-test=save-profile-save]'),
  },
  {
    family: 'machines: new machine',
    component: MachinesSection,
    mirror: { machines: '[]' },
    request: 'settings_set',
    settingKey: 'machines',
    ready: async () => {
      $('[data-test=machine-add]').click()
      await flushPromises()
      await type('[data-test=machine-name]', 'Loring S15')
    },
    activate: submit('[data-test=machine-form]'),
  },
  {
    family: 'preferences: restore a backup',
    component: RestoreDialog,
    props: {
      entry: {
        file: 'brovika-20260304.db',
        path: '',
        reason: 'manual',
        actor: 'Ada',
        os_user: 'ada',
        created_at_ms: 1_772_600_000_000,
        size_bytes: 4096,
        schema_version: null,
        note: null,
      },
    },
    commands: { db_backup_restore: () => null, db_backups_list: empty },
    request: 'db_backup_restore',
    activate: click('[data-test=restore-confirm]'),
  },
  {
    family: 'cloud: retry every queued event',
    component: SyncDetailsDialog,
    props: { modelValue: true },
    commands: {
      inventory_outbox_pending: () => [
        {
          event_uuid: 'e-1',
          event_type: 'cupping.upsert',
          payload: '{}',
          local_uuid: null,
          created_at: Date.now(),
          attempts: 5,
          last_error: null,
          completed_at: null,
          result: null,
        },
      ],
      inventory_outbox_reset_attempts: () => null,
    },
    request: 'inventory_outbox_reset_attempts',
    activate: click('[data-test=sync-retry-all]'),
  },
]

/** Holds every call of `request` (for a setting, of that key) until the answer is released. */
function holdRequest(shell: Shell, family: Family): () => void {
  let release = () => {}
  const gate = new Promise<void>((resolve) => (release = resolve))
  const answer = shell.invoke.getMockImplementation()
  if (!answer) throw new Error('the fake shell has no invoke')
  shell.invoke.mockImplementation(async (cmd: string, args?: unknown) => {
    const key = (args as { key?: string } | undefined)?.key
    if (cmd === family.request && (!family.settingKey || key === family.settingKey)) await gate
    return answer(cmd, args)
  })
  return release
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  unmountAll()
  vi.restoreAllMocks()
})

describe('a save activated twice while its request is pending', () => {
  it.each(FAMILIES)('$family sends one request', async (family) => {
    const mirror = family.mirror ?? {}
    const { wrapper, shell } = await mountWithPage(family.component, {
      mirror,
      props: family.props,
      shell: { settings: mirror, commands: family.commands },
    })
    if (!shell) throw new Error('no shell')
    await family.ready?.(wrapper)
    const release = holdRequest(shell, family)
    const sent = () =>
      shell
        .callsOf(family.request)
        .filter((args) => !family.settingKey || (args as { key: string }).key === family.settingKey)

    family.activate()
    await flushPromises()
    expect(sent()).toHaveLength(1)
    family.activate()
    await flushPromises()
    expect(sent()).toHaveLength(1)

    release()
    await flushPromises()
    expect(sent()).toHaveLength(1)
  })
})
