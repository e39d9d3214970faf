import { describe, expect, it } from 'vitest'
import { numberIn, RANGES, readAuditEntry, readEach, readListing } from './tenantRecords'

describe('numberIn', () => {
  it.each<[unknown, number | null]>([
    [12.5, 12.5],
    ['8.25', 8.25],
    [0, 0],
    [-1, null],
    [1e300, null],
    ['NaN', null],
    ['n/a', null],
    [true, null],
    [null, null],
    [undefined, null],
    [1_000_000, 1_000_000],
    [1_000_000.5, null],
  ])('%s reads as %s kilograms', (value, expected) => {
    expect(numberIn(value, RANGES.kilograms)).toBe(expected)
  })
})

describe('readEach', () => {
  it('keeps the readable items in order and counts the rest, a throwing read included', () => {
    const read = (item: unknown) => {
      if (item === 'boom') throw new Error('unreadable')
      return typeof item === 'number' ? item * 2 : null
    }
    expect(readEach([1, 'x', 2, 'boom', null, 3], read)).toEqual({ rows: [2, 4, 6], skipped: 3 })
  })
})

describe('readListing', () => {
  it.each<[string, unknown, Record<string, unknown> | null]>([
    ['not an object', 'listing', null],
    ['null', null, null],
    ['an array', [1], null],
    ['no id', { price_per_kg: 9 }, null],
    ['an id that is an object', { id: { n: 1 } }, null],
    ['a fractional id', { id: 1.5 }, null],
    [
      'good numbers as sent',
      { id: 'L-1', price_per_kg: 9.4, weight_available_grams: 60000 },
      { id: 'L-1', price_per_kg: 9.4, weight_available_grams: 60000 },
    ],
    [
      'a negative price and a huge weight as missing',
      { id: 2, price_per_kg: -3, weight_available_grams: 1e300, weight_sold_grams: '12' },
      { id: 2, price_per_kg: null, weight_available_grams: null, weight_sold_grams: 12 },
    ],
    [
      'a coffee that is not an object, and texts of other types',
      { id: 3, bean_snapshot: 'Kenya', shipping_from_country: 7 },
      { id: 3, bean_snapshot: null, shipping_from_country: null },
    ],
    [
      "the coffee's score outside 0 to 100 and a name of another type",
      { id: 4, bean_snapshot: { name: ['x'], country: 'Kenya', sca_score: 860 } },
      { id: 4, bean_snapshot: { name: null, country: 'Kenya', sca_score: null } },
    ],
  ])('%s', (_, item, expected) => {
    expect(readListing(item)).toEqual(expected)
  })
})

describe('readAuditEntry', () => {
  const entry = {
    id: 5,
    created_at: '2026-03-02T08:15:00Z',
    event_type: 'receive',
    summary: 'Received 60 kg',
    brovika_connection_id: 2,
    brovika_connection_label: 'Roaster 1',
  }
  it.each<[string, unknown, unknown]>([
    ['a whole entry as sent', entry, entry],
    ['no event type', { ...entry, event_type: undefined }, null],
    ['an event type of another type', { ...entry, event_type: 3 }, null],
    ['no id', { ...entry, id: null }, null],
    ['a string', 'receive', null],
    [
      'texts of other types as missing',
      { ...entry, summary: { text: 'x' }, created_at: 12, brovika_connection_label: false },
      { ...entry, summary: null, created_at: null, brovika_connection_label: null },
    ],
  ])('%s', (_, item, expected) => {
    expect(readAuditEntry(item)).toEqual(expected)
  })
})
