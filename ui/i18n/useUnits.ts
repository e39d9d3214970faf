// Display units. Inside the system everything is °C, °C per minute and grams; only the texts
// shown convert. A unit the user has not chosen follows the current locale.
import { computed } from 'vue'
import type { ComputedRef } from 'vue'
import { formatNumber } from './formatting'
import { i18n } from './i18n'
import { useSettings } from '../settings/useSettings'

export type TempUnit = 'celsius' | 'fahrenheit'
export type WeightUnit = 'metric' | 'imperial'

export interface FormatOptions {
  /** Decimal places; each formatter has its own default. */
  decimals?: number
  /** false leaves the symbol off. */
  unit?: boolean
}

const TEMP_KEY = 'units.temperature'
const WEIGHT_KEY = 'units.weight'
const GRAMS_PER_POUND = 453.59237
/** The international pound, exactly. */
export const KG_PER_POUND = 0.45359237
const GRAMS_PER_OUNCE = 28.349523125
const OUNCES_PER_POUND = 16
const MISSING = '—'

export function celsiusToFahrenheit(celsius: number): number {
  return celsius * 1.8 + 32
}

export function fahrenheitToCelsius(fahrenheit: number): number {
  return (fahrenheit - 32) / 1.8
}

/** A rate of rise is a difference, so no offset. */
export function rorToFahrenheit(celsiusPerMinute: number): number {
  return celsiusPerMinute * 1.8
}

export function rorToCelsius(fahrenheitPerMinute: number): number {
  return fahrenheitPerMinute / 1.8
}

export function gramsToPounds(grams: number): number {
  return grams / GRAMS_PER_POUND
}

export function gramsToPoundsOunces(grams: number): { pounds: number; ounces: number } {
  const ounces = grams / GRAMS_PER_OUNCE
  const pounds = Math.floor(ounces / OUNCES_PER_POUND)
  return { pounds, ounces: ounces - OUNCES_PER_POUND * pounds }
}

export function defaultTempUnitFor(locale: string): TempUnit {
  return locale === 'en-US' ? 'fahrenheit' : 'celsius'
}

export function defaultWeightUnitFor(locale: string): WeightUnit {
  return locale === 'en-US' ? 'imperial' : 'metric'
}

function missing(value: number | null | undefined): value is null | undefined {
  return value === null || value === undefined || !Number.isFinite(value)
}

// The page's own number rule, so a German reader sees "12,5 kg" here as on every list.
function fixed(value: number, decimals: number): string {
  return formatNumber(value, decimals)
}

// Rounds as the shown text does, so a carry is decided on the number and never on its text.
function roundTo(value: number, places: number): number {
  return Number(value.toFixed(places))
}

function withSymbol(number: string, symbol: string, options: FormatOptions | undefined): string {
  return options?.unit === false ? number : `${number} ${symbol}`
}

const settings = useSettings()

// get() reads the cache, so these follow every set(); it also answers a unit that only the
// local-storage mirror still holds.
const tempUnit = computed<TempUnit>(() => {
  const stored = settings.get(TEMP_KEY)
  return stored === 'celsius' || stored === 'fahrenheit'
    ? stored
    : defaultTempUnitFor(i18n.global.locale.value)
})

const weightUnit = computed<WeightUnit>(() => {
  const stored = settings.get(WEIGHT_KEY)
  return stored === 'metric' || stored === 'imperial'
    ? stored
    : defaultWeightUnitFor(i18n.global.locale.value)
})

const tempSymbol = computed(() => (tempUnit.value === 'fahrenheit' ? '°F' : '°C'))
const weightSymbol = computed(() => (weightUnit.value === 'imperial' ? 'lb' : 'kg'))

function formatTemp(celsius: number | null | undefined, options?: FormatOptions): string {
  if (missing(celsius)) return MISSING
  const shown = tempUnit.value === 'fahrenheit' ? celsiusToFahrenheit(celsius) : celsius
  return withSymbol(fixed(shown, options?.decimals ?? 0), tempSymbol.value, options)
}

function formatRoR(celsiusPerMinute: number | null | undefined, options?: FormatOptions): string {
  if (missing(celsiusPerMinute)) return MISSING
  const shown =
    tempUnit.value === 'fahrenheit' ? rorToFahrenheit(celsiusPerMinute) : celsiusPerMinute
  return withSymbol(fixed(shown, options?.decimals ?? 1), `${tempSymbol.value}/m`, options)
}

function formatWeight(grams: number | null | undefined, options?: FormatOptions): string {
  if (missing(grams)) return MISSING
  if (weightUnit.value === 'imperial') {
    const pounds = gramsToPounds(grams)
    return withSymbol(fixed(pounds, options?.decimals ?? (pounds < 2 ? 2 : 1)), 'lb', options)
  }
  if (grams >= 1000) return withSymbol(fixed(grams / 1000, options?.decimals ?? 1), 'kg', options)
  return withSymbol(fixed(grams, options?.decimals ?? 0), 'g', options)
}

/** Pounds and ounces whatever the weight unit; ounces that round up to 16 carry into the pounds. */
function formatWeightLbOz(grams: number | null | undefined): string {
  if (missing(grams)) return MISSING
  // Split the magnitude: flooring a negative weight would give a pound too many.
  const sign = grams < 0 ? '-' : ''
  const split = gramsToPoundsOunces(Math.abs(grams))
  if (split.pounds === 0) {
    const ounces = roundTo(split.ounces, 1)
    if (ounces < OUNCES_PER_POUND) return `${sign}${fixed(ounces, 1)} oz`
  }
  let pounds = split.pounds
  let ounces = roundTo(split.ounces, 0)
  if (ounces >= OUNCES_PER_POUND) {
    pounds += 1
    ounces -= OUNCES_PER_POUND
  }
  return `${sign}${fixed(pounds, 0)} lb ${fixed(ounces, 0)} oz`
}

async function setTempUnit(unit: TempUnit): Promise<void> {
  await settings.set(TEMP_KEY, unit)
}

async function setWeightUnit(unit: WeightUnit): Promise<void> {
  await settings.set(WEIGHT_KEY, unit)
}

export interface Units {
  tempUnit: ComputedRef<TempUnit>
  weightUnit: ComputedRef<WeightUnit>
  tempSymbol: ComputedRef<'°C' | '°F'>
  weightSymbol: ComputedRef<'kg' | 'lb'>
  formatTemp: (celsius: number | null | undefined, options?: FormatOptions) => string
  formatRoR: (celsiusPerMinute: number | null | undefined, options?: FormatOptions) => string
  formatWeight: (grams: number | null | undefined, options?: FormatOptions) => string
  formatWeightLbOz: (grams: number | null | undefined) => string
  setTempUnit: (unit: TempUnit) => Promise<void>
  setWeightUnit: (unit: WeightUnit) => Promise<void>
}

const units: Units = {
  tempUnit,
  weightUnit,
  tempSymbol,
  weightSymbol,
  formatTemp,
  formatRoR,
  formatWeight,
  formatWeightLbOz,
  setTempUnit,
  setWeightUnit,
}

export function useUnits(): Units {
  return units
}
