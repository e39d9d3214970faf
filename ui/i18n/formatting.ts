// Numbers, dates and times in the language chosen for the page. The web view's own default follows
// the system locale, which may be another language, another clock or another set of digits.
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

const numberFormats = new Map<string, Intl.NumberFormat>()

/**
 * A number with a fixed count of decimals: "60,00" in German, "60.00" in British English. Signed
 * puts "+" before zero and above. No thousands separator, so a shown number types back as it
 * reads into any number field.
 */
export function formatNumber(value: number, decimals: number, signed = false): string {
  if (!Number.isFinite(value)) return MISSING
  const places = Number.isFinite(decimals) ? Math.min(20, Math.max(0, Math.trunc(decimals))) : 0
  const locale = currentLocale()
  const key = `${locale}|${places}|${signed}`
  let found = numberFormats.get(key)
  if (!found) {
    found = new Intl.NumberFormat(locale, {
      minimumFractionDigits: places,
      maximumFractionDigits: places,
      useGrouping: false,
      signDisplay: signed ? 'always' : 'auto',
    })
    numberFormats.set(key, found)
  }
  // A value that rounds to zero is zero, not "-0,00".
  const rounded = Number(value.toFixed(places))
  return found.format(rounded === 0 ? 0 : rounded)
}

/** At most `maxDecimals` decimals, trailing zeros dropped: "5,8967" and "6" in German. */
export function formatNumberUpTo(value: number, maxDecimals: number): string {
  if (!Number.isFinite(value)) return MISSING
  const most = Math.min(20, Math.max(0, Math.trunc(maxDecimals)))
  const rounded = Number(value.toFixed(most))
  let places = 0
  while (places < most && Number(rounded.toFixed(places)) !== rounded) places += 1
  return formatNumber(rounded, places)
}

const percentFormats = new Map<string, Intl.NumberFormat>()

/** A percentage given as 0 to 100, with its sign as the language spaces it: "15,0 %" in German. */
export function formatPercent(pct: number, decimals: number): string {
  if (!Number.isFinite(pct)) return MISSING
  const places = Math.min(20, Math.max(0, Math.trunc(decimals)))
  const locale = currentLocale()
  const key = `${locale}|${places}`
  let found = percentFormats.get(key)
  if (!found) {
    found = new Intl.NumberFormat(locale, {
      style: 'percent',
      minimumFractionDigits: places,
      maximumFractionDigits: places,
      useGrouping: false,
    })
    percentFormats.set(key, found)
  }
  return found.format(Number(pct.toFixed(places)) / 100)
}

/** A weight in kilograms with its unit: "60,00 kg" in German. */
export function formatKg(kg: number, decimals = 2, signed = false): string {
  return `${formatNumber(kg, decimals, signed)} kg`
}

// The fraction group matches empty rather than not at all, so it is always a text.
const PLAIN_KG = /^(\d+)((?:\.\d+)?)\s*kg$/i

/**
 * A weight text as the store keeps it ("12.0 kg") in the page's language, with as many decimals;
 * any other text (the cloud's "2 bags") as it is.
 */
export function formatKgText(text: string): string {
  const match = PLAIN_KG.exec(text.trim())
  if (!match) return text
  const [, whole, fraction] = match
  return formatKg(Number(whole + fraction), Math.max(0, fraction.length - 1))
}
