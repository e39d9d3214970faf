// The tenant's lists are read one record at a time: a record of the wrong shape is left out and
// counted, so that one bad record never empties a screen, and a number outside what it can mean
// (a negative weight, a price of 1e300) is read as missing, which the screens show as a dash.

export interface CheckedList<T> {
  rows: T[]
  /** How many records could not be read. */
  skipped: number
}

/** Each item through `read`; null from `read` leaves the item out and counts it. */
export function readEach<T>(items: readonly unknown[], read: (item: unknown) => T | null) {
  const checked: CheckedList<T> = { rows: [], skipped: 0 }
  for (const item of items) {
    let row: T | null
    try {
      row = read(item)
    } catch {
      row = null
    }
    if (row === null) checked.skipped++
    else checked.rows.push(row)
  }
  return checked
}

export type Members = Record<string, unknown>

export function asMembers(value: unknown): Members | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
    ? (value as Members)
    : null
}

const absent = (value: unknown) => value === null || value === undefined

/** A text or nothing; anything else marks the record unreadable (undefined). */
export function optionalText(value: unknown): string | null | undefined {
  if (absent(value)) return null
  return typeof value === 'string' ? value : undefined
}

/** A whole number in the signed 53-bit range or nothing; anything else is unreadable. */
export function optionalId(value: unknown): number | null | undefined {
  if (absent(value)) return null
  return Number.isSafeInteger(value) ? (value as number) : undefined
}

/** A cloud id as the mirror keeps it: an integer or a non-empty text. */
export function cloudIdOf(value: unknown): number | string | null {
  if (typeof value === 'string') return value.trim() === '' ? null : value
  return Number.isSafeInteger(value) ? (value as number) : null
}

export interface Range {
  min: number
  max: number
}

/**
 * The number a member holds (the tenant sends decimals as text, "8.25"), or null when it holds
 * none or one outside `range`.
 */
export function numberIn(value: unknown, range: Range): number | null {
  // Only a number or a text: `true`, `[]` or `[7]` would otherwise read as 1, 0 or 7.
  if (absent(value)) return null
  const n = typeof value === 'string' ? parseFloat(value) : typeof value === 'number' ? value : NaN
  if (!Number.isFinite(n) || n < range.min || n > range.max) return null
  return n
}

/** As numberIn, rounded to a whole number for the integer columns. */
export function wholeIn(value: unknown, range: Range): number | null {
  const n = numberIn(value, range)
  return n === null ? null : Math.round(n)
}

// What the tenant's numbers can mean; beyond these a value is a fault, not a measurement.
export const RANGES = {
  /** One SCA attribute. */
  cuppingScore: { min: 0, max: 10 },
  /** An SCA total, and a coffee's SCA score. */
  scaTotal: { min: 0, max: 100 },
  /** Defect cups. */
  defects: { min: 0, max: 100 },
  /** Green coffee in kilograms: up to a thousand tonnes. */
  kilograms: { min: 0, max: 1_000_000 },
  /** Green coffee in grams: the same ceiling. */
  grams: { min: 0, max: 1_000_000_000 },
  /** A price per kilogram. */
  price: { min: 0, max: 1_000_000 },
  /** A roast temperature in degrees Celsius. */
  temperature: { min: 0, max: 1_000 },
  percent: { min: 0, max: 100 },
  /** A roast time in seconds: up to a day. */
  seconds: { min: 0, max: 86_400 },
  /** An Agtron reading. */
  agtron: { min: 0, max: 200 },
  /** Metres above sea level. */
  altitude: { min: 0, max: 10_000 },
} satisfies Record<string, Range>

/** One listing of the marketplace, its numbers checked; null when it has no usable id. */
export function readListing(item: unknown): Members | null {
  const m = asMembers(item)
  if (!m) return null
  const id = cloudIdOf(m.id)
  if (id === null) return null
  const listing: Members = { ...m, id }
  for (const key of [
    'weight_listed_grams',
    'weight_sold_grams',
    'weight_available_grams',
  ] as const) {
    if (key in m) listing[key] = numberIn(m[key], RANGES.grams)
  }
  if ('price_per_kg' in m) listing.price_per_kg = numberIn(m.price_per_kg, RANGES.price)
  for (const key of ['bean_name', 'available_from', 'shipping_from_country'] as const) {
    if (key in m) listing[key] = optionalText(m[key]) ?? null
  }
  if ('bean_snapshot' in m) {
    const coffee = asMembers(m.bean_snapshot)
    if (coffee) {
      const snapshot: Members = { ...coffee }
      for (const key of ['name', 'country', 'process', 'variety', 'producer'] as const) {
        if (key in coffee) snapshot[key] = optionalText(coffee[key]) ?? null
      }
      if ('sca_score' in coffee) snapshot.sca_score = numberIn(coffee.sca_score, RANGES.scaTotal)
      listing.bean_snapshot = snapshot
    } else {
      listing.bean_snapshot = null
    }
  }
  return listing
}

/** One audit log entry; null without an id or an event type. */
export function readAuditEntry(item: unknown): Members | null {
  const m = asMembers(item)
  if (!m) return null
  const id = cloudIdOf(m.id)
  if (id === null || typeof m.event_type !== 'string') return null
  const label = optionalText(m.brovika_connection_label)
  return {
    id,
    created_at: optionalText(m.created_at) ?? null,
    event_type: m.event_type,
    summary: optionalText(m.summary) ?? null,
    brovika_connection_id: cloudIdOf(m.brovika_connection_id),
    brovika_connection_label: label ?? null,
  }
}
