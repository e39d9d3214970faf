// A profile's saved curve as its detail draws it: only {samples, events} objects, samples in
// document order. Bare arrays and other member names are the target reader's business.
import type { RoastChartCurve } from '../charts/roastChartOption'
import { storedEvents } from '../charts/eventMarkers'
import type { StoredEvent } from '../charts/eventMarkers'

export interface ProfileCurve {
  curve: RoastChartCurve
  events: StoredEvent[]
}

function orZero(value: unknown): number {
  return typeof value === 'number' ? value : 0
}

export function profileCurve(curvePoints: string | null): ProfileCurve | null {
  if (!curvePoints) return null
  let doc: unknown
  try {
    doc = JSON.parse(curvePoints)
  } catch {
    return null
  }
  if (typeof doc !== 'object' || doc === null || Array.isArray(doc)) return null
  const { samples, events } = doc as Record<string, unknown>
  if (!Array.isArray(samples) || samples.length === 0) return null
  const rows = (samples as unknown[]).map((s) =>
    typeof s === 'object' && s !== null ? (s as Record<string, unknown>) : {},
  )
  const n = (key: string) => rows.map((s) => orZero(s[key]))
  return {
    curve: {
      timex: n('t'),
      bt: rows.map((s) => (typeof s.bt === 'number' ? s.bt : NaN)),
      et: n('et'),
      gas: n('gas'),
      fan: n('fan'),
      drum: n('drum'),
      target: rows.map(() => 0),
    },
    events: storedEvents(events),
  }
}
