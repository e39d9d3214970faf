import { beforeEach, describe, expect, it } from 'vitest'
import { resetStores } from '../testing/storeResets'
import { i18n } from './i18n'
import {
  celsiusToFahrenheit,
  fahrenheitToCelsius,
  gramsToPounds,
  gramsToPoundsOunces,
  rorToFahrenheit,
  useUnits,
} from './useUnits'
import type { Units } from './useUnits'

const GRAMS_PER_OUNCE = 28.349523125

// Units follow the i18n instance's locale and the settings cache: both start afresh per case.
function freshUnits(locale: string, stored: Record<string, string> = {}) {
  localStorage.clear()
  for (const [key, value] of Object.entries(stored)) localStorage.setItem(`brovika.${key}`, value)
  resetStores()
  i18n.global.locale.value = locale
  return { units: useUnits(), i18n }
}

beforeEach(() => {
  localStorage.clear()
})

describe('conversions', () => {
  it('converts temperatures both ways and a rate of rise without the offset', () => {
    expect(celsiusToFahrenheit(100)).toBe(212)
    expect(celsiusToFahrenheit(-40)).toBe(-40)
    expect(fahrenheitToCelsius(212)).toBe(100)
    expect(fahrenheitToCelsius(celsiusToFahrenheit(196.3))).toBeCloseTo(196.3, 10)
    expect(rorToFahrenheit(10)).toBe(18)
    expect(rorToFahrenheit(-2.5)).toBe(-4.5)
  })

  it('splits grams into whole pounds and the ounces left over', () => {
    expect(gramsToPounds(453.59237)).toBe(1)
    expect(gramsToPoundsOunces(16 * GRAMS_PER_OUNCE)).toEqual({ pounds: 1, ounces: 0 })
    const split = gramsToPoundsOunces(1000)
    expect(split.pounds).toBe(2)
    expect(split.ounces).toBeCloseTo(3.274, 3)
  })
})

describe('formatting', () => {
  it.each([
    ['celsius', 200, undefined, '200 °C'],
    ['celsius', 199.5, undefined, '200 °C'],
    ['celsius', 200.04, { decimals: 1 }, '200.0 °C'],
    ['fahrenheit', 200, undefined, '392 °F'],
    ['fahrenheit', 100, undefined, '212 °F'],
    ['fahrenheit', 200, { unit: false }, '392'],
    ['fahrenheit', -17.8, { decimals: 2 }, '-0.04 °F'],
  ] as const)('temperature in %s: %s gives %s', (unit, celsius, options, expected) => {
    const { units } = freshUnits('en-GB', { 'units.temperature': unit })
    expect(units.formatTemp(celsius, options)).toBe(expected)
  })

  it.each([
    ['celsius', 12.5, undefined, '12.5 °C/m'],
    ['fahrenheit', 10, undefined, '18.0 °F/m'],
    ['fahrenheit', -3, { decimals: 0 }, '-5 °F/m'],
    ['celsius', 7.25, { decimals: 2, unit: false }, '7.25'],
  ] as const)('rate of rise in %s: %s gives %s', (unit, rate, options, expected) => {
    const { units } = freshUnits('en-GB', { 'units.temperature': unit })
    expect(units.formatRoR(rate, options)).toBe(expected)
  })

  it.each([
    ['metric', 999, undefined, '999 g'],
    ['metric', 1000, undefined, '1.0 kg'],
    ['metric', 12345, undefined, '12.3 kg'],
    ['metric', 12345, { decimals: 3, unit: false }, '12.345'],
    ['metric', 0, undefined, '0 g'],
    ['imperial', 500, undefined, '1.10 lb'],
    ['imperial', 1000, undefined, '2.2 lb'],
    ['imperial', 907, undefined, '2.00 lb'],
    ['imperial', 500, { decimals: 0 }, '1 lb'],
    ['imperial', 500, { decimals: -1 }, '1 lb'],
    ['imperial', 500, { decimals: 2.7 }, '1.10 lb'],
  ] as const)('weight in %s: %s g gives %s', (unit, grams, options, expected) => {
    const { units } = freshUnits('en-GB', { 'units.weight': unit })
    expect(units.formatWeight(grams, options)).toBe(expected)
  })

  it.each([
    ['under a pound', 100, '3.5 oz'],
    ['nothing', 0, '0.0 oz'],
    ['just under the point where the ounces round to 16', 15.94 * GRAMS_PER_OUNCE, '15.9 oz'],
    ['ounces that round to 16 under a pound', 15.97 * GRAMS_PER_OUNCE, '1 lb 0 oz'],
    ['exactly a pound', 453.59237, '1 lb 0 oz'],
    ['pounds and ounces', 1000, '2 lb 3 oz'],
    ['ounces that round to 16 over a pound', 31.6 * GRAMS_PER_OUNCE, '2 lb 0 oz'],
    ['ounces just under the carry', 31.4 * GRAMS_PER_OUNCE, '1 lb 15 oz'],
    ['a loss under a pound', -100, '-3.5 oz'],
    ['a loss over a pound', -1000, '-2 lb 3 oz'],
  ])('pounds and ounces of %s', (_, grams, expected) => {
    // Metric on purpose: this text does not depend on the weight unit.
    const { units } = freshUnits('en-GB', { 'units.weight': 'metric' })
    expect(units.formatWeightLbOz(grams)).toBe(expected)
    // German writes the same weights with a decimal comma and carries at the same points.
    freshUnits('de-DE', { 'units.weight': 'metric' })
    expect(units.formatWeightLbOz(grams)).toBe(expected.replace('.', ','))
  })

  // Every formatter writes the page language's decimal sign, never the raw number's.
  it.each([
    ['en-GB', { 'units.weight': 'imperial' }, (u: Units) => u.formatWeight(680.389), '1.50 lb'],
    ['de-DE', { 'units.weight': 'imperial' }, (u: Units) => u.formatWeight(680.389), '1,50 lb'],
    ['de-DE', { 'units.weight': 'imperial' }, (u: Units) => u.formatWeight(5000), '11,0 lb'],
    ['de-DE', {}, (u: Units) => u.formatWeight(12500), '12,5 kg'],
    ['de-DE', {}, (u: Units) => u.formatWeight(12345, { decimals: 3, unit: false }), '12,345'],
    ['de-DE', {}, (u: Units) => u.formatTemp(200.04, { decimals: 1 }), '200,0 °C'],
    ['de-DE', {}, (u: Units) => u.formatRoR(-2.5), '-2,5 °C/m'],
    ['fr-FR', { 'units.temperature': 'fahrenheit' }, (u: Units) => u.formatRoR(10), '18,0 °F/m'],
    ['de-DE', {}, (u: Units) => u.formatTemp(Number.POSITIVE_INFINITY), '—'],
  ] as const)('%s writes case %#', (locale, stored, shown, expected) => {
    const { units } = freshUnits(locale, stored)
    expect(shown(units)).toBe(expected)
  })

  it('writes a dash for a missing value in every formatter', () => {
    const { units } = freshUnits('en-US')
    for (const value of [null, undefined, Number.NaN]) {
      expect(units.formatTemp(value)).toBe('—')
      expect(units.formatRoR(value)).toBe('—')
      expect(units.formatWeight(value)).toBe('—')
      expect(units.formatWeightLbOz(value)).toBe('—')
    }
  })
})

describe('the current units', () => {
  it('follow the locale while none is stored', () => {
    const { units, i18n } = freshUnits('en-US')
    expect([units.tempUnit.value, units.weightUnit.value]).toEqual(['fahrenheit', 'imperial'])
    expect(units.formatTemp(200)).toBe('392 °F')
    expect(units.formatWeight(1000)).toBe('2.2 lb')

    i18n.global.locale.value = 'en-GB'

    expect([units.tempSymbol.value, units.weightSymbol.value]).toEqual(['°C', 'kg'])
    expect(units.formatTemp(200)).toBe('200 °C')
    expect(units.formatWeight(1000)).toBe('1.0 kg')
  })

  it('take a stored unit over the locale and ignore an invalid one', () => {
    const { units } = freshUnits('en-US', {
      'units.temperature': 'celsius',
      'units.weight': 'kilograms',
    })
    expect([units.tempUnit.value, units.weightUnit.value]).toEqual(['celsius', 'imperial'])
  })

  it('store a choice and show it at once', async () => {
    const { units } = freshUnits('de-DE')
    expect(units.formatRoR(10)).toBe('10,0 °C/m')

    await units.setTempUnit('fahrenheit')
    await units.setWeightUnit('imperial')

    expect(units.formatRoR(10)).toBe('18,0 °F/m')
    expect(units.weightSymbol.value).toBe('lb')
    expect(localStorage.getItem('brovika.units.temperature')).toBe('fahrenheit')
    expect(localStorage.getItem('brovika.units.weight')).toBe('imperial')
  })
})
