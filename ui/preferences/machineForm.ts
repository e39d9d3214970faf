// The machine form's texts and how they become a stored machine. Weights are kilograms in the
// store and pounds on screen in imperial mode.
import { formatNumberUpTo } from '../i18n/formatting'
import { KG_PER_POUND } from '../i18n/useUnits'
import type { FuelType, Machine, MachineInput } from '../schedule/useMachines'
import { readNumber, boundsRefusal, rangeRefusal } from '../shared/numberRules'
import type { Bounds, Refusal } from '../shared/numberRules'

export const WEIGHT_FIELDS = [
  'capacity_kg',
  'optimal_capacity_kg',
  'min_batch_size_kg',
  'max_batch_size_kg',
] as const
export const PLAIN_NUMBER_FIELDS = [
  'drum_speed_rpm',
  'avg_roast_duration_minutes',
  'warmup_time_minutes',
  'cooldown_minutes',
] as const

type WeightField = (typeof WEIGHT_FIELDS)[number]
type PlainNumberField = (typeof PLAIN_NUMBER_FIELDS)[number]

export type MachineFormTexts = {
  name: string
  make: string
  model: string
  notes: string
  fuel_type: FuelType | null
  is_active: boolean
} & Record<WeightField | PlainNumberField, string>

function weightText(kg: number | null, imperial: boolean): string {
  if (kg === null) return ''
  // Two decimals in pounds; trailing zeros dropped so a whole number reads whole.
  return imperial ? String(Number((kg / KG_PER_POUND).toFixed(2))) : String(kg)
}

function plainText(value: number | null): string {
  return value === null ? '' : String(value)
}

/** The texts a form opens with: empty for a new machine. */
export function machineFormTexts(machine: Machine | null, imperial: boolean): MachineFormTexts {
  return {
    name: machine?.name ?? '',
    make: machine?.make ?? '',
    model: machine?.model ?? '',
    notes: machine?.notes ?? '',
    fuel_type: machine?.fuel_type ?? null,
    is_active: machine?.is_active ?? true,
    capacity_kg: weightText(machine?.capacity_kg ?? null, imperial),
    optimal_capacity_kg: weightText(machine?.optimal_capacity_kg ?? null, imperial),
    min_batch_size_kg: weightText(machine?.min_batch_size_kg ?? null, imperial),
    max_batch_size_kg: weightText(machine?.max_batch_size_kg ?? null, imperial),
    drum_speed_rpm: plainText(machine?.drum_speed_rpm ?? null),
    avg_roast_duration_minutes: plainText(machine?.avg_roast_duration_minutes ?? null),
    warmup_time_minutes: plainText(machine?.warmup_time_minutes ?? null),
    cooldown_minutes: plainText(machine?.cooldown_minutes ?? null),
  }
}

// Sane limits for a shop roaster: the largest batch drums hold some hundreds of kilograms and
// turn well under a hundred times a minute. Weights are checked in the unit the form shows.
const MAX_WEIGHT = { metric: 1000, imperial: 2200 }
const PLAIN_BOUNDS: Record<PlainNumberField, Bounds> = {
  drum_speed_rpm: { above: 0, atMost: 200 },
  avg_roast_duration_minutes: { above: 0, atMost: 120 },
  warmup_time_minutes: { atLeast: 0, atMost: 240 },
  cooldown_minutes: { atLeast: 0, atMost: 60 },
}

export type MachineRefusals = Partial<Record<WeightField | PlainNumberField, Refusal>>

/** Why the form's numbers cannot be saved, by field; empty when they can. */
export function machineRefusals(
  form: MachineFormTexts,
  imperial: boolean,
  decimalComma: boolean,
): MachineRefusals {
  const refusals: MachineRefusals = {}
  const values: Partial<Record<WeightField | PlainNumberField, number>> = {}
  const weightBounds: Bounds = { above: 0, atMost: MAX_WEIGHT[imperial ? 'imperial' : 'metric'] }
  const fields = [...WEIGHT_FIELDS, ...PLAIN_NUMBER_FIELDS]
  for (const field of fields) {
    const reading = readNumber(form[field], decimalComma)
    if (reading.state === 'empty') continue
    if (reading.state === 'refused') {
      refusals[field] = reading.refusal
      continue
    }
    values[field] = reading.value
    const bounds = (WEIGHT_FIELDS as readonly string[]).includes(field)
      ? weightBounds
      : PLAIN_BOUNDS[field as PlainNumberField]
    const refusal = boundsRefusal(reading.value, bounds)
    if (refusal) refusals[field] = refusal
  }
  const order = rangeRefusal(values.min_batch_size_kg ?? null, values.max_batch_size_kg ?? null)
  if (order) {
    refusals.min_batch_size_kg ??= order
    refusals.max_batch_size_kg ??= order
  }
  return refusals
}

function textNumber(text: string, decimalComma: boolean): number | null {
  const reading = readNumber(text, decimalComma)
  return reading.state === 'number' ? reading.value : null
}

function textOrNull(text: string): string | null {
  const trimmed = text.trim()
  return trimmed === '' ? null : trimmed
}

/**
 * The stored members of a filled form. A weight left as it opened keeps the stored kilograms, so
 * opening and saving a machine in pounds never shifts it by the rounding of the pounds shown.
 */
export function machineFromForm(
  form: MachineFormTexts,
  opened: MachineFormTexts,
  machine: Machine | null,
  imperial: boolean,
  decimalComma = false,
): MachineInput {
  const input: MachineInput = {
    name: form.name.trim(),
    make: textOrNull(form.make),
    model: textOrNull(form.model),
    notes: textOrNull(form.notes),
    fuel_type: form.fuel_type,
    is_active: form.is_active,
  }
  for (const field of WEIGHT_FIELDS) {
    if (machine && form[field] === opened[field]) {
      input[field] = machine[field]
      continue
    }
    const value = textNumber(form[field], decimalComma)
    input[field] = value !== null && imperial ? value * KG_PER_POUND : value
  }
  for (const field of PLAIN_NUMBER_FIELDS) input[field] = textNumber(form[field], decimalComma)
  return input
}

/** The list's second line: make and model, then the capacity in kilograms when stored. */
export function machineSubtitle(machine: Machine, withCapacity: boolean): string {
  const makeModel = [machine.make, machine.model].filter((part) => part).join(' · ')
  if (!withCapacity || machine.capacity_kg == null) return makeModel
  const capacity = `· ${formatNumberUpTo(machine.capacity_kg, 4)} kg`
  return makeModel ? `${makeModel} ${capacity}` : capacity
}
