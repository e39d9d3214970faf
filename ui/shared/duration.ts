/** Seconds as m:ss, both parts rounded down: 512.7 s is 8:32. */
export function minutesSeconds(seconds: number): string {
  const whole = Math.floor(seconds)
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`
}

/** m:ss for a time above 0, else a dash. */
export function durationText(seconds: number | null | undefined): string {
  return seconds != null && seconds > 0 ? minutesSeconds(seconds) : '—'
}
