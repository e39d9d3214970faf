// What the sync pill and the details dialog read off the queued outbox rows.
import type { OutboxEvent } from '../bridge'
import { ATTEMPT_CAP } from '../inventory'

export interface QueueSummary {
  count: number
  failing: number
  lastError: string | null
}

export function queueSummary(rows: readonly OutboxEvent[]): QueueSummary {
  let failing = 0
  let newest: OutboxEvent | null = null
  for (const row of rows) {
    if (row.attempts > 0) failing++
    // the list is oldest first, so a later row wins a tie
    if (row.last_error && (!newest || row.created_at >= newest.created_at)) newest = row
  }
  return { count: rows.length, failing, lastError: newest?.last_error ?? null }
}

export function isCapped(row: OutboxEvent): boolean {
  return row.attempts >= ATTEMPT_CAP
}

const TYPE_LABELS: Record<string, string> = {
  receive: 'receive',
  'bean.upsert': 'beanUpsert',
  'schedule.create': 'scheduleCreate',
  'schedule.weighed_out': 'scheduleWeighedOut',
  'coffee_profile.upsert': 'coffeeProfileUpsert',
  'cupping.upsert': 'cuppingUpsert',
}

/** The catalogue key of an event type's label, or null: then the type itself is shown. */
export function typeLabelKey(type: string): string | null {
  const key = TYPE_LABELS[type]
  return key ? `syncDetails.types.${key}` : null
}

export interface Age {
  key: 'seconds' | 'minutes' | 'hours' | 'days'
  n: number
}

export function ageOf(createdAt: number, now: number): Age {
  const s = Math.max(0, Math.floor((now - createdAt) / 1000))
  if (s < 60) return { key: 'seconds', n: s }
  const m = Math.floor(s / 60)
  if (m < 60) return { key: 'minutes', n: m }
  const h = Math.floor(m / 60)
  if (h < 24) return { key: 'hours', n: h }
  return { key: 'days', n: Math.floor(h / 24) }
}
