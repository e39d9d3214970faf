// How the data section writes sizes, times and the reason of a snapshot.
import { formatNumber } from '../../i18n/formatting'

const MISSING = '—'
const UNITS = ['B', 'KB', 'MB', 'GB'] as const

export function formatSize(bytes: number | null | undefined): string {
  if (!bytes) return MISSING
  let value = bytes
  let unit = 0
  while (value >= 1024 && unit < UNITS.length - 1) {
    value /= 1024
    unit += 1
  }
  const decimals = value >= 10 || unit === 0 ? 0 : 1
  return `${formatNumber(value, decimals)} ${UNITS[unit]}`
}

const REASON_KEYS: Readonly<Record<string, string>> = {
  manual: 'backups.reasonManual',
  daily: 'backups.reasonDaily',
  weekly: 'backups.reasonWeekly',
  pre_reset: 'backups.reasonPreReset',
  pre_restore: 'backups.reasonPreRestore',
}

/** The catalogue key of a known reason, or null: other reasons are shown as stored. */
export function reasonKey(reason: string): string | null {
  return Object.hasOwn(REASON_KEYS, reason) ? REASON_KEYS[reason] : null
}

export const RESET_WORD = 'RESET'

/** The typed confirmation matches whatever its case and surrounding blanks. */
export function confirmsReset(typed: string): boolean {
  return typed.trim().toUpperCase() === RESET_WORD
}
