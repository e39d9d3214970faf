// The one reader of target curves: a profile's saved curve or a whole roast record, written by
// this system or pulled from the cloud in any member order. It never throws; anything it cannot
// use is dropped, and a document without two usable samples is no curve at all.

type JsonObject = Record<string, unknown>

/**
 * A curve document: {samples, setpoints?, events?}, the same with `points` for `samples`, or a
 * bare array of samples. A roast record is one too; its other members are not read.
 */
export type CurveDocument = JsonObject | unknown[]

export interface CurveEvent {
  type: string
  /** Seconds from CHARGE. */
  t: number
}

/** A curve with CHARGE at 0; the per-sample arrays are index-aligned and sorted by time. */
export interface ParsedCurve {
  timex: number[]
  bt: number[]
  et: (number | null)[]
  gas: number[] | null
  fan: number[] | null
  drum: number[] | null
  events: CurveEvent[]
}

const SAMPLE_TIME = ['t', 'time', 'seconds', 'x'] as const
const SAMPLE_BT = ['bt', 'temp', 'temperature', 'y'] as const
const EVENT_TIME = ['time_seconds', 'timeSeconds', 't'] as const
const LANES = ['gas', 'fan', 'drum'] as const

function isObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

function finite(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null
}

// The first name holding a finite number wins; a value of another type counts as absent.
function firstNumber(entry: JsonObject, names: readonly string[]): number | null {
  for (const name of names) {
    const value = finite(entry[name])
    if (value !== null) return value
  }
  return null
}

function decode(value: unknown): unknown {
  if (typeof value !== 'string') return value
  if (value.trim() === '') return null
  try {
    return JSON.parse(value) as unknown
  } catch {
    return null
  }
}

function arrayMember(doc: JsonObject, name: string): unknown[] | null {
  const value = doc[name]
  return Array.isArray(value) ? value : null
}

interface Sample {
  entry: JsonObject
  t: number
  bt: number
}

/** A curve document (text or parsed value) as a curve with CHARGE at 0, or null. */
export function parseCurvePayload(value: unknown): ParsedCurve | null {
  const doc = decode(value)
  if (doc === null || doc === undefined) return null
  const object = isObject(doc) ? doc : null
  const sampleList = Array.isArray(doc)
    ? doc
    : object
      ? (arrayMember(object, 'samples') ?? arrayMember(object, 'points') ?? [])
      : []

  // Array.prototype.sort is stable, so equal times keep their document order.
  const setpoints = (object ? (arrayMember(object, 'setpoints') ?? []) : [])
    .filter(isObject)
    .filter((s) => finite(s.t) !== null)
    .sort((a, b) => (a.t as number) - (b.t as number))

  const samples: Sample[] = []
  for (const entry of sampleList) {
    if (!isObject(entry)) continue
    const t = firstNumber(entry, SAMPLE_TIME)
    const bt = firstNumber(entry, SAMPLE_BT)
    if (t !== null && bt !== null) samples.push({ entry, t, bt })
  }
  samples.sort((a, b) => a.t - b.t)
  if (samples.length < 2) return null

  const events: { type: string; time: number }[] = []
  for (const entry of object ? (arrayMember(object, 'events') ?? []) : []) {
    if (!isObject(entry)) continue
    const type = eventType(entry.type)
    const time = firstNumber(entry, EVENT_TIME)
    if (type !== '' && time !== null) events.push({ type, time })
  }

  const zero = events.find((e) => e.type === 'charge')?.time ?? samples[0].t

  const lanes = Object.fromEntries(
    LANES.map((key) => [key, laneValues(samples, setpoints, key)]),
  ) as Record<(typeof LANES)[number], number[] | null>

  return {
    timex: samples.map((s) => s.t - zero),
    bt: samples.map((s) => s.bt),
    et: samples.map((s) => finite(s.entry.et)),
    ...lanes,
    events: events.map((e) => ({ type: e.type, t: e.time - zero })),
  }
}

/** Whether the document holds a curve that `parseCurvePayload` reads. */
export function hasCurve(value: unknown): boolean {
  return parseCurvePayload(value) !== null
}

function eventType(value: unknown): string {
  if (value === null || value === undefined) return ''
  if (typeof value === 'string') return value
  // Any other JSON value counts by its text.
  return JSON.stringify(value)
}

// A sample's own value, else the setpoint in force at its time (on the document's clock).
function laneValues(
  samples: readonly Sample[],
  setpoints: readonly JsonObject[],
  key: string,
): number[] | null {
  let any = false
  const values: (number | null)[] = []
  for (const sample of samples) {
    let value = finite(sample.entry[key])
    if (value === null) {
      for (const setpoint of setpoints) {
        if ((setpoint.t as number) > sample.t) break
        value = finite(setpoint[key]) ?? value
      }
    }
    if (value !== null) any = true
    values.push(value)
  }
  return any ? values.map((v) => v ?? 0) : null
}
