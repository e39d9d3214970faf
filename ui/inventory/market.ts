// The tenant's green coffee marketplace as the screens read it: the two kinds of listing, their
// available weights, the marketplace filters and the calls' paths.
import { formatNumber } from '../i18n/formatting'
import { DASH } from './inventoryRows'

export const MARKET_TABLE = 'kalvetra_market_coffee'
export const MY_LISTINGS_PATH = '/api/bridge/marketplace/my-listings'
export const LISTINGS_PATH = '/api/bridge/marketplace/listings'
export const LIST_PATH = '/api/bridge/marketplace/list'
export const ORDER_PATH = '/api/bridge/marketplace/order'

export type ListingId = number | string

/** One of the tenant's own listings. */
export interface OwnListing {
  id: ListingId
  bean_name?: string | null
  bean_snapshot?: { name?: string | null } | null
  weight_listed_grams?: number | null
  weight_sold_grams?: number | null
  weight_available_grams?: number | null
  price_per_kg?: number | null
  available_from?: string | null
}

/** A listing of the whole market. */
export interface MarketListing {
  id: ListingId
  bean_snapshot?: {
    name?: string | null
    country?: string | null
    process?: string | null
    variety?: string | null
    producer?: string | null
    sca_score?: number | null
  } | null
  shipping_from_country?: string | null
  price_per_kg?: number | null
  weight_available_grams?: number | null
  weight_sold_grams?: number | null
}

/** The withdrawal of one listing: its id is one path segment, whatever it holds. */
export function withdrawPath(id: ListingId): string {
  return '/api/bridge/marketplace/withdraw/' + encodeURIComponent(String(id))
}

/** The reply body's own `listings`; anything else is an empty list. */
export function listingsOf<T>(body: unknown): T[] {
  const listings = (body as { listings?: unknown } | null)?.listings
  return Array.isArray(listings) ? (listings as T[]) : []
}

const grams = (value: unknown): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : 0

/** Kilograms still offered in an own listing: the cloud's available weight when it gives one. */
export function ownAvailableKg(listing: OwnListing): number {
  const available = listing.weight_available_grams
  const left =
    typeof available === 'number' && Number.isFinite(available)
      ? available
      : grams(listing.weight_listed_grams) - grams(listing.weight_sold_grams)
  return Math.max(0, left / 1000)
}

/** Kilograms a buyer may still order of a market listing. */
export function marketAvailableKg(listing: MarketListing): number {
  return Math.max(
    0,
    (grams(listing.weight_available_grams) - grams(listing.weight_sold_grams)) / 1000,
  )
}

const known = (value: unknown): value is number =>
  typeof value === 'number' && Number.isFinite(value)

/** "12" kilograms a buyer may order, or the dash while the tenant gave no usable weight. */
export function marketAvailableText(listing: MarketListing): string {
  return known(listing.weight_available_grams) ? formatNumber(marketAvailableKg(listing), 0) : DASH
}

/** "12.0" kilograms still offered, or the dash while the tenant gave no usable weight. */
export function ownAvailableText(listing: OwnListing): string {
  const any = known(listing.weight_available_grams) || known(listing.weight_listed_grams)
  return any ? formatNumber(ownAvailableKg(listing), 1) : DASH
}

/**
 * Whether `kg` is more than 0.001 kg above `limitKg`, compared in whole milligrams: the binary
 * sum of the limit and 0.001 lies on either side of the decimal one.
 */
export function exceedsLimit(kg: number, limitKg: number): boolean {
  return Math.round(kg * 1_000_000) > Math.round(limitKg * 1_000_000) + 1000
}

export const ownBeanName = (listing: OwnListing): string =>
  listing.bean_name || listing.bean_snapshot?.name || DASH

/** "9.40" of a price, or the dash. */
export function priceText(price: unknown): string {
  return typeof price === 'number' && Number.isFinite(price) ? formatNumber(price, 2) : DASH
}

export interface MarketFilters {
  search: string
  origin: string
  process: string
  shipFrom: string
}

export const MARKET_FILTER_COLUMNS = ['origin', 'process', 'shipFrom'] as const
export type MarketFilterColumn = (typeof MARKET_FILTER_COLUMNS)[number]

const text = (value: unknown): string => (typeof value === 'string' ? value : '')

export function marketValue(listing: MarketListing, column: MarketFilterColumn): string {
  if (column === 'origin') return text(listing.bean_snapshot?.country)
  if (column === 'process') return text(listing.bean_snapshot?.process)
  return text(listing.shipping_from_country)
}

export function marketFilterOptions(
  listings: readonly MarketListing[],
  column: MarketFilterColumn,
  collator: Intl.Collator,
): string[] {
  const values = new Set<string>()
  for (const listing of listings) {
    const value = marketValue(listing, column)
    if (value !== '' && value !== DASH) values.add(value)
  }
  return [...values].sort((a, b) => collator.compare(a, b))
}

export function filterMarket(
  listings: readonly MarketListing[],
  filters: MarketFilters,
): MarketListing[] {
  const needle = filters.search.trim().toLowerCase()
  return listings.filter((listing) => {
    for (const column of MARKET_FILTER_COLUMNS) {
      if (filters[column] !== '' && marketValue(listing, column) !== filters[column]) return false
    }
    if (needle === '') return true
    const coffee = listing.bean_snapshot
    const haystack = [
      coffee?.name,
      coffee?.country,
      coffee?.variety,
      coffee?.process,
      coffee?.producer,
      listing.shipping_from_country,
    ]
    return haystack.map(text).join(' ').toLowerCase().includes(needle)
  })
}
