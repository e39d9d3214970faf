// What the roast detail reads from a stored roast record: its curve (samples, or the manual
// steps of a roast without a device), turning point, figures, target and comparison candidates.
import type { CoffeeProfileRow } from '../bridge'
import type { TargetRef } from '../charts/targetCurve'
import { formatPercent } from '../i18n/formatting'
import { minutesSeconds } from '../shared/duration'
import { storedEvents } from '../charts/eventMarkers'
import type { StoredEvent } from '../charts/eventMarkers'
import type { RoastTableRow } from './roastRows'
import { newestFirst } from './useRoasts'
import type { RoastListItem } from './useRoasts'

type Obj = Record<string, unknown>
const DASH = '—'

export const MAX_COMPARED = 4
export const RECENT_CANDIDATES = 10
export const LIMIT_HINT_MS = 3200
export const COMPARE_COLORS = [
  '#e879f9',
  '#38bdf8',
  '#fb923c',
  '#a3e635',
  '#f472b6',
  '#22d3ee',
  '#c084fc',
  '#facc15',
] as const
export const REFERENCE_COLOR = '#94a3b8'

export interface RoastDetailData {
  curve: {
    timex: number[]
    bt: number[]
    et: (number | null)[]
    ror: number[]
    target: number[]
    gas: number[]
    fan: number[]
    drum: number[]
  }
  events: StoredEvent[]
  notes: string | null
  target: TargetRef | null
}

function isObj(value: unknown): value is Obj {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

function num(value: unknown): number | null {
  return typeof value === 'number' ? value : null
}

function entries(value: unknown): Obj[] {
  return Array.isArray(value) ? (value as unknown[]).filter(isObj) : []
}

const LANES = ['gas', 'fan', 'drum'] as const

/** The detail's curve and facts; an unreadable record gives none. */
export function readRoastRecord(record: unknown): RoastDetailData {
  const r = isObj(record) ? record : {}
  const samples = entries(r.samples).filter((s) => typeof s.t === 'number')
  const setpoints = entries(r.setpoints)
    .filter((s) => typeof s.t === 'number')
    .sort((a, b) => (a.t as number) - (b.t as number))
  const inForce = (t: number, key: string): number => {
    let value = 0
    for (const sp of setpoints) {
      if ((sp.t as number) > t) break
      value = num(sp[key]) ?? 0
    }
    return value
  }
  const curve: RoastDetailData['curve'] = {
    timex: [],
    bt: [],
    et: [],
    ror: [],
    target: [],
    gas: [],
    fan: [],
    drum: [],
  }
  if (samples.length > 0) {
    for (const s of samples) {
      const t = s.t as number
      curve.timex.push(t)
      curve.bt.push(num(s.bt) ?? NaN)
      curve.et.push(num(s.et))
      curve.ror.push(num(s.ror) ?? 0)
      curve.target.push(0)
      for (const lane of LANES) curve[lane].push(num(s[lane]) ?? inForce(t, lane))
    }
  } else if (setpoints.length > 0) {
    // A roast without a device: its manual steps, the last one held to the end of the roast.
    const last = setpoints[setpoints.length - 1]
    const end = Math.max(num(r.drop_seconds) ?? 0, num(r.total_seconds) ?? 0, last.t as number)
    const steps = end > (last.t as number) ? [...setpoints, { ...last, t: end }] : setpoints
    for (const sp of steps) {
      curve.timex.push(sp.t as number)
      curve.target.push(0)
      for (const lane of LANES) curve[lane].push(num(sp[lane]) ?? 0)
    }
  }
  const meta = isObj(r.meta) ? r.meta : {}
  const target = isObj(r.target) ? r.target : null
  return {
    curve,
    events: storedEvents(r.events),
    notes: typeof meta.notes === 'string' ? meta.notes : null,
    target:
      target &&
      typeof target.localUuid === 'string' &&
      (target.kind === 'profile' || target.kind === 'roast')
        ? {
            kind: target.kind,
            localUuid: target.localUuid,
            name: typeof target.name === 'string' ? target.name : '',
          }
        : null,
  }
}

/**
 * The lowest bean temperature, when it lies within the first 60 % of the samples. A sample
 * without a bean temperature (NaN) is no candidate: it would otherwise win every comparison.
 */
export function roastTurningPoint(
  timex: readonly number[],
  bt: readonly number[],
): { time: number; temp: number } | null {
  if (bt.length < 3) return null
  let index = -1
  for (let i = 0; i < bt.length; i++)
    if (Number.isFinite(bt[i]) && (index < 0 || bt[i] < bt[index])) index = i
  if (index < 0 || index > 0.6 * bt.length) return null
  return { time: timex[index], temp: bt[index] }
}

export interface AnalysisFigures {
  turningPoint: string
  totalTime: string
  devRatio: string
}

export function analysisFigures(
  events: readonly StoredEvent[],
  timex: readonly number[],
  tp: { time: number; temp: number } | null,
): AnalysisFigures {
  const at = (type: string) => events.find((e) => e.type === type)?.time ?? null
  const charge = at('charge') ?? 0
  const fc = at('firstCrackStart')
  const drop = at('drop')
  const last = timex.length > 0 ? timex[timex.length - 1] : null
  const total = drop !== null ? drop - charge : last
  const ratio =
    fc !== null && drop !== null && drop - charge > 0
      ? Math.round(((drop - fc) / (drop - charge)) * 1000) / 10
      : null
  return {
    turningPoint: tp ? `${minutesSeconds(tp.time)} · ${Math.round(tp.temp)}°` : DASH,
    totalTime: total !== null ? minutesSeconds(total) : DASH,
    // A whole ratio shows without a decimal, as the number itself reads.
    devRatio: ratio !== null ? formatPercent(ratio, Number.isInteger(ratio) ? 0 : 1) : DASH,
  }
}

export type CompareScope = 'recent' | 'all'

export interface CompareList {
  shown: RoastListItem[]
  /** Every candidate, however many are shown. */
  total: number
  byMachine: boolean
}

/** Other stored roasts of the same coffee, newest first; the recent scope keeps ten. */
export function compareCandidates(
  items: readonly RoastListItem[],
  row: RoastTableRow,
  scope: CompareScope,
): CompareList {
  const all = items
    .filter(
      (item) => item.localUuid && item.localUuid !== row.localUuid && item.green === row.coffee,
    )
    .sort(newestFirst)
  if (scope === 'all') return { shown: all, total: all.length, byMachine: false }
  const byMachine = row.machine !== DASH
  const pool = byMachine ? all.filter((item) => item.machine === row.machine) : all
  return { shown: pool.slice(0, RECENT_CANDIDATES), total: all.length, byMachine }
}

export function compareName(item: RoastListItem): string {
  if (item.batchNumber && item.batchNumber !== DASH) return item.batchNumber
  if (item.date && item.date !== DASH) return item.date
  return 'Roast'
}

/** The profile the roast named, matched by trimmed lower-case name, and its saved samples. */
export function referenceProfile(
  row: RoastTableRow,
  profiles: readonly CoffeeProfileRow[],
): { name: string; timex: number[]; bt: number[] } | null {
  const wanted = row.profile === DASH ? '' : row.profile.trim().toLowerCase()
  if (!wanted) return null
  const profile = profiles.find((p) => p.name.trim().toLowerCase() === wanted)
  if (!profile?.curve_points) return null
  try {
    const doc = JSON.parse(profile.curve_points) as unknown
    const samples = isObj(doc) && Array.isArray(doc.samples) ? entries(doc.samples) : []
    if (samples.length === 0) return null
    return {
      name: profile.name,
      timex: samples.map((s) => num(s.t) ?? NaN),
      bt: samples.map((s) => num(s.bt) ?? NaN),
    }
  } catch {
    return null
  }
}

/** A compared roast's bean curve: its samples with a numeric bean temperature. */
export function compareCurve(record: unknown): { timex: number[]; bt: number[] } {
  const samples = entries(isObj(record) ? record.samples : null).filter(
    (s) => typeof s.t === 'number' && typeof s.bt === 'number',
  )
  return { timex: samples.map((s) => s.t as number), bt: samples.map((s) => s.bt as number) }
}
