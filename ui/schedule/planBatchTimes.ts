// Start times of several batches in a row on one day, spread over the roasters and moved past the
// planner's breaks. Times are minutes of the day; the output wraps past midnight.
import type { PlannerBreak } from './useRoastPlannerSettings'

export interface BatchTimesInput {
  startHHMM: string
  count: number
  roastMinutes: number
  cooldownMinutes?: number | null
  warmupMinutes?: number | null
  breaks?: readonly PlannerBreak[]
  roasters?: number | null
  allowOverlap?: boolean
  dayEndHHMM?: string | null
}

export interface BatchTimes {
  times: string[]
  overrunsDay: boolean
  endsHHMM: string
}

/** Minutes of the day of "H:MM" or "HH:MM", or null. */
export function minutesOfDay(text: string | null | undefined): number | null {
  const match = /^(\d{1,2}):(\d{2})$/.exec((text ?? '').trim())
  if (!match) return null
  const hours = Number(match[1])
  const minutes = Number(match[2])
  return hours <= 23 && minutes <= 59 ? hours * 60 + minutes : null
}

export function hhmm(minutes: number): string {
  const day = 24 * 60
  const wrapped = ((Math.round(minutes) % day) + day) % day
  const pad = (n: number) => String(n).padStart(2, '0')
  return `${pad(Math.floor(wrapped / 60))}:${pad(wrapped % 60)}`
}

function orZero(value: number | null | undefined): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : 0
}

export function planBatchTimes(input: BatchTimesInput): BatchTimes {
  const count = Math.floor(Number.isFinite(input.count) ? input.count : 0)
  if (count <= 0) return { times: [], overrunsDay: false, endsHHMM: input.startHHMM }
  const start = minutesOfDay(input.startHHMM)
  if (start === null) {
    return {
      times: Array<string>(count).fill(input.startHHMM),
      overrunsDay: false,
      endsHHMM: input.startHHMM,
    }
  }
  const roast = input.roastMinutes
  if (typeof roast !== 'number' || !Number.isFinite(roast) || roast <= 0) {
    return {
      times: Array<string>(count).fill(hhmm(start)),
      overrunsDay: false,
      endsHHMM: hhmm(start),
    }
  }

  const breaks = (input.breaks ?? [])
    .map((b) => ({ start: minutesOfDay(b.start), end: minutesOfDay(b.end) }))
    .filter((b): b is { start: number; end: number } => b.start !== null && b.end !== null)
    .filter((b) => b.end > b.start)
    .sort((a, b) => a.start - b.start)
  const pastBreaks = (time: number): number => {
    let moved = true
    while (moved) {
      moved = false
      for (const b of breaks) {
        if (b.start <= time && time < b.end) {
          time = b.end
          moved = true
        }
      }
    }
    return time
  }

  const slot = roast + (input.allowOverlap ? 0 : orZero(input.cooldownMinutes))
  const roasters = Math.max(1, Math.floor(Number(input.roasters)) || 1)
  const free = Array<number>(roasters).fill(start + orZero(input.warmupMinutes))
  const times: string[] = []
  let end = start
  for (let i = 0; i < count; i++) {
    const roaster = i % roasters
    const at = pastBreaks(free[roaster])
    free[roaster] = at + slot
    times.push(hhmm(at))
    end = Math.max(end, at + roast)
  }
  const dayEnd = minutesOfDay(input.dayEndHHMM)
  return { times, overrunsDay: dayEnd !== null && end > dayEnd, endsHHMM: hhmm(end) }
}
