import { afterEach, describe, expect, it } from 'vitest'
import {
  COUNTRY_LOCALES,
  SUPPORTED_LOCALES,
  hasExplicitLocale,
  isSupportedLocale,
  localeForCountry,
  localeForLanguage,
  startupLocale,
} from './locales'

afterEach(() => {
  localStorage.clear()
})

describe('startupLocale', () => {
  it.each([
    ['a stored choice over the browser', 'fr-FR', 'de-DE', ['de-DE'], 'fr-FR'],
    ['a stored base language is no choice', 'fr', 'de-DE', ['de-DE'], 'de-DE'],
    ['a stored code in the wrong case is no choice', 'fr-fr', 'it-IT', [], 'it-IT'],
    ['the browser language when supported', null, 'es-ES', ['es-ES'], 'es-ES'],
    ['de-AT through its base language', null, 'de-AT', ['de-AT'], 'de-DE'],
    ['es-MX through its base language, not its country', null, 'es-MX', [], 'es-419'],
    ['pt-PT itself rather than its base language', null, 'pt-PT', [], 'pt-PT'],
    ['a bare subtag', null, 'ja', [], 'ja-JP'],
    ['the first preferred language to give one', null, 'zh', ['zh-CN', 'ko', 'sk', 'fi'], 'sk-SK'],
    ['a preferred language before a later one', null, 'zh-CN', ['zh', 'lt-LT', 'en'], 'lt-LT'],
    ['en-GB when nothing gives one', null, 'zh-CN', ['zh-CN', 'zh'], 'en-GB'],
    ['en-GB without any browser language', undefined, undefined, undefined, 'en-GB'],
    ['an empty browser language', '', '', [''], 'en-GB'],
  ] as const)('%s', (_, stored, language, languages, expected) => {
    expect(startupLocale(stored, language, languages)).toBe(expected)
  })
})

describe('lookups', () => {
  it('takes only exact codes as supported', () => {
    for (const { code } of SUPPORTED_LOCALES) expect(isSupportedLocale(code)).toBe(true)
    for (const code of ['en', 'en-gb', 'EN-GB', 'es-MX', 'pt', '', ' en-GB', null, 42]) {
      expect(isSupportedLocale(code)).toBe(false)
    }
  })

  it.each([
    ['es', 'es-419'],
    ['pt', 'pt-BR'],
    ['en', 'en-GB'],
    ['sl', 'sl-SI'],
    ['zh', null],
    ['toString', null],
    ['DE', null],
  ])('language %s gives %s', (subtag, expected) => {
    expect(localeForLanguage(subtag)).toBe(expected)
  })

  it.each([
    ['br', 'pt-BR'],
    ['AO', 'pt-PT'],
    ['pt', 'pt-PT'],
    ['ph', 'en-US'],
    ['CU', 'es-419'],
    ['Cy', 'el-GR'],
    ['MT', 'en-GB'],
    ['CN', null],
    ['', null],
    ['USA', null],
  ])('country %s gives %s', (country, expected) => {
    expect(localeForCountry(country)).toBe(expected)
  })

  // Every country the lookup knows, by the locale it gives: one left out, listed twice or filed
  // under the wrong locale shows here.
  it('gives each known country its locale and no other country one', () => {
    const countries: Record<string, string> = {
      'en-GB': 'GB IE AU NZ ZA IN SG HK MY NG KE GH PK AE MT',
      'en-US': 'PH US CA PR',
      'de-DE': 'DE AT CH LI',
      'fr-FR': 'FR BE LU MC',
      'it-IT': 'IT SM',
      'es-ES': 'ES',
      'es-419': 'MX AR CL CO PE VE UY PY BO EC CR PA GT HN SV NI DO CU',
      'pt-PT': 'PT AO MZ',
      'pt-BR': 'BR',
      'ja-JP': 'JP',
      'nl-NL': 'NL',
      'el-GR': 'GR CY',
      'fi-FI': 'FI',
      'et-EE': 'EE',
      'lv-LV': 'LV',
      'lt-LT': 'LT',
      'sk-SK': 'SK',
      'sl-SI': 'SI',
    }
    const expected = Object.entries(countries).flatMap(([locale, codes]) =>
      codes.split(' ').map((code) => [code, locale]),
    )
    expect(expected.map(([code]) => [code, localeForCountry(code.toLowerCase())])).toEqual(expected)
    expect([...COUNTRY_LOCALES].sort()).toEqual([...expected].sort())
  })
})

describe('hasExplicitLocale', () => {
  it.each([
    [null, false],
    ['', false],
    ['fr', false],
    ['nl-NL', true],
  ])('mirror %s gives %s', (stored, expected) => {
    if (stored !== null) localStorage.setItem('brovika.locale', stored)
    expect(hasExplicitLocale()).toBe(expected)
  })
})
