// The coffee profiles table: its rows, filters and cells. Temperatures are shown as stored (°C).
import type { CoffeeProfileRow } from '../bridge'
import { minutesSeconds } from '../shared/duration'

const DASH = '—'

export interface ProfileViewRow {
  /** The local uuid. */
  id: string
  name: string
  description: string | null
  isActive: boolean
  chargeTemp: number | null
  dropTemp: number | null
  devTime: number | null
  firstCrack: number | null
  targetLoss: number | null
  createdAt: number
  syncStatus: string
}

export function toProfileViewRow(profile: CoffeeProfileRow): ProfileViewRow {
  return {
    id: profile.local_uuid,
    name: profile.name,
    description: profile.description,
    isActive: profile.is_active,
    chargeTemp: profile.target_charge_temperature,
    dropTemp: profile.target_drop_temperature,
    devTime: profile.target_development_time_seconds,
    firstCrack: profile.target_first_crack_time_seconds,
    targetLoss: profile.target_loss_percent,
    createdAt: profile.created_at,
    syncStatus: profile.sync_status,
  }
}

export type ProfileStatusFilter = 'active' | 'archived' | null
export type ProfileSort = 'newest' | 'name' | null

export interface ProfileFilters {
  search: string
  status: ProfileStatusFilter
  sort: ProfileSort
}

export function filterProfiles(
  rows: readonly ProfileViewRow[],
  filters: ProfileFilters,
): ProfileViewRow[] {
  const search = filters.search.trim().toLowerCase()
  const passing = rows.filter(
    (row) =>
      (!search || `${row.name} ${row.description ?? ''}`.toLowerCase().includes(search)) &&
      (filters.status === null || row.isActive === (filters.status === 'active')),
  )
  return filters.sort === 'name'
    ? passing.sort((a, b) => a.name.localeCompare(b.name))
    : passing.sort((a, b) => b.createdAt - a.createdAt)
}

export function temperatureText(value: number | null): string {
  return value === null ? DASH : `${value}°C`
}

export function timeText(seconds: number | null): string {
  return seconds === null ? DASH : minutesSeconds(seconds)
}

export function percentText(value: number | null): string {
  return value === null ? DASH : `${value}%`
}

const dateFormat = new Intl.DateTimeFormat(undefined, {
  day: '2-digit',
  month: 'short',
  year: 'numeric',
})

/** In the platform's own locale, as the other dates of this screen's family. */
export function createdText(ms: number | null): string {
  return ms ? dateFormat.format(ms) : DASH
}
