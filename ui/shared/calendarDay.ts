// Calendar days as YYYY-MM-DD texts, always in the local calendar: `new Date("2026-05-14")` reads
// the text as UTC midnight, which is the day before west of UTC.

function pad(value: number, width: number): string {
  return String(value).padStart(width, '0')
}

/** YYYY-MM-DD of a local calendar day. */
export function isoDay(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1, 2)}-${pad(date.getDate(), 2)}`
}

/** The local midnight of a YYYY-MM-DD text, or null for any other text or a day that does not exist. */
export function localDay(text: string | null | undefined): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text ?? '')
  if (!match) return null
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])]
  const date = new Date(year, month - 1, day)
  return date.getMonth() === month - 1 && date.getDate() === day ? date : null
}
