// The values a new coffee profile takes from a stored roast: its record first, the table row's
// numbers where the record has nothing.
import type { NewCoffeeProfile } from '../profiles/useCoffeeProfiles'
import type { RoastTableRow } from './roastRows'

type Obj = Record<string, unknown>

export type ProfileValues = Pick<
  NewCoffeeProfile,
  | 'default_green_weight'
  | 'target_charge_temperature'
  | 'target_drop_temperature'
  | 'target_first_crack_time_seconds'
  | 'target_development_time_seconds'
  | 'target_loss_percent'
  | 'curve_points'
>

function num(value: unknown): number | null {
  return typeof value === 'number' ? value : null
}

function list(value: unknown): unknown[] {
  return Array.isArray(value) ? value : []
}

function rounded(value: number | null, decimals: number): number | null {
  if (value === null || !Number.isFinite(value)) return null
  const scale = 10 ** decimals
  return Math.round(value * scale) / scale
}

/**
 * The values as the dialog previews them, so that the profile keeps what the roaster saw: charge
 * and drop temperatures to 0.1 °C, the loss to 0.1 %, the weight to 10 g, times in whole seconds.
 * The charge temperature is the bean temperature at CHARGE (time 0), not the first sample: the
 * record keeps the minute before CHARGE, whose first sample is still preheat.
 */
export function profileValues(record: Obj | null, row: RoastTableRow | null): ProfileValues {
  const r = record ?? {}
  const temps = list(r.samples)
    .filter(
      (s): s is Obj => typeof s === 'object' && s !== null && typeof (s as Obj).bt === 'number',
    )
    .map((s) => ({ t: num(s.t) ?? 0, bt: s.bt as number }))
    .sort((a, b) => a.t - b.t)
  const charged = temps.find((s) => s.t >= 0)
  const fc = num(r.first_crack_start_seconds)
  const end = num(r.drop_seconds) ?? num(r.total_seconds)
  return {
    default_green_weight: rounded(num(r.green_weight_kg) ?? row?.greenKg ?? null, 2),
    target_charge_temperature: rounded(charged ? charged.bt : null, 1),
    target_drop_temperature: rounded(temps.length > 0 ? temps[temps.length - 1].bt : null, 1),
    target_first_crack_time_seconds: rounded(fc, 0),
    target_development_time_seconds:
      fc !== null && end !== null && end >= fc ? rounded(end - fc, 0) : null,
    target_loss_percent: rounded(num(r.weight_loss_pct) ?? row?.lossPct ?? null, 1),
    curve_points: record
      ? { samples: list(r.samples), setpoints: list(r.setpoints), events: list(r.events) }
      : null,
  }
}

/**
 * "<coffee> profile", else "Profile from <number>", else "Saved profile", in the page's language:
 * the user sees it in the name field and keeps what is there.
 */
export function defaultProfileName(
  row: RoastTableRow | null,
  t: (key: string, named: Record<string, unknown>) => string,
): string {
  if (!row) return t('profiles.saveAs.nameNone', {})
  return row.coffee && row.coffee !== '—'
    ? t('profiles.saveAs.nameCoffee', { coffee: row.coffee })
    : t('profiles.saveAs.nameRoast', { id: row.id })
}
