// The rules of the schedule-roast form: weights against lots and the machine, how many batches a
// lot makes, and the creation of each batch in the cloud or, with its outbox event, locally.
import { invoke, isInsideShell } from '../bridge'
import type { CreateLocalScheduleInput } from '../bridge'
import type { BridgeResult } from '../cloud'
import { formatNumber } from '../i18n/formatting'
import { localDay } from '../shared/calendarDay'
import { batchWeightKg } from '../shared/weight'
import type { GreenLot } from '../inventory/useGreenLots'
import type { ScheduleKey } from '../live/useRoastTarget'
import type { Machine } from './useMachines'

/** One lot row of the form. */
export interface AllocationRow {
  key: string
  lotId: number | null
  weightInput: string
}

export function newAllocationRow(): AllocationRow {
  return {
    key: 'a' + Math.random().toString(36).slice(2, 10).padEnd(8, '0'),
    lotId: null,
    weightInput: '',
  }
}

const EPSILON = 0.001

/** How a row's weight is read; the form reads it in the page's language. */
export type WeightOf = (row: AllocationRow) => number | null

const typedWeight: WeightOf = (row) => batchWeightKg(row.weightInput)

export function isOverLot(
  row: AllocationRow,
  lot: GreenLot | undefined,
  weightOf: WeightOf = typedWeight,
): boolean {
  const weight = weightOf(row)
  return lot !== undefined && weight !== null && weight > lot.available_kg + EPSILON
}

export interface UsableRow {
  row: AllocationRow
  lot: GreenLot
  weightKg: number
}

export interface Allocation {
  rows: UsableRow[]
  total: number
  /** The usable row with the largest weight, the earlier one on a tie. */
  primary: UsableRow | null
  anyOverLot: boolean
}

export function allocate(
  rows: readonly AllocationRow[],
  lots: readonly GreenLot[],
  weightOf: WeightOf = typedWeight,
): Allocation {
  const byId = new Map(lots.map((lot) => [lot.lot_id, lot]))
  const usable: UsableRow[] = []
  let total = 0
  let anyOverLot = false
  for (const row of rows) {
    const lot = row.lotId === null ? undefined : byId.get(row.lotId)
    const weight = weightOf(row)
    if (weight !== null) total += weight
    if (isOverLot(row, lot, weightOf)) anyOverLot = true
    if (lot && weight !== null) usable.push({ row, lot, weightKg: weight })
  }
  let primary: UsableRow | null = null
  for (const entry of usable) if (!primary || entry.weightKg > primary.weightKg) primary = entry
  return { rows: usable, total, primary, anyOverLot }
}

/** The batch a machine is best at: its optimal batch, else its largest, else its capacity. */
export function machineCap(machine: Machine | null | undefined): number | null {
  if (!machine) return null
  return machine.optimal_capacity_kg ?? machine.max_batch_size_kg ?? machine.capacity_kg ?? null
}

export function isOverCap(total: number, machine: Machine | null | undefined): boolean {
  const cap = machineCap(machine)
  return cap !== null && cap > 0 && total > cap + EPSILON
}

export function isBelowMinimum(total: number, machine: Machine | null | undefined): boolean {
  const minimum = machine?.min_batch_size_kg ?? 0
  return minimum > 0 && total > 0 && total < minimum - EPSILON
}

export interface BatchOffer {
  /** How many batches of this weight the lot makes, at least 1. */
  most: number
  countUsed: number
  remainderKg: number
}

export function batchOffer(weightKg: number, availableKg: number, typed: unknown): BatchOffer {
  const most = Math.max(1, Math.floor((availableKg + 0.000001) / weightKg))
  const whole = Math.trunc(Number(typed))
  const countUsed = Math.min(Number.isFinite(whole) && whole >= 1 ? whole : 1, most)
  return { most, countUsed, remainderKg: Math.max(0, availableKg - countUsed * weightKg) }
}

/** The weight a machine fills a picked lot with: its optimal batch, else its capacity. */
export function machineFill(machine: Machine | null | undefined): string | null {
  const kg = machine?.optimal_capacity_kg ?? machine?.capacity_kg ?? null
  return kg !== null && Number.isFinite(kg) && kg > 0 ? formatNumber(kg, 2) : null
}

/** Every quarter hour from 05:00 to 22:45; today only those not yet past. */
export function timeOptions(isToday: boolean, nowHHMM: string): string[] {
  const times: string[] = []
  for (let minutes = 5 * 60; minutes <= 22 * 60 + 45; minutes += 15) {
    const text = `${String(Math.floor(minutes / 60)).padStart(2, '0')}:${String(minutes % 60).padStart(2, '0')}`
    if (!isToday || text >= nowHHMM) times.push(text)
  }
  return times
}

/** The choices a batch carries besides its lots. */
export interface BatchChoices {
  date: string
  machineName: string | null
  operatorName: string | null
  operatorCloudId: number | null
  profileId: number | null
  profileName: string | null
}

export type AllocationEntry =
  | { brovika_local_dry_inventory_uuid: string; weight_kg: number }
  | { dry_inventory_id: number; weight_kg: number }

export function allocationEntries(rows: readonly UsableRow[]): AllocationEntry[] {
  return rows.map(({ lot, weightKg }) =>
    lot.local_uuid
      ? { brovika_local_dry_inventory_uuid: lot.local_uuid, weight_kg: weightKg }
      : { dry_inventory_id: lot.lot_id, weight_kg: weightKg },
  )
}

function primaryLot(allocation: Allocation): GreenLot {
  if (!allocation.primary) throw new Error('a batch needs a lot with a weight')
  return allocation.primary.lot
}

/** The coffee a batch is named after: the primary lot's bean, else its lot number or country. */
export function coffeeName(lot: GreenLot): string | null {
  const bean = lot.bean_name.trim()
  if (bean) return bean
  if (lot.lot_number) return `Lot ${lot.lot_number}`
  return lot.country || null
}

export function cloudPayload(
  allocation: Allocation,
  choices: BatchChoices,
  batchNumber: string,
  time: string | null,
): Record<string, unknown> {
  const primary = primaryLot(allocation)
  return {
    green_weight_kg: allocation.total,
    scheduled_date: choices.date,
    scheduled_time: time,
    ...(batchNumber ? { batch_number: batchNumber } : {}),
    roaster_id: null,
    roaster_name_snapshot: choices.machineName,
    assigned_user_id: choices.operatorCloudId,
    operator_name_snapshot: choices.operatorName,
    roast_profile_id: choices.profileId,
    roast_profile_name_snapshot: choices.profileName,
    allocations: allocationEntries(allocation.rows),
    ...(primary.local_uuid
      ? { brovika_local_dry_inventory_uuid: primary.local_uuid }
      : { dry_inventory_id: primary.lot_id }),
  }
}

export function localInput(
  allocation: Allocation,
  choices: BatchChoices,
  batchNumber: string,
  time: string | null,
): CreateLocalScheduleInput {
  const primary = primaryLot(allocation)
  return {
    dry_inventory_id: primary.lot_id,
    dry_inventory_local_uuid: primary.mirror_local_uuid,
    bean_name_snapshot: coffeeName(primary),
    green_weight_kg: allocation.total,
    scheduled_date: choices.date,
    scheduled_time: time,
    roaster_id: null,
    assigned_user_id: choices.operatorCloudId,
    roast_profile_id: choices.profileId,
    roaster_name_snapshot: choices.machineName,
    operator_name_snapshot: choices.operatorName,
    roast_profile_name_snapshot: choices.profileName,
    batch_number: batchNumber || null,
  }
}

/**
 * The local path: offline, or any lot the cloud does not know yet, so that no local lot uuid
 * reaches the tenant before its lot does.
 */
export function createsLocally(allocation: Allocation, connected: boolean): boolean {
  return !connected || allocation.rows.some(({ lot }) => lot.local_uuid !== null)
}

export interface CreateDeps {
  isConnected: () => boolean
  nextBatchNumber: (context: { coffeeCode?: string; date: Date }) => Promise<string>
  post: (path: string, body: string) => Promise<BridgeResult>
  /** Told the key of each batch made, for what is stored beside it. */
  created?: (key: ScheduleKey) => void
}

export type CreateOutcome =
  { ok: true; created: number } | { ok: false; created: number; error: string }

/**
 * Creates one batch per time in order; the first failure stops the rest and the batches made
 * before it stay.
 */
export async function createBatches(
  allocation: Allocation,
  choices: BatchChoices,
  times: readonly (string | null)[],
  deps: CreateDeps,
): Promise<CreateOutcome> {
  const primary = primaryLot(allocation)
  let created = 0
  for (const time of times) {
    const batchNumber = await deps.nextBatchNumber({
      ...(primary.coffee_code ? { coffeeCode: primary.coffee_code } : {}),
      date: localDay(choices.date) ?? new Date(),
    })
    const payload = cloudPayload(allocation, choices, batchNumber, time)
    if (createsLocally(allocation, deps.isConnected())) {
      if (!isInsideShell()) return { ok: false, created, error: 'no_connection' }
      let localNum: number
      try {
        const reply = await invoke('schedules_create_local', {
          input: localInput(allocation, choices, batchNumber, time),
          outboxPayload: JSON.stringify(payload),
        })
        localNum = reply.schedule.local_num
      } catch (reason) {
        console.warn('[schedule] local create failed', reason)
        return { ok: false, created, error: 'local_write_failed' }
      }
      deps.created?.({ scheduleId: null, scheduleLocalNum: localNum })
    } else {
      const reply = await deps.post('/api/bridge/schedules', JSON.stringify(payload))
      if (!reply.ok) return { ok: false, created, error: reply.error.code }
      const id = Number((reply.data as { data?: { id?: unknown } } | null)?.data?.id)
      if (Number.isSafeInteger(id) && id > 0)
        deps.created?.({ scheduleId: id, scheduleLocalNum: null })
    }
    created++
  }
  return { ok: true, created }
}
