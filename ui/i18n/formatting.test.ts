import { afterAll, describe, expect, it } from 'vitest'
import { localDay } from '../shared/calendarDay'
import {
  formatDay,
  formatKg,
  formatKgText,
  formatNumber,
  formatNumberUpTo,
  formatPercent,
} from './formatting'
import { setLocale } from './i18n'
import type { LocaleCode } from './locales'

describe('numbers and days in the page language', () => {
  afterAll(() => setLocale('en-GB'))

  // weight, deviation, negative deviation, loss, short day, long day
  it.each<[LocaleCode, string[]]>([
    ['de-DE', ['60,00 kg', '+2,50 kg', '-0,06 kg', '15,0 %', '16. Dez. 2026', '16. Dezember 2026']],
    ['en-GB', ['60.00 kg', '+2.50 kg', '-0.06 kg', '15.0%', '16 Dec 2026', '16 December 2026']],
    ['ja-JP', ['60.00 kg', '+2.50 kg', '-0.06 kg', '15.0%', '2026年12月16日', '2026年12月16日']],
    ['fr-FR', ['60,00 kg', '+2,50 kg', '-0,06 kg', '15,0 %', '16 déc. 2026', '16 décembre 2026']],
  ])('%s', async (locale, expected) => {
    await setLocale(locale)
    const day = localDay('2026-12-16')
    const shown = [
      formatKg(60),
      formatKg(2.5, 2, true),
      formatKg(-0.06, 2, true),
      formatPercent(15, 1),
      formatDay(day, 'short'),
      formatDay(day),
    ]
    // Intl spaces units and percent signs with no-break spaces; the reader sees a space.
    expect(shown.map((text) => text?.replace(/[\u00a0\u202f]/g, ' '))).toEqual(expected)
  })

  it.each<[LocaleCode, () => string, string]>([
    // the sign follows the rounded value: no "-0,00" for a hair below zero
    ['de-DE', () => formatKg(-0.001, 2, true), '+0,00 kg'],
    // no thousands separator, so the text types back into a number field
    ['de-DE', () => formatNumber(1234.5, 2), '1234,50'],
    ['en-GB', () => formatNumber(1.005, 2), '1.00'],
    ['de-DE', () => formatNumber(Number.NaN, 2), '—'],
    ['de-DE', () => formatKgText('12.0 kg'), '12,0 kg'],
    ['de-DE', () => formatKgText('12 KG'), '12 kg'],
    ['de-DE', () => formatKgText('12.5 kg (2 bags)'), '12.5 kg (2 bags)'],
    ['de-DE', () => formatKgText('500 g'), '500 g'],
    ['en-GB', () => formatKgText('9.50 kg'), '9.50 kg'],
    // as many decimals as the number needs, up to the most asked for
    ['de-DE', () => formatNumberUpTo(5.89671, 4), '5,8967'],
    ['de-DE', () => formatNumberUpTo(12.5, 4), '12,5'],
    ['de-DE', () => formatNumberUpTo(5.99999, 4), '6'],
    ['en-GB', () => formatNumberUpTo(0.1 + 0.2, 4), '0.3'],
    ['en-GB', () => formatNumberUpTo(-0.00001, 4), '0'],
    ['de-DE', () => formatNumberUpTo(Number.POSITIVE_INFINITY, 2), '—'],
  ])('%s, case %#', async (locale, shown, expected) => {
    await setLocale(locale)
    expect(shown()).toBe(expected)
  })
})
