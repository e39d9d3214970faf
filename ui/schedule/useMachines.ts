// The plant's roasting machines, kept only on this installation as one JSON list in the setting
// "machines". The Preferences dialog edits them; the planners and the live screens read them.
import { computed, readonly, ref } from 'vue'
import { randomUuid } from '../shared/randomUuid'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

export type FuelType = 'gas' | 'electric' | 'wood' | 'dual' | 'induction'

export const FUEL_TYPES: readonly FuelType[] = ['gas', 'electric', 'wood', 'dual', 'induction']

export interface Machine {
  uuid: string
  name: string
  make: string | null
  model: string | null
  capacity_kg: number | null
  optimal_capacity_kg: number | null
  fuel_type: FuelType | null
  drum_speed_rpm: number | null
  min_batch_size_kg: number | null
  max_batch_size_kg: number | null
  avg_roast_duration_minutes: number | null
  warmup_time_minutes: number | null
  cooldown_minutes: number | null
  is_active: boolean
  notes: string | null
  archived_at: number | null
  created_at: number
  updated_at: number
}

/** What a caller gives: the name, and any of the editable members. */
export type MachineInput = Pick<Machine, 'name'> &
  Partial<Omit<Machine, 'uuid' | 'name' | 'archived_at' | 'created_at' | 'updated_at'>>

export type MachinePatch = Partial<Omit<Machine, 'uuid' | 'created_at'>>

export const MACHINES_SETTING = 'machines'

const list = ref<Machine[]>([])
let started = false

registerStoreReset(() => {
  list.value = []
  started = false
})

function read(): void {
  const text = useSettings().get(MACHINES_SETTING)
  if (!text) return
  try {
    const parsed: unknown = JSON.parse(text)
    if (Array.isArray(parsed)) list.value = parsed as Machine[]
  } catch {
    // an unreadable list counts as empty
  }
}

async function write(): Promise<void> {
  await useSettings().set(MACHINES_SETTING, JSON.stringify(list.value))
}

async function create(input: MachineInput): Promise<Machine> {
  const now = Date.now()
  const machine: Machine = {
    uuid: randomUuid(),
    name: input.name,
    make: input.make ?? null,
    model: input.model ?? null,
    capacity_kg: input.capacity_kg ?? null,
    optimal_capacity_kg: input.optimal_capacity_kg ?? null,
    fuel_type: input.fuel_type ?? null,
    drum_speed_rpm: input.drum_speed_rpm ?? null,
    min_batch_size_kg: input.min_batch_size_kg ?? null,
    max_batch_size_kg: input.max_batch_size_kg ?? null,
    avg_roast_duration_minutes: input.avg_roast_duration_minutes ?? null,
    warmup_time_minutes: input.warmup_time_minutes ?? null,
    cooldown_minutes: input.cooldown_minutes ?? null,
    is_active: input.is_active ?? true,
    notes: input.notes ?? null,
    archived_at: null,
    created_at: now,
    updated_at: now,
  }
  list.value = [...list.value, machine]
  await write()
  return machine
}

async function change(uuid: string, patch: MachinePatch): Promise<void> {
  const index = list.value.findIndex((m) => m.uuid === uuid)
  if (index < 0) return
  const next = [...list.value]
  next[index] = { ...next[index], ...patch, updated_at: Date.now() }
  list.value = next
  await write()
}

function update(uuid: string, patch: MachinePatch): Promise<void> {
  return change(uuid, patch)
}

function archive(uuid: string): Promise<void> {
  return change(uuid, { archived_at: Date.now() })
}

function restore(uuid: string): Promise<void> {
  return change(uuid, { archived_at: null })
}

function find(uuid: string): Machine | undefined {
  return list.value.find((m) => m.uuid === uuid)
}

const store = {
  all: readonly(list),
  active: computed(() => list.value.filter((m) => m.archived_at == null)),
  archived: computed(() => list.value.filter((m) => m.archived_at != null)),
  create,
  update,
  archive,
  restore,
  find,
}

export type MachinesStore = typeof store

export function useMachines(): MachinesStore {
  if (!started) {
    started = true
    read()
    useSettings().whenReady(() => {
      if (list.value.length === 0) read()
    })
  }
  return store
}
