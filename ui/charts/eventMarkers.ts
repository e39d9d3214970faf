// How the charts mark events, the cockpit's and the stored curves' of a roast or a profile alike:
// a labelled vertical line at each event and, on a stored curve, a dot on the bean curve.
import type { ChartColorKey } from './useChartColors'
import type { ChartDot, RoastChartMarker } from './roastChartOption'
import { i18n } from '../i18n/i18n'
import { minutesSeconds } from '../shared/duration'

/** A stored event type: its short name's key under "roast.live.markers" and its colour. */
const EVENT_LOOK: Readonly<Record<string, readonly [string, ChartColorKey]>> = {
  charge: ['charge', 'charge'],
  dryEnd: ['dryEnd', 'dryEnd'],
  firstCrackStart: ['firstCrack', 'firstCrack'],
  firstCrackEnd: ['firstCrackEnd', 'firstCrack'],
  secondCrackStart: ['secondCrack', 'firstCrack'],
  secondCrackEnd: ['secondCrackEnd', 'firstCrack'],
  drop: ['drop', 'drop'],
  coolingEnd: ['coolingEnd', 'drop'],
}

type Palette = Readonly<Record<ChartColorKey, string>>

/** The short name a chart prints at a mark ("turningPoint" too), in the page's language. */
export function markName(key: string): string {
  return i18n.global.t(`roast.live.markers.${key}`)
}

/** How a chart marks a stored event; a type it does not know keeps its own name. */
export function eventLook(type: string, colors: Palette): { label: string; color: string } {
  if (!Object.hasOwn(EVENT_LOOK, type)) return { label: type, color: colors.charge }
  const [name, key] = EVENT_LOOK[type]
  return { label: markName(name), color: colors[key] }
}

export interface StoredEvent {
  type: string
  /** Seconds from CHARGE. */
  time: number
}

/** The entries of a stored `events` array that carry a numeric `time_seconds`. */
export function storedEvents(events: unknown): StoredEvent[] {
  if (!Array.isArray(events)) return []
  const out: StoredEvent[] = []
  for (const entry of events as unknown[]) {
    if (typeof entry !== 'object' || entry === null) continue
    const { type, time_seconds: time } = entry as Record<string, unknown>
    if (typeof time === 'number') out.push({ type: String(type), time })
  }
  return out
}

export function eventMarkers(events: readonly StoredEvent[], colors: Palette): RoastChartMarker[] {
  return events.map((event) => {
    const { label, color } = eventLook(event.type, colors)
    return { at: event.time, label: `${label} · ${minutesSeconds(event.time)}`, color }
  })
}

/**
 * A dot per event on the bean curve, at the temperature of the sample nearest in time (the
 * earliest of equally near ones); none where that sample has no bean temperature.
 */
export function eventDots(
  events: readonly StoredEvent[],
  timex: readonly number[],
  bt: readonly (number | null)[],
  colors: Palette,
): ChartDot[] {
  const dots: ChartDot[] = []
  if (timex.length === 0) return dots
  for (const event of events) {
    let nearest = 0
    for (let i = 1; i < timex.length; i++)
      if (Math.abs(timex[i] - event.time) < Math.abs(timex[nearest] - event.time)) nearest = i
    const temp = bt[nearest]
    if (typeof temp !== 'number' || !Number.isFinite(temp)) continue
    const { label, color } = eventLook(event.type, colors)
    dots.push({ x: event.time, y: temp, label: `${label} ${minutesSeconds(event.time)}`, color })
  }
  return dots
}

/** The time axis: at least 780 s, else the last time plus 30 s up to a whole minute. */
export function chartXMax(timex: readonly number[]): number {
  const last = timex.length > 0 ? timex[timex.length - 1] : 0
  return Math.max(780, Math.ceil((last + 30) / 60) * 60)
}
