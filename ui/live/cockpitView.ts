// The cockpit's readings of the stores: which batches its list shows and in what order, the phase
// bar's shares, the status pill, the extra sensor lines and the control values typed in.
import type { TelemetrySample } from '../bridge'
import type { Metric } from '../bridge/records'
import { formatClock } from '../charts/roastChartOption'
import { formatKg, formatKgText, formatNumber } from '../i18n/formatting'
import type { RoastContext } from './useRoastSession'

/** The members of a schedule row the cockpit reads (store rows and preview rows alike). */
export interface CockpitRow {
  num: number
  green: string
  weight: string
  date: string
  time: string
  status: string
  weightState: string
  actualGreenKg?: number | null
  actualTime?: string | null
  batchNumber?: string | null
}

const DASH = '—'

/** The running roast's batch: its cloud id, else its local number; null when neither is one. */
export function runningScheduleKey(ctx: Readonly<RoastContext> | null): number | null {
  if (typeof ctx?.scheduleId === 'number' && Number.isFinite(ctx.scheduleId)) return ctx.scheduleId
  const num = Number.parseInt(ctx?.scheduleLocalUuid ?? '', 10)
  return Number.isNaN(num) ? null : num
}

const STATUS_RANK: Readonly<Record<string, number>> = { active: 0, done: 2 }

function sortKey(row: CockpitRow): string {
  const date = row.date || '9999-99-99'
  const time = !row.time || row.time === DASH ? '99:99' : row.time
  return `${date} ${time}`
}

/**
 * The batches of the day's list: the bound one, running or finished ones and those weighed out
 * and not cancelled; running first, finished last, each part by date and time.
 */
export function cockpitRows<T extends CockpitRow>(
  rows: readonly T[],
  boundKey: number | null,
): T[] {
  return rows
    .filter(
      (row) =>
        row.num === boundKey ||
        row.status === 'active' ||
        row.status === 'done' ||
        row.status === 'roasted' ||
        (row.weightState === 'weighed_out' && row.status !== 'cancelled'),
    )
    .map((row) => ({ row, rank: STATUS_RANK[row.status] ?? 1, key: sortKey(row) }))
    .sort((a, b) => a.rank - b.rank || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0))
    .map((entry) => entry.row)
}

/**
 * Where the list's batches come from: the stored ones, else the example day, but the example day
 * only while no roast is bound or under way, so that no made-up batch stands beside a real roast.
 */
export function listedSchedule<T extends CockpitRow>(
  stored: readonly T[],
  example: readonly T[],
  roastUnderWay: boolean,
): { rows: readonly T[]; example: boolean } {
  if (stored.length > 0 || roastUnderWay) return { rows: stored, example: false }
  return { rows: example, example: true }
}

/** The green weight as a row shows it: the weighed kilograms, else the planned text. */
export function rowWeight(row: CockpitRow): string {
  return typeof row.actualGreenKg === 'number'
    ? formatKg(row.actualGreenKg, 1)
    : formatKgText(row.weight)
}

export function rowGreen(row: CockpitRow, untitled: string): string {
  const green = row.green.trim()
  return green === '' || green === DASH ? untitled : green
}

export const PHASE_KEYS = ['drying', 'maillard', 'development'] as const
export type PhaseKey = (typeof PHASE_KEYS)[number]

export interface PhaseShare {
  key: PhaseKey
  pct: number
  seconds: number
  /** The segment's text, or null when it is too narrow to carry one. */
  text: string | null
}

/** Whole percentages summing to 100: development takes the rounding's remainder. */
export function phaseShares(durations: Readonly<Record<PhaseKey, number>>): PhaseShare[] {
  const total = durations.drying + durations.maillard + durations.development
  const drying = total > 0 ? Math.round((durations.drying / total) * 100) : 0
  const maillard = total > 0 ? Math.round((durations.maillard / total) * 100) : 0
  const development = total > 0 ? Math.max(0, 100 - drying - maillard) : 0
  const pct = { drying, maillard, development }
  return PHASE_KEYS.map((key) => ({
    key,
    pct: pct[key],
    seconds: durations[key],
    text: pct[key] >= 8 ? `${pct[key]}% · ${formatClock(durations[key])}` : null,
  }))
}

export type StatusPill = 'simulator' | 'liveSynced' | 'synced' | 'recordingLocally' | 'offline'

export function statusPill(state: {
  simulatorRunning: boolean
  cloudConnected: boolean
  liveConnected: boolean
}): StatusPill {
  if (state.simulatorRunning) return 'simulator'
  if (state.cloudConnected) return state.liveConnected ? 'liveSynced' : 'synced'
  return state.liveConnected ? 'recordingLocally' : 'offline'
}

export const SENSOR_METRICS = [
  'ibts',
  'inlet',
  'exhaust',
  'drum',
  'ambient',
  'cooling_tray',
  'pressure',
  'humidity',
  'vacuum',
  'burner',
] as const satisfies readonly Metric[]
export type SensorMetric = (typeof SENSOR_METRICS)[number]

const TEMPERATURE_METRICS = new Set<string>([
  'ibts',
  'inlet',
  'exhaust',
  'drum',
  'ambient',
  'cooling_tray',
])
const PERCENT_METRICS = new Set<string>(['humidity', 'burner'])

export interface SensorLine {
  metric: SensorMetric
  value: string
  unit: string
}

/** One line per extra metric in the channels' order of metrics above; a later channel wins. */
export function sensorLines(channels: readonly TelemetrySample[]): SensorLine[] {
  const last = new Map<string, TelemetrySample>()
  for (const channel of channels) last.set(channel.metric, channel)
  const lines: SensorLine[] = []
  for (const metric of SENSOR_METRICS) {
    const channel = last.get(metric)
    if (!channel) continue
    const unit = TEMPERATURE_METRICS.has(metric)
      ? channel.unit === 'F'
        ? '°F'
        : '°C'
      : PERCENT_METRICS.has(metric)
        ? '%'
        : ''
    const value =
      typeof channel.value === 'number' && Number.isFinite(channel.value)
        ? formatNumber(channel.value, 1)
        : DASH
    lines.push({ metric, value, unit })
  }
  return lines
}

/** A typed control value: rounded into 0..max; anything but a number is the minimum. */
export function controlValue(input: unknown, max: number): number {
  const value =
    typeof input === 'number' ? input : typeof input === 'string' ? Number.parseFloat(input) : NaN
  if (!Number.isFinite(value)) return 0
  return Math.min(max, Math.max(0, Math.round(value)))
}
