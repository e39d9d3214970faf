// Dates and times in the language chosen for the page. The web view's own default follows the
// system locale, which may be another language, another clock or another set of digits.
import { currentLocale } from './i18n'

const MISSING = '—'

const DATE_TIME: Intl.DateTimeFormatOptions = {
  year: 'numeric',
  month: 'numeric',
  day: 'numeric',
  hour: 'numeric',
  minute: 'numeric',
  second: 'numeric',
}
const TIME: Intl.DateTimeFormatOptions = { hour: 'numeric', minute: 'numeric', second: 'numeric' }
const DAY: Intl.DateTimeFormatOptions = { year: 'numeric', month: 'long', day: 'numeric' }
const SHORT_DAY: Intl.DateTimeFormatOptions = { year: 'numeric', month: 'short', day: 'numeric' }

// Building a format is costly next to using one; a table redraws many rows in a language.
const formats = new Map<string, Intl.DateTimeFormat>()

function format(
  kind: 'dateTime' | 'time' | 'day' | 'shortDay',
  options: Intl.DateTimeFormatOptions,
  ms: number,
) {
  const locale = currentLocale()
  const key = `${kind}|${locale}`
  let found = formats.get(key)
  if (!found) {
    found = new Intl.DateTimeFormat(locale, options)
    formats.set(key, found)
  }
  return found.format(ms)
}

/** A local date and time, or a dash for none (0 included: no time was recorded). */
export function formatDateTime(ms: number | null | undefined): string {
  return ms ? format('dateTime', DATE_TIME, ms) : MISSING
}

/** A local time of day with seconds, or a dash for none. */
export function formatTime(ms: number | null | undefined): string {
  return ms ? format('time', TIME, ms) : MISSING
}

/** A calendar day with its month's name, "14 May 2026" in British English; null for none. */
export function formatDay(day: Date | null, month: 'long' | 'short' = 'long'): string | null {
  if (!day) return null
  return month === 'long'
    ? format('day', DAY, day.getTime())
    : format('shortDay', SHORT_DAY, day.getTime())
}
