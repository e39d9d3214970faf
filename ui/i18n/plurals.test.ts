import { describe, expect, it } from 'vitest'
import { SUPPORTED_LOCALES } from './locales'
import { i18n } from './i18n'

const files = import.meta.glob<Record<string, unknown>>(
  ['./catalogues/*.ts', '!./catalogues/types.ts'],
  { eager: true, import: 'default' },
)
const messages = Object.fromEntries(
  Object.entries(files).map(([path, catalogue]) => [
    path.slice('./catalogues/'.length, -'.ts'.length),
    catalogue,
  ]),
)

// Through the page's own instance, so that its plural rules are the ones tested.
function batches(code: string, n: number): string {
  i18n.global.setLocaleMessage(code, messages[code] as never)
  i18n.global.locale.value = code
  return i18n.global.t('schedule.filters.count', { n }, n)
}

describe('the schedule count', () => {
  it.each<[string, number, string]>([
    ['en-GB', 0, '0 batches'],
    ['en-GB', 1, '1 batch'],
    ['en-GB', 2, '2 batches'],
    ['en-US', 1, '1 batch'],
    ['de-DE', 1, '1 Charge'],
    ['fr-FR', 0, '0 lot'],
    ['fr-FR', 2, '2 lots'],
    ['pt-PT', 1, '1 lote'],
    ['ja-JP', 1, '1 バッチ'],
    ['ja-JP', 7, '7 バッチ'],
    ['lv-LV', 0, '0 partiju'],
    ['lv-LV', 21, '21 partija'],
    ['lv-LV', 3, '3 partijas'],
    ['lt-LT', 1, '1 partija'],
    ['lt-LT', 4, '4 partijos'],
    ['lt-LT', 12, '12 partijų'],
    ['sk-SK', 1, '1 šarža'],
    ['sk-SK', 3, '3 šarže'],
    ['sk-SK', 5, '5 šarží'],
    ['sl-SI', 1, '1 serija'],
    ['sl-SI', 2, '2 seriji'],
    ['sl-SI', 103, '103 serije'],
    ['sl-SI', 5, '5 serij'],
  ])('%s, %i', (code, n, text) => {
    expect(batches(code, n)).toBe(text)
  })

  // Japanese has one form for every count; every other language tells 1 from 2.
  const counting = SUPPORTED_LOCALES.map((l) => l.code).filter((code) => code !== 'ja-JP')
  it.each(counting)('%s has a singular apart from its plural', (code) => {
    expect(batches(code, 1)).not.toBe(batches(code, 2).replace('2', '1'))
  })
})
